#pragma once

#include <functional>

namespace Platform {

// The things a routine can wait for. Each is used as `co_await WaitForSeconds{0.5};` inside a
// Routine. A wait begun in one frame is first checked in the next frame's routine phase (the end
// of the frame for EndOfFrame), so even a zero wait yields for one frame.

// Seconds of scaled game time: stretched by the time scale, frozen while it is 0.
struct WaitForSeconds {
    double seconds;
};

// Seconds of real time, untouched by the time scale.
struct WaitForSecondsRealtime {
    double seconds;
};

// Resume in the next frame's routine phase.
struct NextFrame {};

// Resume at the end of this frame, after rendering (or of the next frame, when the wait begins
// during the end-of-frame phase itself).
struct EndOfFrame {};

// Resume in the first routine phase, from the next frame on, in which `condition` holds.
// The condition is called once per frame on the main thread.
struct WaitUntil {
    std::function<bool()> condition;
};

}  // namespace Platform
