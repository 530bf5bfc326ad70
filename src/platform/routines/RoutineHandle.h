#pragma once

#include "platform/core/Handle.h"

namespace Platform {

class RoutineTask;

// Names one started routine. It stays safe to keep after the routine ended: IsRunning turns
// false and stopping it does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(RoutineTask* task);

    // True while the routine has not ended, been stopped, or lost its host.
    bool IsRunning() const;
    RoutineTask* task() const;
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.task_ == b.task_;
    }

private:
    Handle<RoutineTask> task_;
};

}  // namespace Platform
