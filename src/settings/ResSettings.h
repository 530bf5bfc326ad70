#pragma once

#include <string>
#include <vector>

#include "frame/core/Singleton.h"

namespace Shell {

// One reward item as the reward windows show it.
struct ResData {
    // A ResourceType value (Economy::ResourceType) or an item id.
    int mID = 0;
    // Sprite names.
    std::string mBigIcon;
    std::string mSmallIcon;
    std::string mName;
    // Shown when the item is received.
    std::string mGetDes;
    std::string mGetTitle;
};

// The reward items the windows can show. The values set here are the shipped record's.
class ResSettings : public Frame::Singleton<ResSettings> {
public:
    ResSettings();

    std::vector<ResData> Res;

    // The first entry whose mID is `type`, or nullptr when there is none. The pointer lasts
    // until Res changes.
    const ResData* GetResouce(int type) const;
};

}  // namespace Shell
