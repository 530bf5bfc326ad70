#pragma once

#include <cstdint>

namespace Platform {

class Engine;

// How a backend passes the time between frames.
class IFrameWaiter {
public:
    virtual ~IFrameWaiter() = default;
    // Sleeps about `seconds` to keep the frame rate (input waits meanwhile, a frame is short).
    virtual void Sleep(double seconds) = 0;
    // Sleeps until an event is pending (input, a window change, a FrameDemand::Poke) or
    // `seconds` have passed, whichever comes first. Leaves the event where it is.
    virtual void WaitForEvent(double seconds) = 0;
};

// The time between two frames: paced to the engine's target frame rate while anything moves
// or changes, asleep until the next event or due time while nothing does (FrameDemand says
// which). Reads time from the engine's clock, so a test runs the same pacing on a simulated
// clock with a waiter that moves it. A minimised window is paced to four frames a second.
// After a sleep come two frames back to back: the first lets the slept time pass with the
// input held back, the second takes the input (Engine::HoldInputOneFrame).
class FramePacer {
public:
    explicit FramePacer(IFrameWaiter& waiter) : waiter_(waiter) {}

    // Off: every frame is paced to the frame rate and nothing ever sleeps longer (the old
    // behaviour, for a backend that must show every frame).
    void SetIdleSleep(bool on) { idleSleep_ = on; }
    bool idleSleep() const { return idleSleep_; }

    // Between frames: waits until the next frame is due. `pictureChanged`: whether the frame
    // just built drew anything new.
    void Wait(Engine& engine, bool pictureChanged, bool minimised);

    // Sleeps taken so far, and the seconds they lasted.
    std::uint64_t sleeps() const { return sleeps_; }
    double sleptSeconds() const { return sleptSeconds_; }

private:
    IFrameWaiter& waiter_;
    bool idleSleep_ = true;
    bool started_ = false;
    bool catchingUp_ = false;
    double frameStart_ = 0.0;
    std::uint64_t sleeps_ = 0;
    double sleptSeconds_ = 0.0;
};

}  // namespace Platform
