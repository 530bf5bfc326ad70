#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Services {

// A reply of the timestamp service: {"data":{"t":T}} with T in Unix epoch milliseconds, a
// number or decimal text.
class TimestampReply {
public:
    // 2000-01-01 and the last millisecond of 9999 (UTC): a time this game can never run at is a
    // broken or hostile reply, and taken it would overflow the clock's arithmetic.
    static constexpr std::int64_t kEarliestTimestamp = 946684800000;
    static constexpr std::int64_t kLatestTimestamp = 253402300799999;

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
