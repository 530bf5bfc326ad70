#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace Platform {

class Component;

// One started routine with its stack of nested coroutines (the outermost first). Owned by the
// scheduler; everyone else names it through a RoutineHandle.
class RoutineTask final : public Object {
public:
    RoutineTask(Component* host, std::string name) : host(host), name(std::move(name)) {}
    ~RoutineTask() override;

    bool running() const { return !finished; }

    Component* host;
    std::string name;
    std::vector<Routine::CoroutineHandle> stack;
    Routine::WaitRequest::Kind waitKind = Routine::WaitRequest::Kind::NextFrame;
    double deadline = 0.0;
    std::uint64_t waitFrame = 0;  // frame in which the current wait began
    bool waitBeganAtEndOfFrame = false;
    bool resuming = false;  // inside a resume: its frames may not be destroyed now
    bool finished = false;

    // Destroys every coroutine frame of the stack. Not allowed while resuming.
    void DestroyFrames();
};

}  // namespace Platform
