#pragma once

#include <cstdint>

namespace Economy {

// What the reward window offers.
enum class eShowRewardType : std::int32_t {
    OnlyGet = 0,           // take it
    OnlyPlayAD = 1,        // watch a video to take it
    OnlyBuy = 2,           // pay for it
    PlayADAndBuy = 3,      // watch a video or pay
    GetAndADMultiple = 4,  // take it, or watch a video for three times as much
};

}  // namespace Economy
