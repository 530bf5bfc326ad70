/*
 * Reads data.t from the reply text as an integer or decimal text and checks its range, without
 * throwing on malformed JSON; each failure comes back as a reason in place of a time.
 */
#include "services/TimestampReply.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Services {

TimestampReply::Result TimestampReply::Parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::int64_t t = 0;
    bool good = false;
    if (!doc.is_discarded() && doc.is_object() && doc.contains("data") && doc["data"].is_object() &&
        doc["data"].contains("t")) {
        const nlohmann::json& v = doc["data"]["t"];
        if (v.is_number_integer()) {
            t = v.get<std::int64_t>();
            good = true;
        } else if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // from_chars stops at the first character that is not part of the number, so the end
            // test is what refuses "946684800000ms", which would otherwise pass as 946684800000.
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), t);
            good = ec == std::errc() && end == s.data() + s.size() && !s.empty();
        }
    }
    if (!good || t <= 0) return {std::nullopt, "the reply has no data.t timestamp"};
    if (t < kEarliestTimestamp || t > kLatestTimestamp)
        return {std::nullopt, "the timestamp is outside the sane window"};
    return {t, ""};
}

}  // namespace Services
