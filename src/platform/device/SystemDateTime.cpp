/*
 * Wraps the system clock and the C library's zone conversions. Those work in whole seconds, so
 * ToLocal splits the milliseconds off beforehand and FromLocal adds them back afterwards.
 */
#include "platform/device/SystemDateTime.h"

#include <chrono>
#include <ctime>

namespace Platform {

namespace {
// Division rounding towards minus infinity. For -1 / 1000 the quotient is 0 with remainder -1 and
// the signs differ, so 1 is taken off, giving -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

std::int64_t SystemDateTime::NowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemDateTime::ToLocal(std::int64_t unixMillis) const {
    const std::int64_t seconds = FloorDiv(unixMillis, 1000);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    LocalDateTime local;
    local.year = tm.tm_year + 1900;
    local.month = tm.tm_mon + 1;
    local.day = tm.tm_mday;
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    // Stays in 0..999 because seconds was floored: -1 ms gives second -1 and millisecond 999.
    local.millisecond = static_cast<int>(unixMillis - seconds * 1000);
    local.dayOfWeek = tm.tm_wday;
    local.dayOfYear = tm.tm_yday + 1;
    return local;
}

std::int64_t SystemDateTime::FromLocal(const LocalDateTime& local) const {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    return static_cast<std::int64_t>(std::mktime(&tm)) * 1000 + local.millisecond;
}

}  // namespace Platform
