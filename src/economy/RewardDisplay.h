#pragma once

#include <string>

#include "economy/ResourceType.h"

namespace Platform::UI {
class RectTransform;
}

namespace Economy {

// What the rewards ask of the heads-up display. The display installs itself while it lives;
// without it the rewards are granted all the same and nothing flies.
class IRewardDisplay {
public:
    virtual ~IRewardDisplay() = default;
    // The icon `icon` of a granted `kind` flies from `from` to the kind's counter.
    virtual void FlyReward(ResourceType kind, const std::string& icon,
                           Platform::UI::RectTransform* from) = 0;
    // The first cash ever: shows the cash-out guide. False when the display has none, so the
    // guide is still owed.
    virtual bool PlayCashGuild() = 0;
    // Cash mode changed: show or hide the cash widgets.
    virtual void SetCash(bool isCash) = 0;
};

IRewardDisplay* RewardDisplay();
void InstallRewardDisplay(IRewardDisplay* display);

struct PlayerData;
// After cash was added: the display's first-cash guide, unless `player` had it already. Every
// balance operation that adds cash calls it, so the guide comes whichever wallet paid.
void PlayFirstCashGuide(PlayerData& player);

}  // namespace Economy
