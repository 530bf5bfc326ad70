/*
 * Measures time toward an alarm that the owner polls through Tick, and separately runs a task
 * later as a routine on a host component.
 */
#include "frame/core/Timer.h"

#include "platform/core/GameObject.h"
#include "platform/routines/Routine.h"

namespace Frame {

Platform::Handle<Platform::Component> Timer::behaviour;

namespace {
Platform::Routine RunLater(float delay, Timer::Task task) {
    co_await Platform::WaitForSeconds{delay};
    if (task) task();
}
}  // namespace

bool Timer::Tick(float time) {
    // With an alarm of 1, going from 0.9 by 0.3 gives 1.2, so the count restarts at 0; a sum of
    // exactly 1 is kept and reports false.
    const float s = currentTime + time;
    currentTime = s <= alarmTime ? s : 0.0f;
    return s > alarmTime;
}

void Timer::Schedule(Platform::Component& host, float delay, Task task) {
    behaviour = host.handle();
    if (!host.gameObject().activeInHierarchy()) return;
    host.StartRoutine(RunLater(delay, std::move(task)));
}

void Timer::StopSchedule(Platform::Component& host) {
    behaviour = host.handle();
    if (host.gameObject().activeInHierarchy()) host.StopAllRoutines();
}

}  // namespace Frame
