#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Services {

// Epoch milliseconds of 1 January of `year` (UTC), for years from 1970.
constexpr std::int64_t StartOfYear(int year) {
    std::int64_t days = 0;
    for (int y = 1970; y < year; ++y)
        days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    return days * 86400000;
}

// A reply of the timestamp service: {"data":{"t":T}} with T in Unix epoch milliseconds, a
// number or decimal text.
class TimestampReply {
public:
    // The year the game was built (from the compiler's build date, which a reproducible build
    // sets from the sources' date).
    static constexpr int kBuildYear = (__DATE__[7] - '0') * 1000 + (__DATE__[8] - '0') * 100 +
                                      (__DATE__[9] - '0') * 10 + (__DATE__[10] - '0');
    // How long after its build year a reply's time may lie: later than that it is a broken or
    // hostile reply, not a clock the game is still played by.
    static constexpr int kYearsAfterBuild = 5;
    // 2000-01-01 and the end of the kYearsAfterBuild-th year after the build year (UTC): a time
    // this game can never run at is refused (taken, the year 9999 plus play time was stored as
    // the year 10000).
    static constexpr std::int64_t kEarliestTimestamp = 946684800000;
    static constexpr std::int64_t kLatestTimestamp =
        StartOfYear(kBuildYear + kYearsAfterBuild + 1) - 1;

    struct Result {
        std::optional<std::int64_t> t;
        // Why there is no time; empty when there is one.
        const char* why = "";
    };
    // T, or the reason the reply cannot be used: it lacks that form, or T lies outside
    // [kEarliestTimestamp, kLatestTimestamp].
    static Result Parse(const std::string& text);
};

}  // namespace Services
