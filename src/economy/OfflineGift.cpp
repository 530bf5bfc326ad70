/*
 * Works out the gold earned while the player was away and offers it in a reward window, whose
 * callback goes on to the gift screen. When there is no gold, the gift screen is opened directly
 * if a login gift is still unclaimed.
 */
#include "economy/OfflineGift.h"

#include <algorithm>

#include "economy/EconomyPopUps.h"
#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardWallet.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "services/TimeManager.h"

namespace Economy {

std::int64_t OfflineGift::CulcOffLineGiftGold(std::int64_t offLineTime, std::int64_t now) {
    if (offLineTime == 0) return 0;
    // Whole minutes only: 90 seconds count as 1 and give 5 gold, and the cap is reached at 200
    // minutes. A clock set back gives a negative count, which the next line turns into no gift.
    const std::int64_t minutes = (now - offLineTime) / 60000;
    if (minutes < 1) return 0;
    return std::min<std::int64_t>(5 * minutes, 1000);
}

void OfflineGift::CheckOffLineGift() {
    PlayerData& p = PlayerWallet::Player();
    Services::TimeManager* clock = Services::TimeManager::Instance();
    // Reckoned from the time the game was last seen, not from the start-up's own saves.
    GameDataManager* data = GameDataManager::Exists() ? &GameDataManager::Instance() : nullptr;
    std::int64_t since = p.mOffLineTime;
    // Zero means no time was noted, and must not win the minimum.
    if (data && data->offLineTimeAtStart != 0) since = std::min(since, data->offLineTimeAtStart);
    const std::int64_t amount = clock ? CulcOffLineGiftGold(since, clock->GetTimeStamp()) : 0;
    if (amount > 0) {
        const auto* shown =
            ShowReward(RewardCatalogue::OfflineGift(static_cast<float>(amount)), [] {
                PlayerData& player = PlayerWallet::Player();
                if (player.mShowOnlieScreen) return;
                // mShowOnlieScreen is shared with the direct path below, so the screen is opened
                // by one of them, once.
                player.mShowOnlieScreen = true;
                ShowOnlineTaskScreen();
            });
        // Offered once a start.
        if (shown && data) data->offLineTimeAtStart = 0;
        return;
    }
    if (!p.mShowOnlieScreen && TaskDataManager::Exists() &&
        !TaskDataManager::Instance().GetLoginGiftInfo().mAllGeted()) {
        p.mShowOnlieScreen = true;
        ShowOnlineTaskScreen();
    }
}

}  // namespace Economy
