#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "economy/AchievementTaskTableData.h"
#include "economy/DailyTaskTableData.h"

namespace Economy {

// Progress on one table row. mBaseInfo points into the design tables (loaded before the task
// manager and never changed afterwards).
template <typename Row>
struct TaskInfo {
    std::int32_t mID = 0;
    const Row* mBaseInfo = nullptr;
    std::int32_t mProgress = 0;
    bool mGetOver = false;
    bool mIsFinish() const { return mBaseInfo && mProgress >= mBaseInfo->mNeedCount; }
};
using DailyTaskInfo = TaskInfo<DailyTaskTableData>;
using AchievementTaskInfo = TaskInfo<AchievementTaskTableData>;

// The online and login gifts: gifts 0..mProgress are reached; mGetedReward holds the claimed.
struct GiftInfo {
    std::int32_t mProgress = -1;
    std::vector<std::int32_t> mGetedReward;
    // Compared without adding to the progress: a stored progress at the top of its range would
    // overflow.
    bool mAllGeted() const { return static_cast<std::int64_t>(mGetedReward.size()) > mProgress; }
    bool IsGeted(int index) const {
        return std::find(mGetedReward.begin(), mGetedReward.end(), index) != mGetedReward.end();
    }
};
using OnlineGiftInfo = GiftInfo;
using LoginGiftInfo = GiftInfo;

}  // namespace Economy
