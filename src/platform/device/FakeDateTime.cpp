/*
 * Converts between Unix milliseconds and calendar fields using std::chrono arithmetic alone.
 * ToLocal adds the fixed offset before splitting the instant; FromLocal assembles the local fields
 * first and subtracts the same offset last, so the two undo each other.
 */
#include "platform/device/FakeDateTime.h"

#include <chrono>

namespace Platform {

LocalDateTime FakeDateTime::ToLocal(std::int64_t unixMillis) const {
    using namespace std::chrono;
    const sys_time<milliseconds> instant{milliseconds(unixMillis + offsetMinutes_ * 60'000LL)};
    // Floor, not truncation, keeps the time of day non-negative before 1970: -1 ms falls on 31
    // December 1969 and leaves 23:59:59.999.
    const sys_days day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> clock{instant - day};
    LocalDateTime local;
    local.year = static_cast<int>(ymd.year());
    local.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    local.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    local.hour = static_cast<int>(clock.hours().count());
    local.minute = static_cast<int>(clock.minutes().count());
    local.second = static_cast<int>(clock.seconds().count());
    local.millisecond = static_cast<int>(clock.subseconds().count());
    local.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    local.dayOfYear = static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
    return local;
}

std::int64_t FakeDateTime::FromLocal(const LocalDateTime& local) const {
    using namespace std::chrono;
    // Day zero of the month plus the day number, so that a day past the month's end rolls over.
    const sys_days monthStart{year{local.year} / month{1} / 1};
    // Adding months carries into the year: month 14 is January plus 13 months, so February of the
    // next year.
    const sys_days first = sys_days{year_month_day{monthStart} + months{local.month - 1}};
    const sys_days day = first + days{local.day - 1};
    const std::int64_t localMillis =
        duration_cast<milliseconds>(day.time_since_epoch()).count() +
        ((local.hour * 60LL + local.minute) * 60 + local.second) * 1000 + local.millisecond;
    return localMillis - offsetMinutes_ * 60'000LL;
}

}  // namespace Platform
