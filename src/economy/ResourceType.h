#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Economy {

// Kinds of rewards and resources. The values are stored in files and tables: keep them.
enum class ResourceType : std::int32_t {
    GOLD = 0,
    None = 1,
    MONEY = 2,
    diamond = 3,
    Undo = 4,
    Tips = 6,
    Score = 7,
    item1 = 101,
    item2 = 102,
    item3 = 103,
    item4 = 104,
    item5 = 105,
    item6 = 106,
    item7 = 107,
    item8 = 108,
};

// The enum's name ("GOLD", "item3"); empty for a value that has none.
std::string ResourceTypeName(ResourceType type);
std::optional<ResourceType> ResourceTypeFromName(const std::string& name);

// What a task counts. Written as integers in the tables.
enum class eTaskType : std::int32_t {
    none = 0,
    win = 1,
    get = 2,
    cost = 3,
    loginDays = 4,
    useLuckTurn = 5,
    onLineGift = 6,
    finishAllDailyTask = 7,
    getEveryReward = 8,
    getSkin = 9,
    finishEveryTask = 10,
};

enum class eTaskState : std::int32_t { cantGet = 1, canGet = 2, getOver = 3 };

}  // namespace Economy
