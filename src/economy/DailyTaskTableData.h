#pragma once

#include <string>
#include <vector>

#include "economy/ResourceType.h"
#include "economy/XMLSerializationMaster.h"

namespace Economy {

// One daily task row of "Xml/DialyTaskTable".
struct DailyTaskTableData {
    std::int32_t mBaseID = 0;
    eTaskType mTaskType = eTaskType::none;
    std::int64_t mRefreshCycle = 0;  // kept; every daily task resets each day regardless
    ResourceType mTargetItemType = ResourceType::GOLD;
    std::int32_t mNeedCount = 0;
    std::string mIcon;
    ResourceType mRewardItemType = ResourceType::GOLD;
    std::int32_t mRewardItemCount = 0;
    std::string mDesc;

    static const std::vector<XMLAttribute<DailyTaskTableData>>& Fields();
};

}  // namespace Economy
