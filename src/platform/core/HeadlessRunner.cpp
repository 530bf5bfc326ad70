/*
 * Drives the engine frame by frame on a simulated clock and feeds it scripted input. RunFrames
 * advances the clock by one interval, then runs a frame with this runner as the backend, and
 * PumpEvents hands over the script entries that are due. Tap, Drag and Key only queue entries, so
 * they take effect once frames are run. The script stays sorted by time, which lets PumpEvents
 * take due events from its front.
 */
#include "platform/core/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

namespace {
// Called from the initializer list, so a bad rate throws before the division and before the engine
// is built.
int CheckedRate(int fps) {
    if (fps <= 0) throw std::invalid_argument("frames per second must be positive");
    return fps;
}
}  // namespace

HeadlessRunner::HeadlessRunner(int framesPerSecond)
    : interval_(1.0 / CheckedRate(framesPerSecond)), clock_(0.0), engine_(clock_) {
    engine_.time().SetTargetFrameRate(framesPerSecond);
}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::RunFrames(int count) {
    int ran = 0;
    for (int i = 0; i < count && !engine_.isShutDown(); ++i) {
        WaitForNextFrame(engine_);
        if (engine_.RunFrame(this)) ++ran;
    }
    return ran;
}

int HeadlessRunner::RunFor(double seconds) {
    // The small slack keeps 0.5 s at 30 fps at 15 frames rather than 16 from rounding noise.
    const int frames = static_cast<int>(std::ceil(seconds / interval_ - 1e-6));
    return RunFrames(std::max(frames, 0));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const double limit = engine_.time().realtimeSinceStartup() + timeoutSeconds;
    while (!engine_.isShutDown()) {
        // No frame ran, so `done` is not asked again and the result is false.
        if (RunFrames(1) == 0) break;
        if (done()) return true;
        // Tested after the frame and after `done`, so a timeout of 0 still gets one frame. The
        // small slack ends the wait when summed intervals land just short of the limit.
        if (engine_.time().realtimeSinceStartup() + 1e-9 >= limit) break;
    }
    return false;
}

void HeadlessRunner::RunLongFrame(double seconds) {
    if (engine_.isShutDown()) return;
    clock_.Advance(seconds);
    engine_.RunFrame(this);
}

double HeadlessRunner::NextFrameTime() const {
    return engine_.time().realtimeSinceStartup() + interval_;
}

void HeadlessRunner::Schedule(double atSeconds, const InputEvent& event) {
    // Stable insertion keeps same-time events in the order they were added.
    auto it = std::upper_bound(script_.begin(), script_.end(), atSeconds,
                               [](double t, const Scripted& s) { return t < s.at; });
    script_.insert(it, Scripted{atSeconds, event});
}

void HeadlessRunner::Tap(float x, float y) {
    const double at = NextFrameTime();
    Schedule(at, InputEvent::PointerDown(x, y));
    Schedule(at, InputEvent::PointerUp(x, y));
}

void HeadlessRunner::Drag(float fromX, float fromY, float toX, float toY, int steps) {
    steps = std::max(steps, 1);
    double at = NextFrameTime();
    Schedule(at, InputEvent::PointerDown(fromX, fromY));
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps the down falls on the next frame, the moves on the five after it and the up
        // on the seventh. Going from x 0 to 100, the moves are at 20, 40, 60, 80 and 100.
        at += interval_;
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        Schedule(at, InputEvent::PointerMove(fromX + (toX - fromX) * f, fromY + (toY - fromY) * f));
    }
    Schedule(at + interval_, InputEvent::PointerUp(toX, toY));
}

void HeadlessRunner::Key(int key) {
    const double at = NextFrameTime();
    Schedule(at, InputEvent::KeyDown(key));
    Schedule(at, InputEvent::KeyUp(key));
}

void HeadlessRunner::PumpEvents(Engine& engine) {
    // Clock time and event times are summed separately, so without the slack a rounding difference
    // could delay an event by a frame.
    const double now = engine.time().realtimeSinceStartup() + 1e-9;
    std::size_t due = 0;
    while (due < script_.size() && script_[due].at <= now) {
        engine.input().Push(script_[due].event);
        ++due;
    }
    script_.erase(script_.begin(), script_.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace Platform
