/*
 * Turns reward amounts and times into display text, keeping no state between calls.
 */
#include "economy/RewardTexts.h"

#include <charconv>
#include <cstdio>

#include "platform/text/Translate.h"

namespace Economy {

std::string ShortNumber(float value) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string ends at res.ptr.
    return std::string(buf, res.ptr);
}

std::string RewardValueText(ResourceType kind, float amount) {
    return kind == ResourceType::MONEY ? Platform::Translate::Money(ShortNumber(amount))
                                       : "+" + ShortNumber(amount);
}

std::string ClockText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[48];
    // For 3723 seconds: 3723 / 3600 = 1, 62 % 60 = 2 and 3723 % 60 = 3, giving "01:02:03".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace Economy
