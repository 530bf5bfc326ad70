#include "economy/TaskDataForms.h"

#include <cstdint>
#include <limits>

#include "platform/log/Log.h"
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
// A stored number is taken only as an integer inside [min, max]: a stored 1e300 or "5" is no
// count of ours (converting it would be undefined or throw out of the game's start), and a
// count at the top of its type would overflow at the next increment.
bool Int(const ordered_json& object, const char* key, std::int64_t min, std::int64_t max,
         std::int32_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    const auto value = Platform::StoredInteger(*it, min, max);
    if (!value) {
        Platform::Log::Warning("task progress: the stored {} ({}) is out of its range; not taken",
                               key, it->dump().substr(0, 40));
        return false;
    }
    out = static_cast<std::int32_t>(*value);
    return true;
}
}  // namespace

template <typename Info>
void TaskDataForms::ReadEntries(const ordered_json& doc, const char* key, std::vector<Info>& list) {
    if (!doc.contains(key) || !doc[key].is_array()) return;
    for (const auto& stored : doc[key]) {
        if (!stored.is_object()) continue;
        // A member of the wrong kind is passed over; the rest of the entry is still taken.
        std::int32_t id = 0;
        if (!Int(stored, "mID", std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max(), id))
            continue;
        for (auto& e : list)
            if (e.mID == id) {
                Int(stored, "mProgress", 0, Platform::kStoredCountMax, e.mProgress);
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
    Int(g, "mProgress", -1, Platform::kStoredCountMax, read.mProgress);
    if (g.contains("mGetedReward") && g["mGetedReward"].is_array())
        for (const auto& i : g["mGetedReward"]) {
            const auto index = Platform::StoredInteger(i, 0, Platform::kStoredCountMax);
            if (index) read.mGetedReward.push_back(static_cast<std::int32_t>(*index));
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
