#include "shell/StatsSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "frame/core/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace Shell {

StatsSettings* StatsSettings::instance_ = nullptr;

namespace {

using ordered_json = nlohmann::ordered_json;

std::string RowText(const StatsSettings::Row& row) {
    ordered_json j;
    j["private_ad"] = row;
    return j.dump();
}

// Throws nlohmann's exceptions on text that is not a row of six integers.
StatsSettings::Row ParseRow(const std::string& text) {
    const auto j = ordered_json::parse(text);
    const auto& a = j.at("private_ad");
    if (!a.is_array() || a.size() != StatsSettings::COUNT_GAME_TYPE)
        throw std::invalid_argument("not a row of six counters");
    StatsSettings::Row row{};
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = a.at(i).get<std::int32_t>();
    return row;
}

}  // namespace

StatsSettings* StatsSettings::Find() {
    if (instance_) return instance_;
    if (Platform::Engine* engine = Platform::Engine::Instance())
        instance_ = engine->FindComponentOfType<StatsSettings>();
    return instance_;
}

StatsSettings& StatsSettings::Instance() {
    if (StatsSettings* found = Find()) return *found;
    Platform::Log::Error("StatsSetting Not In Hierarchy ");
    throw std::runtime_error("StatsSetting Not In Hierarchy ");
}

void StatsSettings::Awake() {
    if (!instance_) instance_ = this;
}

void StatsSettings::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

Platform::Preferences* StatsSettings::Store() const {
    if (prefs) return prefs;
    if (Frame::AppContext::Installed()) return Frame::AppContext::Current().prefs;
    return nullptr;
}

std::string StatsSettings::ToJson() {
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
    const std::string text = ToJson();
    if (Platform::Preferences* store = Store()) store->SetString(kKey, text);
}

void StatsSettings::ResetAllStats() {
    for (Row* row : {&moves, &topScore, &mUnDoTime, &mMagicBan, &gamesPlayed, &gamesWon, &winRate,
                     &shortestTime, &currentWinningStreak, &currentLosingStreak, &maxWinningStreak})
        row->fill(0);
    moves.fill(9999);
    Save();
}

void StatsSettings::Load() {
    Platform::Preferences* store = Store();
    const std::string text = store ? store->GetString(kKey) : std::string();
    if (text.empty()) {
        ResetAllStats();
        return;
    }
    try {
        const auto j = ordered_json::parse(text);
        // Parse everything before taking any of it, so a damaged text changes nothing.
        const Row m = ParseRow(j.at("movesData").get<std::string>());
        const Row ts = ParseRow(j.at("topScoreData").get<std::string>());
        const Row u = ParseRow(j.at("mUnDoTimeData").get<std::string>());
        const Row mb = ParseRow(j.at("mMagicBanData").get<std::string>());
        const Row gp = ParseRow(j.at("gamesPlayedData").get<std::string>());
        const Row gw = ParseRow(j.at("gamesWonData").get<std::string>());
        const Row wr = ParseRow(j.at("winRateData").get<std::string>());
        const Row st = ParseRow(j.at("shortestTimeData").get<std::string>());
        const Row cw = ParseRow(j.at("currentWinningStreakData").get<std::string>());
        const Row cl = ParseRow(j.at("currentLosingStreakData").get<std::string>());
        const Row mw = ParseRow(j.at("maxWinningStreakData").get<std::string>());
        moves = m, topScore = ts, mUnDoTime = u, mMagicBan = mb, gamesPlayed = gp;
        gamesWon = gw, winRate = wr, shortestTime = st, currentWinningStreak = cw;
        currentLosingStreak = cl, maxWinningStreak = mw;
        ToJson();
    } catch (const std::exception& e) {
        // The unreadable text stays in the store until the next Save replaces it.
        Platform::Log::Error("StatsGame unreadable, starting from reset values: {}", e.what());
        for (Row* row :
             {&moves, &topScore, &mUnDoTime, &mMagicBan, &gamesPlayed, &gamesWon, &winRate,
              &shortestTime, &currentWinningStreak, &currentLosingStreak, &maxWinningStreak})
            row->fill(0);
        moves.fill(9999);
    }
}

void StatsSettings::UpdateStats(int position, StatsType statsType, std::int32_t value) {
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
    Save();
}

}  // namespace Shell
