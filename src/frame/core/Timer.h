#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Frame {

// A simple alarm: Tick adds time and reports when the alarm is passed, resetting itself then.
class Timer {
public:
    using Task = std::function<void()>;

    Timer() = default;
    explicit Timer(float time) : alarmTime(time) {}

    // Adds `time`; past the alarm the timer restarts at 0 (the excess is dropped). Returns
    // whether the sum was strictly above the alarm.
    bool Tick(float time);
    void Clear() { currentTime = 0; }
    float current() const { return currentTime; }
    float alarm() const { return alarmTime; }

    // Runs `task` once after `delay` seconds of scaled game time, as a routine on `host`; with
    // an inactive host the task is dropped. Stopping the host's routines, deactivating or
    // destroying it cancels the task.
    static void Schedule(Platform::Component& host, float delay, Task task);
    // Stops every routine of `host` when its object is active.
    static void StopSchedule(Platform::Component& host);
    // The host last passed to Schedule or StopSchedule.
    static Platform::Handle<Platform::Component> behaviour;

private:
    float alarmTime = 0;
    float currentTime = 0;
};

}  // namespace Frame
