#pragma once

#include <cstdint>

namespace Economy {

// The gold a player finds on coming back: 5 a whole minute away, at most 1000; and what the
// display does with it when it starts.
struct OfflineGift {
    static std::int64_t CulcOffLineGiftGold(std::int64_t offLineTime, std::int64_t now);
    // Offers the gold (its completion opens the gift screen once); with none, opens the gift
    // screen directly when a login gift waits and it has not been shown.
    static void CheckOffLineGift();
};

}  // namespace Economy
