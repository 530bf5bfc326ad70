// The match save's stored forms, apart from the component so that they can be fuzzed on their
// own.
#include <cmath>
#include <nlohmann/json.hpp>

#include "match/ContinueModeGame.h"
#include "platform/storage/StoredJson.h"

using nlohmann::ordered_json;

namespace {

// The ordered form writes members in the order they are set here, so equal records give equal
// text.
ordered_json RecordJson(const DataCardResume& r) {
    ordered_json j;
    j["id"] = r.id;
    j["bestPlaceId"] = r.bestPlaceId;
    j["parentID"] = r.parentID;
    j["isOpen"] = r.isOpen;
    j["mCardType"] = r.mCardType;
    // Written only for steps played by the wand; when it is missing, ReadBool leaves the record's
    // default in place.
    if (r.wand) j["wand"] = true;
    return j;
}

// Steps and layout piles share this form. A group without cards still writes an empty array.
ordered_json GroupJson(const DataCardResumeGroup& g) {
    ordered_json list = ordered_json::array();
    for (const DataCardResume& r : g.dataCardResumes)
        list.push_back(RecordJson(r));
    ordered_json j;
    j["id"] = g.id;
    j["dataCardResumes"] = std::move(list);
    return j;
}

// A member may be missing (its default stands, as with older saves), but not of another kind.
bool ReadInt(const ordered_json& j, const char* name, std::int32_t& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    // A number written with a fraction, such as 3.0, is refused as well; `out` is changed only
    // when the whole check passes.
    if (!it->is_number_integer()) return false;
    const auto v = it->get<std::int64_t>();
    // 2147483648 is refused here instead of wrapping to a negative id.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool ReadBool(const ordered_json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    // 0 and 1 do not pass for false and true.
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

std::optional<DataCardResumeGroup> GroupFrom(const ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    DataCardResumeGroup g;
    if (!ReadInt(j, "id", g.id)) return std::nullopt;
    auto list = j.find("dataCardResumes");
    if (list == j.end()) return g;
    if (!list->is_array()) return std::nullopt;
    for (const auto& e : *list) {
        if (!e.is_object()) return std::nullopt;
        DataCardResume r;
        if (!ReadInt(e, "id", r.id) || !ReadBool(e, "isOpen", r.isOpen) ||
            !ReadInt(e, "bestPlaceId", r.bestPlaceId) || !ReadInt(e, "parentID", r.parentID) ||
            !ReadInt(e, "mCardType", r.mCardType) || !ReadBool(e, "wand", r.wand))
            return std::nullopt;
        g.dataCardResumes.push_back(r);
    }
    return g;
}

// A pile of the layout, field by field: only the card and its face count there, so a bad member
// it does not use is left at its default. A pile whose root does not read, or a card that does
// not, is left out; a card whose face does not read stays, face down. Either clears `whole`.
std::optional<DataCardResumeGroup> LayoutGroupFrom(const ordered_json& j, bool& whole) {
    DataCardResumeGroup g;
    if (!j.is_object() || !ReadInt(j, "id", g.id)) {
        whole = false;
        return std::nullopt;
    }
    auto list = j.find("dataCardResumes");
    if (list == j.end()) return g;
    if (!list->is_array()) {
        whole = false;
        return g;
    }
    for (const auto& e : *list) {
        DataCardResume r;
        if (!e.is_object() || !ReadInt(e, "id", r.id)) {
            whole = false;
            continue;
        }
        if (!ReadBool(e, "isOpen", r.isOpen)) {
            whole = false;
            r.isOpen = false;
        }
        g.dataCardResumes.push_back(r);
    }
    return g;
}

std::optional<ordered_json> Parse(const std::string& text) {
    ordered_json j = Platform::ParseStoredJson<ordered_json>(text);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace

// ----- stored forms -----------------------------------------------------------------------------

std::string ContinueModeGame::StepsToJson(const DataCardResumeGroup& steps) {
    return GroupJson(steps).dump();
}

std::string ContinueModeGame::LayoutToJson(const std::vector<DataCardResumeGroup>& layout) {
    ordered_json list = ordered_json::array();
    for (const auto& g : layout)
        list.push_back(GroupJson(g));
    ordered_json j;
    j[kLayoutMember] = std::move(list);
    return j.dump();
}

std::optional<DataCardResumeGroup> ContinueModeGame::StepsFromJson(const std::string& text) {
    auto j = Parse(text);
    if (!j) return std::nullopt;
    // GroupFrom checks for an object itself, so text holding a bare array or number ends as
    // nullopt too.
    return GroupFrom(*j);
}

std::optional<std::vector<DataCardResumeGroup>> ContinueModeGame::LayoutFromJson(
    const std::string& text, bool* whole) {
    auto j = Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    auto list = j->find(kLayoutMember);
    if (list == j->end() || !list->is_array()) return std::nullopt;
    bool all = true;
    std::vector<DataCardResumeGroup> out;
    for (const auto& e : *list)
        if (auto g = LayoutGroupFrom(e, all)) out.push_back(std::move(*g));
    if (whole)
        *whole = all;
    else if (!all)
        return std::nullopt;
    return out;
}

// The library writes a time that is not finite as null, which CountersFromJson then refuses as not
// a number.
std::string ContinueModeGame::CountersToJson(const Counters& counters) {
    ordered_json j;
    j["moves"] = counters.moves;
    j["time"] = counters.time;
    j["score"] = counters.score;
    return j.dump();
}

// All three members must be present; no default stands in for a missing one, unlike in ReadInt.
std::optional<ContinueModeGame::Counters> ContinueModeGame::CountersFromJson(
    const std::string& text) {
    auto j = Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    const auto moves = j->find("moves");
    const auto time = j->find("time");
    const auto score = j->find("score");
    if (moves == j->end() || time == j->end() || score == j->end() || !moves->is_number_integer() ||
        !time->is_number() || !score->is_number_integer())
        return std::nullopt;
    // Checked before they are converted, with headroom for the next moves: scores go below zero
    // in Vegas, moves and time never do.
    constexpr std::int64_t kMaxCount = INT32_MAX / 2;
    const auto within = [](const ordered_json& v, std::int64_t lo, std::int64_t hi) {
        // Compared unsigned because a value above the signed 64-bit range would turn negative if
        // read as signed: 18446744073709551615 would become -1 and pass as a score. The lower
        // bound needs no test here, as both callers pass a `lo` of 0 or less.
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
        return v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    };
    // Read as double so that the range is tested before the value is narrowed to float.
    const double seconds = time->get<double>();
    if (!within(*moves, 0, kMaxCount) || !within(*score, -kMaxCount, kMaxCount) ||
        !std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
        return std::nullopt;
    return Counters{moves->get<std::int32_t>(), static_cast<float>(seconds),
                    score->get<std::int32_t>()};
}
