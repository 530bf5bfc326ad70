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

}  // namespace Platform
