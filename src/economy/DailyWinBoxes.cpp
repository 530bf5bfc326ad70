#include "economy/DailyWinBoxes.h"

#include <algorithm>

#include "economy/GameDataManager.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardWallet.h"
#include "economy/ShowRewardScreen.h"
#include "frame/windows/TipPanel.h"

namespace Economy {

namespace {
void MarkOpened(int box) {
    auto& opened = PlayerWallet::Player().mDialyBox;
    if (std::find(opened.begin(), opened.end(), box) == opened.end()) opened.push_back(box);
}
}  // namespace

bool DailyWinBoxes::Opened(int box) {
    const auto& opened = PlayerWallet::Player().mDialyBox;
    return std::find(opened.begin(), opened.end(), box) != opened.end();
}

void DailyWinBoxes::OnDialyBoxTrigger(int box, std::function<void()> refresh) {
    PlayerData& p = PlayerWallet::Player();
    // With a progress of 4, box 3 passes and box 5 gets the tip; an opened box gets the same tip.
    if (p.mDialyProgress < box || Opened(box)) {
        Frame::TipPanel::Instance().ButtonOpen({std::string(HUD_DIALYTIP)});
        return;
    }
    const auto offer = RewardCatalogue::DailyBox(box, p.mCash);
    if (!offer) return;
    ShowReward(*offer, [box, refresh] {
        MarkOpened(box);
        if (refresh) refresh();
    });
}

void DailyWinBoxes::UpdateDialyProgress(int winCount, std::function<void()> refresh) {
    auto mark = [winCount, refresh] {
        MarkOpened(winCount);
        if (refresh) refresh();
        GameDataManager::Instance().Save();
    };
    // Every win from the third on offers something while its count is unclaimed: a box's
    // own offer at 3, 5, 7 and 10, the day's 300 gold at the counts between and after them
    // (claimed only when tripled by its video, so a plain take leaves the count open).
    const bool box = std::find(kBoxes.begin(), kBoxes.end(), winCount) != kBoxes.end();
    if (winCount > 2 && !Opened(winCount)) {
        if (!box)
            ShowReward(RewardCatalogue::WinCountReached(), mark);
        else if (const auto offer =
                     RewardCatalogue::DailyBox(winCount, PlayerWallet::Player().mCash))
            ShowReward(*offer, mark);
    }
    if (refresh) refresh();
}

}  // namespace Economy
