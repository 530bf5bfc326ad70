#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/ResourceType.h"

namespace Economy {

// A special card placed in the current deal.
struct SpecialCard {
    std::int32_t mType = 0;  // none 0, red 1, gold 2
    std::int32_t mID = 0;
};

// The player's persistent record: currencies, charges, skins, daily counters, wheel state, gift
// flags, play time and the current match's score. Stored as the document "PlayerData", every
// field under its own name, in this order.
struct PlayerData {
    std::string uId;
    std::string name;  // never set; stored as null while empty
    std::int32_t getMoneyCount = 0;
    std::int64_t creatTime = 0;
    std::int32_t mShowGuideCount = 0;
    std::int64_t mGold = 0;
    float mCash = 0;
    std::int32_t mUnDoTime = 5;
    std::int32_t mMagicBanTime = 2;
    std::int32_t mGetGoldOrCashCount = 0;
    std::int64_t mOffLineTime = 0;
    std::int64_t mLoginTime = 0;
    bool mIsFirstCashGeted = false;
    bool mGetNextLoginGift = false;
    std::int32_t mLuckTurnCD = 0;
    std::int64_t mLastLuckTrunTriggerTime = 0;
    std::int32_t luckTurnClickCount = 0;
    std::int32_t freeLuckTurn = 2;
    // The wheel's prize drawn by a spin and not yet paid (item1..item8, 101..108; 0 when there
    // is none) and its amount. Stored with the spin, so a quit or a kill can neither lose it nor
    // spin again for free.
    std::int32_t luckTurnPrize = 0;
    float luckTurnPrizeValue = 0;
    std::int64_t mGetGoldFromCurDay = 0;
    std::int32_t mWinCurDay = 0;
    std::int32_t mUseMagicWandCurDay = 0;
    std::int32_t mUseUndoCurDay = 0;
    std::int32_t mUseLuckTurnCurDay = 0;
    std::int32_t mGetOnlineGiftCurDay = 0;
    bool mFinishDailyCurDay = false;
    std::int32_t mGetDailyRewardCurDay = 0;
    std::int64_t mOnlineTimeCurDay = 0;
    bool mShowOnlieScreen = false;
    std::int32_t mDialyProgress = 0;
    std::vector<std::int32_t> mDialyBox;
    std::int32_t mWinAll = 0;
    std::int64_t mGetGoldFromAll = 0;
    std::int32_t mUseMagicWandAll = 0;
    std::int32_t mUseUndoAll = 0;
    std::int32_t mLoginDayAll = 0;
    double mOnlineTimeAll = 0;
    std::int32_t mUseLuckTurnAll = 0;
    bool mFinishAll = false;
    std::int32_t mGetDailyRewardCountAll = 0;
    std::int32_t mGetSkinCountAll = 0;
    std::int32_t mFinishedDailyTaskCountAll = 0;
    std::int32_t mMoves = 0;
    float mTimer = 0;
    std::int32_t mScore = 0;
    std::vector<std::int32_t> mDeskBG{5};
    std::vector<std::int32_t> mCardFront{3};
    std::vector<std::int32_t> mCardBack{6};
    std::int32_t mDeskBGSet = 5;
    std::int32_t mCardFrontSet = 3;
    std::int32_t mCardBackSet = 6;
    std::vector<std::string> historyRank;
    std::int32_t mDoubleAddCount = 0;
    std::int32_t mActiveDays = 0;
    std::int32_t adCount = 0;
    std::int32_t mGetMonyFromADCount = 0;
    std::map<ResourceType, std::int32_t> resDic;
    std::vector<SpecialCard> mSpecialCard;

    std::int32_t GetResouce(ResourceType type) const;
    void AddResource(ResourceType type, std::int32_t value);
    // The daily counters back to zero.
    void ResetEveryDay();
    // The current match's moves, time and score back to zero.
    void RestEverySingle();
    void SetSpecialCardData(const std::vector<SpecialCard>& cards) { mSpecialCard = cards; }
    bool CanShowNextLoginGift() const { return !mGetNextLoginGift; }

    nlohmann::ordered_json ToJson() const;
    // A record with the new-record values, each key present in `doc` replacing its field (a
    // stored list replaces the default). A key of the wrong kind keeps the new value (logged).
    static PlayerData FromJson(const nlohmann::ordered_json& doc);
};

}  // namespace Economy
