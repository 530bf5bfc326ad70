#include "platform/time/Time.h"

#include <algorithm>
#include <limits>

namespace Platform {

namespace {
// Sums of frame deltas drift by a few ulps; a step that is due "exactly now" must not slip to the
// next frame because of that, or runs would depend on the order of additions.
constexpr double kEpsilon = 1e-9;
}  // namespace

bool Time::SetTimeScale(double scale) {
    if (!(scale >= 0.0)) return false;
    timeScale_ = scale;
    return true;
}

bool Time::SetFixedDeltaTime(double seconds) {
    if (!(seconds > 0.0)) return false;
    fixedDeltaTime_ = seconds;
    return true;
}

bool Time::SetMaximumDeltaTime(double seconds) {
    if (!(seconds > 0.0)) return false;
    maximumDeltaTime_ = seconds;
    return true;
}

void Time::Reset(double now) {
    startReading_ = now;
    lastReading_ = now;
    deltaTime_ = unscaledDeltaTime_ = 0.0;
    time_ = fixedTime_ = unscaledTime_ = realtime_ = 0.0;
    fixedAccumulator_ = 0.0;
    excused_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

int Time::BeginFrame(double now) {
    double raw = std::max(0.0, now - lastReading_);
    lastReading_ = now;
    unscaledDeltaTime_ = std::min(raw, maximumDeltaTime_ + excused_);
    excused_ = 0.0;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    realtime_ = now - startReading_;
    ++frameCount_;

    // The fixed step catches up with scaled time: several steps after a long frame, none while
    // time is frozen. A single frame owes at most a clamped delta's worth, even after a sleep.
    fixedAccumulator_ += std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale_;
    int steps = 0;
    while (fixedAccumulator_ + kEpsilon >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    return steps;
}

double Time::ClockReadingAtRealtime(double value) const {
    return lastReading_ + (value - realtime_);
}

double Time::ClockReadingAtTime(double value) const {
    if (value <= time_) return lastReading_;
    if (timeScale_ <= 0.0) return std::numeric_limits<double>::infinity();
    return lastReading_ + (value - time_) / timeScale_;
}

void Time::BeginFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
}

}  // namespace Platform
