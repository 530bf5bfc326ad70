/*
 * Builds the reward offer for each occasion: what is given, how much, how it is claimed and under
 * which title and video id. Nothing is paid and no state is kept here; each function returns a
 * filled RewardOffer by value. The optional ones return nullopt when the occasion has no offer, so
 * their callers must check first.
 */
#include "economy/RewardCatalogue.h"

#include "economy/CulcTools.h"

namespace Economy::RewardCatalogue {

namespace {

RewardOffer Offer(eShowRewardType type, ResourceType kind, float amount, std::string videoId,
                  bool refresh, std::string title = "Surprise") {
    // Only the fields common to the offers are set; the cost fields keep their defaults unless the
    // caller fills them in.
    RewardOffer o;
    o.title = std::move(title);
    o.type = type;
    o.kind = kind;
    o.amount = amount;
    o.videoId = std::move(videoId);
    o.refresh = refresh;
    return o;
}

// Gold can be claimed outright or multiplied by an ad, while money needs the ad. multipleVideo
// reaches only the gold offer. Any other kind has no offer.
std::optional<RewardOffer> TaskOffer(ResourceType kind, float amount, const char* multipleVideo) {
    if (kind == ResourceType::GOLD)
        return Offer(eShowRewardType::GetAndADMultiple, kind, amount, multipleVideo, true);
    if (kind == ResourceType::MONEY)
        return Offer(eShowRewardType::OnlyPlayAD, kind, amount, "", true);
    return std::nullopt;
}

}  // namespace

std::optional<RewardOffer> DailyTask(ResourceType kind, float amount) {
    return TaskOffer(kind, amount, "Multiple_DailyTask");
}

std::optional<RewardOffer> AchievementTask(ResourceType kind, float amount) {
    return TaskOffer(kind, amount, "Multiple_AchievementTask");
}

RewardOffer LoginGift(float amount) {
    return Offer(eShowRewardType::GetAndADMultiple, ResourceType::GOLD, amount, "", true);
}

RewardOffer OnlineGift(float amount) {
    return Offer(eShowRewardType::GetAndADMultiple, ResourceType::GOLD, amount, "", true);
}

RewardOffer NextLoginGift() {
    return Offer(eShowRewardType::OnlyPlayAD, ResourceType::MONEY, kNextLoginCash, "Claim10",
                 false);
}

RewardOffer OfflineGift(float amount) {
    return Offer(eShowRewardType::GetAndADMultiple, ResourceType::GOLD, amount, "GetOffLineGift",
                 true, "Offline");
}

// Only boxes 3, 5, 7 and 10 carry a reward; index 4, for example, gives nullopt. curCash matters
// only for 5 and 10, where it sets the amount.
std::optional<RewardOffer> DailyBox(int index, float curCash) {
    if (index == 3 || index == 7)
        return Offer(eShowRewardType::GetAndADMultiple, ResourceType::GOLD, kBoxGold,
                     "WinningTimeBonus", true);
    if (index == 5 || index == 10)
        return Offer(eShowRewardType::OnlyPlayAD, ResourceType::MONEY, CulcTools::CulcCash(curCash),
                     "WinningTimeBonus", true);
    return std::nullopt;
}

RewardOffer WinCountReached() {
    return Offer(eShowRewardType::GetAndADMultiple, ResourceType::GOLD, kBoxGold,
                 "WinningTimeBonus", false);
}

RewardOffer UndoShop() {
    RewardOffer o =
        Offer(eShowRewardType::PlayADAndBuy, ResourceType::Undo, kUndoPack, "", false, "Undo Shop");
    // The price is in gold and sits apart from kind and amount, which describe the undo pack being
    // bought.
    o.costKind = ResourceType::GOLD;
    o.cost = kUndoPackCost;
    return o;
}

RewardOffer BuyTips() {
    return Offer(eShowRewardType::OnlyPlayAD, ResourceType::Tips, kWandPack, "", false, "Buy Tips");
}

// The amount is drawn on each call, so build the offer once and keep it: a second call may show a
// different sum.
RewardOffer GoldCard() {
    return Offer(eShowRewardType::GetAndADMultiple, ResourceType::GOLD,
                 static_cast<float>(CulcTools::RandomGold()), "", false);
}

RewardOffer RedCard(float curCash) {
    return Offer(eShowRewardType::OnlyPlayAD, ResourceType::MONEY, CulcTools::CulcCash(curCash), "",
                 false);
}

RewardOffer FlyGift(bool cashMode, float curCash) {
    // The coin is tossed even outside cash mode, as the box always did.
    const bool cash = CulcTools::RandomBool() && cashMode;
    // Cash needs both the toss and cash mode; every other case falls through to gold.
    if (cash)
        return Offer(eShowRewardType::OnlyPlayAD, ResourceType::MONEY, CulcTools::CulcCash(curCash),
                     "FlyGift", false, "Special Gift");
    return Offer(eShowRewardType::GetAndADMultiple, ResourceType::GOLD,
                 static_cast<float>(CulcTools::RandomGold()), "FlyGift", false, "Special Gift");
}

// Kind and amount pass through unchanged, with no filter by kind as the task offers have.
RewardOffer LuckyWheelPrize(ResourceType kind, float amount) {
    return Offer(eShowRewardType::OnlyGet, kind, amount, "", false);
}

}  // namespace Economy::RewardCatalogue
