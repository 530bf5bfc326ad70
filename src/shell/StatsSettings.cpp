/*
 * Keeps the play statistics as rows of one counter per game type and stores them as a single JSON
 * text in the preferences. Load reads that text row by row through the kFields table, repairs what
 * it cannot use and writes the repaired record back. UpdateStats changes one counter and saves the
 * whole record. Save goes through ToJson, which also refreshes statsData from the rows, so the
 * rows are the source and statsData only their text form.
 */
#include "shell/StatsSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/core/StoredNumber.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace Shell {

StatsSettings* StatsSettings::instance_ = nullptr;

namespace {

using ordered_json = nlohmann::ordered_json;

// Gives text such as {"private_ad":[0,0,0,0,0,0]}; ToJson embeds it as a string, so a row is JSON
// inside JSON.
std::string RowText(const StatsSettings::Row& row) {
    ordered_json j;
    j["private_ad"] = row;
    return j.dump();
}

// What a stored counter may hold: its row, the range play can give it and the value one outside
// the range becomes (the reset value).
constexpr auto kCountMax = static_cast<std::int32_t>(Frame::kStoredCountMax);
// The member pointer lets Reset and Load treat the rows alike in one loop.
struct Field {
    const char* key;
    StatsSettings::Row StatsSettings::*row;
    std::int32_t min, max, fallback;
};
// Each key must match the one ToJson writes, or Load would not find the row and would give it
// reset values. The moves row resets to its upper bound, the others to 0, and topScore alone may
// go below zero.
constexpr Field kFields[] = {
    {"movesData", &StatsSettings::moves, 0, 9999, 9999},
    {"topScoreData", &StatsSettings::topScore, -kCountMax, kCountMax, 0},
    {"mUnDoTimeData", &StatsSettings::mUnDoTime, 0, kCountMax, 0},
    {"mMagicBanData", &StatsSettings::mMagicBan, 0, kCountMax, 0},
    {"gamesPlayedData", &StatsSettings::gamesPlayed, 0, kCountMax, 0},
    {"gamesWonData", &StatsSettings::gamesWon, 0, kCountMax, 0},
    {"winRateData", &StatsSettings::winRate, 0, 100, 0},
    {"shortestTimeData", &StatsSettings::shortestTime, 0, kCountMax, 0},
    {"currentWinningStreakData", &StatsSettings::currentWinningStreak, 0, kCountMax, 0},
    {"currentLosingStreakData", &StatsSettings::currentLosingStreak, 0, kCountMax, 0},
    {"maxWinningStreakData", &StatsSettings::maxWinningStreak, 0, kCountMax, 0},
};

// The row stored under `f.key` of `doc`, each counter range-checked; a counter outside its
// range takes the reset value. Throws (nlohmann's or std::invalid_argument) when the row is
// missing or not a row of six; `fixed` counts the counters replaced.
StatsSettings::Row ParseRow(const ordered_json& doc, const Field& f, int& fixed) {
    // The row is itself a string of JSON, so it is taken out of the document and parsed a second
    // time.
    const auto j = ordered_json::parse(doc.at(f.key).get<std::string>());
    const auto& a = j.at("private_ad");
    if (!a.is_array() || a.size() != StatsSettings::COUNT_GAME_TYPE)
        throw std::invalid_argument("not a row of six counters");
    StatsSettings::Row row{};
    for (std::size_t i = 0; i < row.size(); ++i) {
        // For example, a moves counter of 12000 lies outside 0 to 9999, so it becomes 9999 and
        // adds one to `fixed`; the other five counters keep their values.
        const std::optional<std::int64_t> value = Frame::StoredInteger(a.at(i), f.min, f.max);
        if (!value) ++fixed;
        row[i] = static_cast<std::int32_t>(value.value_or(f.fallback));
    }
    return row;
}

}  // namespace

// The engine is searched only while no instance is registered, which lets callers find the
// component before its Awake has run. A search that finds nothing is repeated on the next call.
StatsSettings* StatsSettings::Find() {
    if (instance_) return instance_;
    if (Platform::Engine* engine = Platform::Engine::Instance())
        instance_ = engine->FindComponentOfType<StatsSettings>();
    return instance_;
}

// For callers that cannot go on without the component: it throws where Find returns null.
StatsSettings& StatsSettings::Instance() {
    if (StatsSettings* found = Find()) return *found;
    Platform::Log::Error("StatsSetting Not In Hierarchy ");
    throw std::runtime_error("StatsSetting Not In Hierarchy ");
}

void StatsSettings::Awake() {
    // The first instance to register stays; a later one does not displace it.
    if (!instance_) instance_ = this;
}

void StatsSettings::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (instance_ == this) instance_ = nullptr;
}

Platform::Preferences* StatsSettings::Store() const {
    // A store set directly on the component takes precedence over the one of the running
    // application.
    if (prefs) return prefs;
    if (Frame::AppContext::Installed()) return Frame::AppContext::Current().prefs;
    return nullptr;
}

std::string StatsSettings::ToJson() {
    // The values are positional, so their order here has to follow the members of StatsData.
    statsData = StatsData{RowText(moves),
                          RowText(topScore),
                          RowText(mUnDoTime),
                          RowText(mMagicBan),
                          RowText(gamesPlayed),
                          RowText(gamesWon),
                          RowText(winRate),
                          RowText(shortestTime),
                          RowText(currentWinningStreak),
                          RowText(currentLosingStreak),
                          RowText(maxWinningStreak)};
    // ordered_json keeps insertion order, so the members are written in the order of these lines.
    ordered_json j;
    j["movesData"] = statsData.movesData;
    j["topScoreData"] = statsData.topScoreData;
    j["mUnDoTimeData"] = statsData.mUnDoTimeData;
    j["mMagicBanData"] = statsData.mMagicBanData;
    j["gamesPlayedData"] = statsData.gamesPlayedData;
    j["gamesWonData"] = statsData.gamesWonData;
    j["winRateData"] = statsData.winRateData;
    j["shortestTimeData"] = statsData.shortestTimeData;
    j["currentWinningStreakData"] = statsData.currentWinningStreakData;
    j["currentLosingStreakData"] = statsData.currentLosingStreakData;
    j["maxWinningStreakData"] = statsData.maxWinningStreakData;
    return j.dump();
}

void StatsSettings::Save() {
    // Built before the store is looked up, so statsData is brought up to date even when there is
    // nowhere to write.
    const std::string text = ToJson();
    if (Platform::Preferences* store = Store()) store->SetString(kKey, text);
}

// Changes the rows in memory only; statsData and the store keep their old content until Save.
void StatsSettings::Reset() {
    for (const Field& f : kFields)
        (this->*f.row).fill(f.fallback);
}

void StatsSettings::ResetAllStats() {
    Reset();
    Save();
}

void StatsSettings::Load() {
    Platform::Preferences* store = Store();
    // A missing store looks the same as an empty record: both start from reset values.
    const std::string text = store ? store->GetString(kKey) : std::string();
    if (text.empty()) {
        ResetAllStats();
        return;
    }
    // A text that does not parse at all leaves nothing to take; otherwise each row is taken on
    // its own, so one damaged row costs only its own counters.
    const auto doc = ordered_json::parse(text, nullptr, false);
    // With exceptions switched off, a failed parse yields a discarded value, which is not an
    // object. Valid JSON of another kind, such as an array, is turned down by the same test.
    bool unreadable = !doc.is_object();
    int fixed = 0;
    if (unreadable) {
        Platform::Log::Error("StatsGame unreadable, starting from reset values");
        Reset();
    } else {
        for (const Field& f : kFields) {
            Row& row = this->*f.row;
            try {
                // ParseRow builds a separate row and returns it whole, so a throw never leaves
                // this one half old and half new.
                row = ParseRow(doc, f, fixed);
            } catch (const std::exception& e) {
                Platform::Log::Error(
                    "StatsGame unreadable in {}, its counters start from reset values: {}", f.key,
                    e.what());
                row.fill(f.fallback);
                unreadable = true;
            }
        }
        // A game type cannot have more wins than games.
        for (std::size_t i = 0; i < gamesWon.size(); ++i)
            if (gamesWon[i] > gamesPlayed[i]) {
                // Needs both rows in their final state, so it runs after the loop. With 5 games
                // and 7 wins stored, wins become 5; if the games row was unreadable and reset to
                // 0, the wins drop to 0 too.
                gamesWon[i] = gamesPlayed[i];
                ++fixed;
            }
        // Replaced counters alone only give this warning; the notice and the copy set aside below
        // are for unreadable data.
        if (fixed > 0)
            Platform::Log::Warning("StatsGame: {} stored counters outside their range were reset",
                                   fixed);
    }
    if (unreadable) {
        Frame::StoredDataNotices::Add(store, Frame::StoredDataNotices::StatisticsUnreadable());
        // Kept aside for a look; the repaired record replaces it, so the next start does not
        // meet it (nor tell the player) again.
        if (store) store->SetString(std::string(kKey) + ".corrupt", text);
    }
    // A repaired record is written back at once. An intact one needs no write, but ToJson still
    // has to run to fill statsData.
    if (unreadable || fixed > 0)
        Save();
    else
        ToJson();
}

// Some types replace the counter with `value`, others add it, as the cases below show. The ranges
// in kFields are applied by Load, not here.
void StatsSettings::UpdateStats(int position, StatsType statsType, std::int32_t value) {
    // Tested while still signed, since a negative position would turn into a huge index in the
    // cast below.
    if (position < 0 || position >= COUNT_GAME_TYPE) {
        Platform::Log::Error("UpdateStats: no game type {}", position);
        Save();
        return;
    }
    const auto i = static_cast<std::size_t>(position);
    switch (statsType) {
        case StatsType::moves:
            moves[i] = value;
            break;
        case StatsType::topScore:
            topScore[i] = value;
            break;
        case StatsType::unDoTime:
            mUnDoTime[i] = value;
            break;
        case StatsType::magicBan:
            mMagicBan[i] = value;
            break;
        case StatsType::winRate:
            winRate[i] = value;
            break;
        case StatsType::shortestTime:
            shortestTime[i] = value;
            break;
        case StatsType::maxWinningStreak:
            maxWinningStreak[i] = value;
            break;
        // From here on `value` is a change, not a total: a caller ends a streak of 3 by passing
        // -3, and counts one more game by passing 1.
        case StatsType::gamesPlayed:
            gamesPlayed[i] += value;
            break;
        case StatsType::gamesWon:
            gamesWon[i] += value;
            break;
        case StatsType::currentLosingStreak:
            currentLosingStreak[i] += value;
            break;
        case StatsType::currentWinningStreak:
            currentWinningStreak[i] += value;
            Platform::Log::Info("Current Winning");
            break;
        default:
            break;
    }
    // Every call rewrites the full record, also when the type matched no case.
    Save();
}

}  // namespace Shell
