#pragma once

#include <cstdint>
#include <string>

#include "economy/ResourceType.h"

namespace Economy {

// A number in its shortest decimal form: 300, 1.23, 0.015.
std::string ShortNumber(float value);
// How a reward amount reads: "$1.23" for cash, "+300" for anything else.
std::string RewardValueText(ResourceType kind, float amount);
// A time as two-digit hours, minutes and seconds: "01:02:03". Below zero reads as zero; past
// 99 hours the hours take more digits.
std::string ClockText(std::int64_t seconds);

}  // namespace Economy
