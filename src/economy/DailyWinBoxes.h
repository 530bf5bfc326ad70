#pragma once

#include <array>
#include <functional>

namespace Economy {

// The four boxes of today's wins (at 3, 5, 7 and 10), offered by themselves when a win makes
// one due. The display draws them and calls these; `refresh` redraws its boxes.
struct DailyWinBoxes {
    static constexpr std::array<int, 4> kBoxes{3, 5, 7, 10};
    static constexpr const char* HUD_DIALYTIP = "You have already claimed this gift bag.";

    // A tap on box `box`: reached and not yet opened, its reward (gold for 3 and 7, cash for 5
    // and 10); otherwise the tip. Nothing for a value that is no box.
    static void OnDialyBoxTrigger(int box, std::function<void()> refresh = {});
    // After a win: when `winCount` makes a box due that is not opened yet, that box's reward
    // opens as a tap on it would; taking it in any way marks it opened and saves the player
    // record. Any other count offers nothing, so the offer comes once per box and never again
    // at the next deal or restart.
    static void UpdateDialyProgress(int winCount, std::function<void()> refresh = {});
    // Whether box `box` is marked opened.
    static bool Opened(int box);
};

}  // namespace Economy
