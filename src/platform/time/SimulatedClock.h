#pragma once

#include "platform/time/IClock.h"

namespace Platform {

// A clock that moves only when told to: the headless runner advances it by one frame interval
// per frame, and tests can jump it to stage a long frame.
class SimulatedClock final : public IClock {
public:
    explicit SimulatedClock(double start = 0.0) : now_(start) {}
    double Now() const override { return now_; }
    // Moves the clock forward by `seconds`; a negative amount is ignored (the clock is
    // monotonic like the real one).
    void Advance(double seconds) {
        if (seconds > 0.0) now_ += seconds;
    }

private:
    double now_;
};

}  // namespace Platform
