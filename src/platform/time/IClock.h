#pragma once

namespace Platform {

// The seam between the engine and the passing of time. The engine reads it once per frame and
// never asks the operating system for the time itself, so a test can run frames on a simulated
// clock and get the same result every run.
class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds since an arbitrary origin. Must never go backwards.
    virtual double Now() const = 0;
};

}  // namespace Platform
