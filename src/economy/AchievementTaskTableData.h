#pragma once

#include <string>
#include <vector>

#include "economy/ResourceType.h"
#include "economy/XMLSerializationMaster.h"

namespace Economy {

// One achievement row of "Xml/AchievementTaskTable".
struct AchievementTaskTableData {
    std::int32_t mBaseID = 0;
    eTaskType mTaskType = eTaskType::none;
    ResourceType mTargetItemType = ResourceType::GOLD;
    std::int32_t mNeedCount = 0;
    std::string mIcon;
    ResourceType mRewardItemType = ResourceType::GOLD;
    std::int32_t mRewardItemCount = 0;
    std::int32_t mFirst = 0;   // 1: the head of a chain
    std::int32_t mNextID = 0;  // 0 or its own id ends the chain
    std::string mDesc;

    static const std::vector<XMLAttribute<AchievementTaskTableData>>& Fields();
};

}  // namespace Economy
