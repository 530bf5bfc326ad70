#include "economy/TaskDataForms.h"

#include <cstdint>

#include "platform/storage/StoredNumber.h"

namespace Economy {

using nlohmann::ordered_json;

template <typename Info>
ordered_json TaskDataForms::EntriesJson(const std::vector<Info>& list) {
    ordered_json out = ordered_json::array();
    for (const auto& e : list)
        out.push_back({{"mID", e.mID}, {"mProgress", e.mProgress}, {"mGetOver", e.mGetOver}});
    return out;
}

ordered_json TaskDataForms::GiftJson(const GiftInfo& g) {
    return {{"mProgress", g.mProgress}, {"mGetedReward", g.mGetedReward}};
}

namespace {
// A stored 1e300 or "5" is no count of ours: converting it would be undefined or throw out of
// the game's start.
bool Int32(const ordered_json& object, const char* key, std::int32_t& out) {
    const auto it = object.find(key);
    return it != object.end() && Platform::StoredInt32(*it, out);
}
}  // namespace

template <typename Info>
void TaskDataForms::ReadEntries(const ordered_json& doc, const char* key, std::vector<Info>& list) {
    if (!doc.contains(key) || !doc[key].is_array()) return;
    for (const auto& stored : doc[key]) {
        if (!stored.is_object()) continue;
        // A member of the wrong kind is passed over; the rest of the entry is still taken.
        std::int32_t id = 0;
        if (!Int32(stored, "mID", id)) continue;
        for (auto& e : list)
            if (e.mID == id) {
                Int32(stored, "mProgress", e.mProgress);
                const auto over = stored.find("mGetOver");
                if (over != stored.end() && over->is_boolean()) e.mGetOver = over->get<bool>();
                break;
            }
    }
}

void TaskDataForms::ReadGift(const ordered_json& doc, const char* key, GiftInfo& gift) {
    if (!doc.contains(key) || !doc[key].is_object()) return;
    const ordered_json& g = doc[key];
    GiftInfo read;
    Int32(g, "mProgress", read.mProgress);
    if (g.contains("mGetedReward") && g["mGetedReward"].is_array())
        for (const auto& i : g["mGetedReward"]) {
            std::int32_t index = 0;
            if (Platform::StoredInt32(i, index)) read.mGetedReward.push_back(index);
        }
    gift = read;
}

template ordered_json TaskDataForms::EntriesJson(const std::vector<DailyTaskInfo>&);
template ordered_json TaskDataForms::EntriesJson(const std::vector<AchievementTaskInfo>&);
template void TaskDataForms::ReadEntries(const ordered_json&, const char*,
                                         std::vector<DailyTaskInfo>&);
template void TaskDataForms::ReadEntries(const ordered_json&, const char*,
                                         std::vector<AchievementTaskInfo>&);

}  // namespace Economy
