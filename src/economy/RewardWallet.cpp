/*
 * Holds the installed wallet and display pointers and routes each reward to a balance. GrantReward
 * picks the wallet operation by kind; with no wallet installed, PlayerWallet changes the player
 * record directly and reports gold and cash to the task progress. Neither pointer is owned here,
 * so whoever installs an object must replace it before destroying it.
 */
#include "economy/RewardWallet.h"

#include "economy/CashMode.h"
#include "economy/GameDataManager.h"
#include "economy/RewardDisplay.h"
#include "economy/TaskDataManager.h"
#include "platform/log/Log.h"

namespace Economy {

namespace {
IRewardWallet* gWallet = nullptr;
IRewardDisplay* gDisplay = nullptr;

void Report(ResourceType kind, int amount) {
    // Without a task manager the balance still changes and only the report is skipped.
    if (TaskDataManager::Exists())
        TaskDataManager::Instance().AppendTaskInfo(eTaskType::get, kind, amount);
}
}  // namespace

IRewardWallet& RewardWallet() {
    static PlayerWallet fallback;
    return gWallet ? *gWallet : fallback;
}

void InstallRewardWallet(IRewardWallet* wallet) {
    gWallet = wallet;
}

bool GrantReward(ResourceType kind, float amount) {
    IRewardWallet& wallet = RewardWallet();
    switch (kind) {
        case ResourceType::GOLD:
            // The cast drops the fraction, so 2.9 gold adds 2; cash alone keeps its decimals.
            wallet.AddGold(static_cast<std::int64_t>(amount));
            return true;
        case ResourceType::MONEY:
            wallet.AddCash(amount);
            return true;
        case ResourceType::Undo:
            wallet.AddUnDo(static_cast<std::int32_t>(amount));
            return true;
        case ResourceType::Tips:
            wallet.AddMagicBan(static_cast<std::int32_t>(amount));
            return true;
        default:
            return false;
    }
}

IRewardDisplay* RewardDisplay() {
    return gDisplay;
}

void InstallRewardDisplay(IRewardDisplay* display) {
    gDisplay = display;
}

void PlayFirstCashGuide(PlayerData& player) {
    // The flag is set only once PlayCashGuild returns true, so a guide that could not show is
    // tried again at the next cash.
    if (player.mIsFirstCashGeted) return;
    // Without a display to show it the guide stays owed.
    if (gDisplay && gDisplay->PlayCashGuild()) player.mIsFirstCashGeted = true;
}

bool CashMode::IsOn() {
    // An unset hook reads as cash mode off.
    return TaskDataManager::showMoney && TaskDataManager::showMoney();
}

Platform::Event<bool>& CashMode::Changed() {
    // Built on first use, so subscribing during another file's static setup still finds it
    // constructed.
    static Platform::Event<bool> changed;
    return changed;
}

PlayerData& PlayerWallet::Player() {
    auto& record = GameDataManager::Instance().mPlayerData;
    if (!record) {
        Platform::Log::Warning("rewards: no player record yet, starting an empty one");
        record = std::make_unique<PlayerData>();
    }
    return *record;
}

void PlayerWallet::AddGold(std::int64_t value) {
    PlayerData& p = Player();
    p.mGold += value;
    Report(ResourceType::GOLD, static_cast<int>(value));
    p.mGetGoldFromCurDay += value;
}

void PlayerWallet::CostGold(std::int64_t value) {
    // Nothing here stops an overdraft: callers must ask CheckGold first.
    Player().mGold -= value;
}

bool PlayerWallet::CheckGold(std::int64_t value) const {
    return value <= Player().mGold;
}

void PlayerWallet::AddCash(float value) {
    PlayerData& p = Player();
    p.mCash += value;
    PlayFirstCashGuide(p);
    Report(ResourceType::MONEY, static_cast<int>(value));
}

void PlayerWallet::AddUnDo(std::int32_t value) {
    Player().mUnDoTime += value;
}

void PlayerWallet::AddMagicBan(std::int32_t value) {
    Player().mMagicBanTime += value;
}

}  // namespace Economy
