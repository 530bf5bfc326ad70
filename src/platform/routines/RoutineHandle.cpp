/*
 * Looks the task up through its handle on each query, so a null result and a finished task both
 * read as not running.
 */
#include "platform/routines/RoutineHandle.h"

#include "platform/routines/RoutineTask.h"

namespace Platform {

RoutineHandle::RoutineHandle(RoutineTask* task) : task_(task) {}

bool RoutineHandle::IsRunning() const {
    RoutineTask* t = task_.Get();
    return t != nullptr && t->running();
}

RoutineTask* RoutineHandle::task() const {
    return task_.Get();
}

}  // namespace Platform
