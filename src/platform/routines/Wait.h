#pragma once

#include <functional>
#include <type_traits>
#include <utility>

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
//
// g++ 12 destroys some temporaries of a co_await expression twice: brace-initialised aggregates
// and lambdas whose captures have destructors. So this is a class with a constructor, and a
// condition written in place must capture only trivially destructible things (pointers, `this`,
// numbers); anything else (a shared_ptr, a string) goes into a named lambda first:
//     auto ready = [flag] { return *flag; };
//     co_await WaitUntil(ready);
// The constructor refuses the dangerous form at compile time.
class WaitUntil {
public:
    template <typename F>
    explicit WaitUntil(F&& condition) : condition(std::forward<F>(condition)) {
        static_assert(std::is_lvalue_reference_v<F> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a temporary condition must be trivially destructible; name it first");
    }
    std::function<bool()> condition;
};

}  // namespace Platform
