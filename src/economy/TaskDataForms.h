#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "economy/TaskInfo.h"

namespace Economy {

// The stored forms of the task progress in the document "TaskData": each task list as
// [{"mID":..,"mProgress":..,"mGetOver":..},...] and each gift as
// {"mProgress":..,"mGetedReward":[..]}.
class TaskDataForms {
public:
    template <typename Info>
    static nlohmann::ordered_json EntriesJson(const std::vector<Info>& list);
    static nlohmann::ordered_json GiftJson(const GiftInfo& g);

    // Takes the stored progress of the list under `key` into the entries of `list` with the
    // same ids; stored entries for no entry of `list` are passed over.
    template <typename Info>
    static void ReadEntries(const nlohmann::ordered_json& doc, const char* key,
                            std::vector<Info>& list);
    // The gift under `key`, when the document has one.
    static void ReadGift(const nlohmann::ordered_json& doc, const char* key, GiftInfo& gift);
};

}  // namespace Economy
