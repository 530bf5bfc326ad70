#pragma once

#include <cstdint>

namespace Platform {

// The frame's view of time. Everything here is set once at the start of a frame from the
// engine's clock, so every component sees the same values for the whole frame.
//
// - deltaTime: scaled seconds since the previous frame, clamped by maximumDeltaTime so that a
//   long stall (a debugger, a suspended laptop) does not come back as one giant step. Inside a
//   fixed update it reads fixedDeltaTime, so code shared by both updates needs no branch.
// - time: the sum of the scaled deltas since the engine started.
// - realtimeSinceStartup: the clock's seconds since the engine started, neither scaled nor
//   clamped; "seconds of real time" waits are measured on it.
// - frameCount: frames begun so far; the first frame is 1.
class Time {
public:
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    double timeScale() const { return timeScale_; }
    double maximumDeltaTime() const { return maximumDeltaTime_; }
    bool inFixedStep() const { return inFixedStep_; }
    // The frame rate the loop paces itself to (frames per second; 0 means as fast as possible).
    int targetFrameRate() const { return targetFrameRate_; }

    // Scale of game time; 0 freezes scaled time (and fixed steps) while real time goes on.
    // A negative scale is refused and leaves the scale unchanged; returns whether it was taken.
    bool SetTimeScale(double scale);
    // Length of one fixed step in seconds; must be positive, otherwise refused (returns false).
    bool SetFixedDeltaTime(double seconds);
    // Upper bound of one frame's unscaled delta; must be positive, otherwise refused.
    bool SetMaximumDeltaTime(double seconds);
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }

    // Engine only: starts the clock at `now` (the clock's reading when the engine starts).
    void Reset(double now);
    // Engine only: begins a frame at clock reading `now`; returns the number of fixed steps
    // the frame owes.
    int BeginFrame(double now);
    // Loop only: the loop chose to sleep `seconds` before the next frame because nothing was
    // due. That wait is time the player really spent, so the next frame's delta may exceed
    // maximumDeltaTime by it (a stall is still clamped); the fixed steps it owes stay bounded
    // as after any long frame, so a sleep raises no burst of steps.
    void ExcuseWait(double seconds) {
        if (seconds > 0.0) excused_ += seconds;
    }
    // The clock reading at which realtimeSinceStartup, or scaled time, reaches `value`, as far
    // as the current frame can tell (kept for the loop's due times). Scaled time frozen by a
    // zero scale never reaches a later value: +infinity then.
    double ClockReadingAtRealtime(double value) const;
    double ClockReadingAtTime(double value) const;
    // Engine only: brackets one fixed step.
    void BeginFixedStep();
    void EndFixedStep();

private:
    double startReading_ = 0.0;
    double lastReading_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double fixedDeltaTime_ = 0.02;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    double timeScale_ = 1.0;
    double maximumDeltaTime_ = 1.0 / 3.0;
    double fixedAccumulator_ = 0.0;
    double excused_ = 0.0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = 30;
    bool inFixedStep_ = false;
};

}  // namespace Platform
