#pragma once

#include <cstdint>

namespace Platform {

// A device-local calendar date and time of day.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace Platform
