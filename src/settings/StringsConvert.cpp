/*
 * Formats second counts and percentages as display text, taking whole hours off first and then
 * splitting the rest into minutes and seconds.
 */
#include "settings/StringsConvert.h"

namespace Convert {

std::string StringsConvert::ConvertToMinutesSeconds(std::int64_t seconds) {
    // A time is never negative; a damaged stored value must not print as "-1:-5".
    if (seconds < 0) seconds = 0;
    std::string text;
    if (seconds >= 3600) {
        const std::int64_t hours = seconds / 3600;
        text = std::to_string(hours) + "h:";
        seconds -= hours * 3600;
    }
    // Also reached after hours were taken off: 3605 gives "1h:" followed by "00:05".
    if (seconds < 60) return text + "00:" + DoubleDigit(seconds);
    const std::int64_t minutes = seconds / 60;
    return text + DoubleDigit(minutes) + ":" + DoubleDigit(seconds - 60 * minutes);
}

std::string StringsConvert::DoubleDigit(std::int64_t value) {
    std::string text = std::to_string(value);
    // Longer texts pass unchanged, so 100 stays "100".
    return text.size() == 1 ? "0" + text : text;
}

std::string StringsConvert::ConcatPersent(std::int64_t value) {
    return std::to_string(value) + "%";
}

}  // namespace Convert
