#pragma once

#include "platform/device/IDateTimeSource.h"

namespace Platform {

// A settable wall clock in a fixed-offset time zone, for tests: start it at any instant, move it
// on, and every conversion is plain calendar arithmetic (no daylight saving).
class FakeDateTime final : public IDateTimeSource {
public:
    explicit FakeDateTime(std::int64_t nowUnixMillis = 0, int utcOffsetMinutes = 0)
        : now_(nowUnixMillis), offsetMinutes_(utcOffsetMinutes) {}

    void SetNow(std::int64_t unixMillis) { now_ = unixMillis; }
    // Sets now to a local date and time.
    void SetLocalNow(const LocalDateTime& local) { now_ = FromLocal(local); }
    void Advance(std::int64_t millis) { now_ += millis; }

    std::int64_t NowUnixMillis() const override { return now_; }
    LocalDateTime ToLocal(std::int64_t unixMillis) const override;
    std::int64_t FromLocal(const LocalDateTime& local) const override;

private:
    std::int64_t now_;
    int offsetMinutes_;
};

}  // namespace Platform
