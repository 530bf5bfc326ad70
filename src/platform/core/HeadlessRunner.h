#pragma once

#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/IBackend.h"
#include "platform/input/InputEvent.h"
#include "platform/time/SimulatedClock.h"

namespace Platform {

// The engine without a window: frames at a chosen rate on a simulated clock, input from a
// script, nothing drawn. Runs are exactly repeatable, so a test can say "tap at (120, 300),
// advance 0.5 s, expect the window" and get the same answer every time.
//
// Owns its clock and its engine; make at most one at a time (one engine per process).
class HeadlessRunner final : public IBackend {
public:
    // `framesPerSecond` must be positive; otherwise std::invalid_argument.
    explicit HeadlessRunner(int framesPerSecond = 30);
    ~HeadlessRunner() override;

    Engine& engine() { return engine_; }
    SimulatedClock& clock() { return clock_; }
    double frameInterval() const { return interval_; }

    // Runs `count` frames, advancing the clock by one interval before each. Stops early when the
    // engine shut down; returns the number of frames run.
    int RunFrames(int count);
    // Runs frames for `seconds` of simulated time (rounded up to whole frames).
    int RunFor(double seconds);
    // Runs frames until `done` holds after a frame or `timeoutSeconds` pass; returns whether
    // `done` held.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);
    // Runs one frame after letting the clock jump by `seconds` (a long frame).
    void RunLongFrame(double seconds);

    // Script: the event reaches the engine at the first frame whose real time (seconds since
    // start) is at least `atSeconds`; events due together keep the order they were added in.
    void Schedule(double atSeconds, const InputEvent& event);
    // Shorthands on the next frame: a tap is down and up in one frame; a drag is a down, `steps`
    // moves (one per frame) and an up on the frame after the last move.
    void Tap(float x, float y);
    void Drag(float fromX, float fromY, float toX, float toY, int steps = 5);
    void Key(int key);
    std::size_t scriptedPending() const { return script_.size(); }

    // IBackend
    void PumpEvents(Engine& engine) override;
    void Render(Engine&) override {}
    void WaitForNextFrame(Engine&) override { clock_.Advance(interval_); }

private:
    struct Scripted {
        double at;
        InputEvent event;
    };
    double NextFrameTime() const;

    double interval_;
    SimulatedClock clock_;
    Engine engine_;
    std::vector<Scripted> script_;
};

}  // namespace Platform
