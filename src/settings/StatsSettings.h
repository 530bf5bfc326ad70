#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace Platform {
class Preferences;
}

namespace Shell {

// The kind of a statistics counter.
enum class StatsType : int {
    moves = 0,
    topScore = 1,
    unDoTime = 2,
    magicBan = 3,
    gamesPlayed = 4,
    gamesWon = 5,
    winRate = 6,
    shortestTime = 7,
    currentWinningStreak = 8,
    currentLosingStreak = 9,
    maxWinningStreak = 10,
};

// Play statistics per game type (0..5: standard, Vegas, cumulative Vegas, each draw one then draw
// three), kept under the preference "StatsGame". One component of the stage scene.
class StatsSettings : public Platform::Component {
public:
    static constexpr int COUNT_GAME_TYPE = 6;
    static constexpr const char* kKey = "StatsGame";
    using Row = std::array<std::int32_t, COUNT_GAME_TYPE>;

    // The serialised form: each member the compact JSON {"private_ad":[...]} of one row.
    struct StatsData {
        std::string movesData, topScoreData, mUnDoTimeData, mMagicBanData, gamesPlayedData,
            gamesWonData, winRateData, shortestTimeData, currentWinningStreakData,
            currentLosingStreakData, maxWinningStreakData;
    };

    // The scene's component, looked up on first use and kept. Without one the error
    // "StatsSetting Not In Hierarchy " is logged and std::runtime_error raised.
    static StatsSettings& Instance();
    // The scene's component, or null (nothing logged).
    static StatsSettings* Find();

    Row moves{}, topScore{}, mUnDoTime{}, mMagicBan{}, gamesPlayed{}, gamesWon{}, winRate{},
        shortestTime{}, currentWinningStreak{}, currentLosingStreak{}, maxWinningStreak{};
    StatsData statsData;

    // Where the counters are stored; null takes the running game's store. With neither the
    // counters live in memory only.
    Platform::Preferences* prefs = nullptr;

    // Reads "StatsGame"; absent or empty text starts from the reset values, which are stored at
    // once. A row that does not read, and a counter outside the range play can give it (a
    // negative count, a fraction, a count without room for the next increment, wins above
    // games), takes the reset values, logged; the rest is kept, and the repaired record is
    // stored (not flushed). Text that does not read, in whole or in a row, is kept under
    // "StatsGame.corrupt" and the player is told (Frame::StoredDataNotices).
    void Load();
    // Writes every row into statsData and the whole text under "StatsGame" (not flushed: the
    // next flush of the preferences makes it durable).
    void Save();
    // Every counter 0, every moves entry 9999; saved.
    void ResetAllStats();
    // Sets or adds `value` at game type `position` of the counter `statsType` (see the table in
    // the source), then saves. A position outside 0..5 changes nothing (logged) but still saves;
    // so does an unknown kind.
    void UpdateStats(int position, StatsType statsType, std::int32_t value);
    // The stored text as Save writes it.
    std::string ToJson();

protected:
    void Awake() override;
    void Start() override { Load(); }
    void OnDestroy() override;

private:
    Platform::Preferences* Store() const;
    // Every counter to its reset value, in memory.
    void Reset();
    static StatsSettings* instance_;
};

}  // namespace Shell
