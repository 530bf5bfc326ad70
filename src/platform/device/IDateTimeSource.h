#pragma once

#include <cstdint>

#include "platform/device/LocalDateTime.h"

namespace Platform {

// The seam to the device's wall clock and time zone. Game code takes dates and timestamps
// from here only, so tests can set the day (and cross midnight) at will.
class IDateTimeSource {
public:
    virtual ~IDateTimeSource() = default;
    // Now, in Unix epoch milliseconds.
    virtual std::int64_t NowUnixMillis() const = 0;
    // The device-local date and time of an epoch-milliseconds instant.
    virtual LocalDateTime ToLocal(std::int64_t unixMillis) const = 0;
    // The epoch milliseconds of a device-local date and time (dayOfWeek and dayOfYear are
    // ignored; out-of-range fields roll over as in a calendar).
    virtual std::int64_t FromLocal(const LocalDateTime& local) const = 0;

    LocalDateTime LocalNow() const { return ToLocal(NowUnixMillis()); }
};

}  // namespace Platform
