#pragma once

#include <cstdint>
#include <string>

namespace Convert {

// The texts of times and rates on the statistics and result windows.
class StringsConvert {
public:
    // "mm:ss" below an hour, "Nh:mm:ss" from an hour on: 75 gives "01:15", 3725 "1h:02:05".
    // A negative count shows as "00:00".
    static std::string ConvertToMinutesSeconds(std::int64_t seconds);
    // The decimal text with a leading "0" when it has a single character.
    static std::string DoubleDigit(std::int64_t value);
    static std::string ConcatPersent(std::int64_t value);
};

}  // namespace Convert
