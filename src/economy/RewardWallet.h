#pragma once

#include <cstdint>

#include "economy/ResourceType.h"

namespace Economy {

struct PlayerData;

// The balance operations a reward goes through. The match's logic installs its own (it also
// writes the counters on the table); without one, PlayerWallet changes the player record with
// the same task reports.
class IRewardWallet {
public:
    virtual ~IRewardWallet() = default;
    virtual void AddGold(std::int64_t value) = 0;
    virtual void CostGold(std::int64_t value) = 0;
    virtual bool CheckGold(std::int64_t value) const = 0;
    virtual void AddCash(float value) = 0;
    virtual void AddUnDo(std::int32_t value) = 0;
    virtual void AddMagicBan(std::int32_t value) = 0;
};

// The player record of GameDataManager (made empty when there is none yet), reported to the task
// progress as a won coin or dollar is; the first cash asks the display for its guide.
class PlayerWallet final : public IRewardWallet {
public:
    void AddGold(std::int64_t value) override;
    void CostGold(std::int64_t value) override;
    bool CheckGold(std::int64_t value) const override;
    void AddCash(float value) override;
    void AddUnDo(std::int32_t value) override;
    void AddMagicBan(std::int32_t value) override;

    static PlayerData& Player();
};

// The wallet rewards use: the installed one, else a PlayerWallet. Install(nullptr) goes back
// to the default; the installed object must outlive its installation.
IRewardWallet& RewardWallet();
void InstallRewardWallet(IRewardWallet* wallet);
// Grants `amount` of gold, cash, undo or hints through RewardWallet(). False (nothing granted)
// for any other kind.
bool GrantReward(ResourceType kind, float amount);

}  // namespace Economy
