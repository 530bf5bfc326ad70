#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "economy/ResourceType.h"
#include "economy/eShowRewardType.h"

namespace Economy {

// One way into the reward window: what it offers, what it costs, which video pays for it and
// whether the completion action also runs after a plain take.
struct RewardOffer {
    std::string title = "Surprise";
    eShowRewardType type = eShowRewardType::OnlyGet;
    ResourceType kind = ResourceType::GOLD;
    float amount = 0;
    ResourceType costKind = ResourceType::None;
    float cost = 0;
    // Empty: the window's default for the button pressed.
    std::string videoId;
    bool refresh = false;
};

// Every place the game grants a reward from, with its amounts and video ids. Random amounts are
// drawn here (CulcTools), so each call is a fresh draw.
namespace RewardCatalogue {

constexpr std::int64_t kBoxGold = 300;
constexpr float kNextLoginCash = 10;
constexpr std::int32_t kUndoPack = 3;
constexpr std::int64_t kUndoPackCost = 1500;
constexpr std::int32_t kWandPack = 3;

// A task or achievement row's reward: gold offers a tripling video, cash is
// paid by a video; any other kind has no offer.
std::optional<RewardOffer> DailyTask(ResourceType kind, float amount);
std::optional<RewardOffer> AchievementTask(ResourceType kind, float amount);
RewardOffer LoginGift(float amount);
RewardOffer OnlineGift(float amount);
RewardOffer NextLoginGift();
RewardOffer OfflineGift(float amount);
// A daily win box 3, 5, 7 or 10 (the cash boxes draw from `curCash`); none for another index.
std::optional<RewardOffer> DailyBox(int index, float curCash);
// Reaching a win count today: opened by itself, completion only after the tripling video.
RewardOffer WinCountReached();
RewardOffer UndoShop();
RewardOffer BuyTips();
RewardOffer GoldCard();
RewardOffer RedCard(float curCash);
// The flying gift box: cash from `curCash` when the coin says so and cash mode is on,
// otherwise gold.
RewardOffer FlyGift(bool cashMode, float curCash);
RewardOffer LuckyWheelPrize(ResourceType kind, float amount);

}  // namespace RewardCatalogue

}  // namespace Economy
