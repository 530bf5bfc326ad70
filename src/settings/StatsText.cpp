#include "settings/StatsText.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/storage/StoredJson.h"
#include "platform/storage/StoredNumber.h"

namespace Shell {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr auto kCountMax = static_cast<std::int32_t>(Platform::kStoredCountMax);
constexpr std::size_t kGamesPlayed = 4, kGamesWon = 5;

// Throws (nlohmann's or std::invalid_argument) on text that is not a row of six; a counter out
// of `range` takes its reset value and counts in `fixed`.
StatsText::Row ParseRow(const std::string& text, const StatsText::Range& range, int& fixed) {
    auto j = Platform::ParseStoredJson<ordered_json>(text);
    if (j.is_discarded()) throw std::invalid_argument("not JSON, or nested too deep");
    const auto& a = j.at("private_ad");
    if (!a.is_array() || a.size() != StatsText::kGameTypes)
        throw std::invalid_argument("not a row of six counters");
    StatsText::Row row{};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto value = Platform::StoredInteger(a.at(i), range.min, range.max);
        if (!value) ++fixed;
        row[i] = static_cast<std::int32_t>(value.value_or(range.fallback));
    }
    return row;
}

}  // namespace

// In kMembers order.
const std::array<StatsText::Range, StatsText::kMembers.size()> StatsText::kRanges{{
    {0, 9999, 9999},             // movesData: the fewest moves; 9999 is none yet
    {-kCountMax, kCountMax, 0},  // topScoreData: Vegas scores go below zero
    {0, kCountMax, 0},           // mUnDoTimeData
    {0, kCountMax, 0},           // mMagicBanData
    {0, kCountMax, 0},           // gamesPlayedData
    {0, kCountMax, 0},           // gamesWonData
    {0, 100, 0},                 // winRateData: a percentage
    {0, kCountMax, 0},           // shortestTimeData
    {0, kCountMax, 0},           // currentWinningStreakData
    {0, kCountMax, 0},           // currentLosingStreakData
    {0, kCountMax, 0},           // maxWinningStreakData
}};

StatsText::Rows StatsText::ResetRows() {
    Rows rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].fill(kRanges[i].fallback);
    return rows;
}

std::string StatsText::RowText(const Row& row) {
    ordered_json j;
    j["private_ad"] = row;
    return j.dump();
}

std::string StatsText::Text(const Rows& rows) {
    ordered_json j;
    for (std::size_t i = 0; i < kMembers.size(); ++i)
        j[kMembers[i]] = RowText(rows[i]);
    return j.dump();
}

StatsText::Reading StatsText::Read(const std::string& text) {
    Reading r;
    r.rows = ResetRows();
    const auto doc = Platform::ParseStoredJson<ordered_json>(text);
    if (!doc.is_object()) {
        r.unreadable = true;
        r.error = "the whole text (no JSON object)";
        return r;
    }
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        try {
            r.rows[i] = ParseRow(doc.at(kMembers[i]).get<std::string>(), kRanges[i], r.fixed);
        } catch (const std::exception& e) {
            r.unreadable = true;
            if (!r.error.empty()) r.error += "; ";
            r.error += std::string(kMembers[i]) + ": " + e.what();
        }
    }
    // A game type cannot have more wins than games.
    for (std::size_t t = 0; t < kGameTypes; ++t)
        if (r.rows[kGamesWon][t] > r.rows[kGamesPlayed][t]) {
            r.rows[kGamesWon][t] = r.rows[kGamesPlayed][t];
            ++r.fixed;
        }
    return r;
}

}  // namespace Shell
