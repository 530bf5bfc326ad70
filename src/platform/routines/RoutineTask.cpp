#include "platform/routines/RoutineTask.h"

namespace Platform {

RoutineTask::~RoutineTask() {
    DestroyFrames();
}

void RoutineTask::DestroyFrames() {
    // Innermost first: a nested routine's locals may refer to its parent's.
    while (!stack.empty()) {
        stack.back().destroy();
        stack.pop_back();
    }
}

RoutineHandle::RoutineHandle(RoutineTask* task) : task_(task) {}

bool RoutineHandle::IsRunning() const {
    RoutineTask* t = task_.Get();
    return t != nullptr && t->running();
}

RoutineTask* RoutineHandle::task() const {
    return task_.Get();
}

}  // namespace Platform
