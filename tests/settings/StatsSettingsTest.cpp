// The stored statistics are read back with every counter checked against the range play can
// give it: a damaged or hand-edited text must neither show nonsense nor overflow at the next
// game.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/Preferences.h"
#include "settings/StatsSettings.h"

namespace {

using Shell::StatsSettings;
using Shell::StatsType;

class StatsSettingsTest : public ::testing::Test {
protected:
    PlatformTest::TempDir dir;
    std::unique_ptr<Platform::Preferences> prefs =
        Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    Platform::HeadlessRunner runner{30};
    StatsSettings& stats = Added();

    StatsSettings& Added() {
        StatsSettings& s = runner.engine().CreateObject("Stats").AddComponent<StatsSettings>();
        s.prefs = prefs.get();
        return s;
    }
    // The stored text of a fresh record with the row `member` replaced by `row` (raw JSON).
    std::string WithRow(const std::string& member, const std::string& row) {
        stats.ResetAllStats();
        auto doc = nlohmann::ordered_json::parse(stats.ToJson());
        doc[member] = R"({"private_ad":)" + row + "}";
        return doc.dump();
    }
};

TEST_F(StatsSettingsTest, StoredCountersOutsideTheirRangeTakeTheResetValue) {
    struct Case {
        const char* member;
        const char* row;  // the stored row of the six game types
        StatsSettings::Row StatsSettings::*field;
        StatsSettings::Row expected;
    };
    constexpr std::int32_t kMax = 2147483647 / 2;
    const Case cases[] = {
        // Counts: negative, a fraction, at the type's end (the next game would overflow), a
        // text, null (how a NaN is written), past the 64-bit range.
        {"gamesPlayedData",
         "[-3, 2.5, 2147483647, \"7\", null, 18446744073709551615]",
         &StatsSettings::gamesPlayed,
         {0, 0, 0, 0, 0, 0}},
        {"gamesPlayedData",
         "[0, 1, 1073741823, 40, 1073741824, 9]",
         &StatsSettings::gamesPlayed,
         {0, 1, kMax, 40, 0, 9}},
        {"shortestTimeData",
         "[-1e300, -1, 95, 1e300, 0, 3.0]",
         &StatsSettings::shortestTime,
         {0, 0, 95, 0, 0, 0}},
        {"movesData",
         "[-1, 0, 120, 9999, 10000, 1e9]",
         &StatsSettings::moves,
         {9999, 0, 120, 9999, 9999, 9999}},
        {"winRateData",
         "[-1, 0, 55, 100, 101, 2147483647]",
         &StatsSettings::winRate,
         {0, 0, 55, 100, 0, 0}},
        // A best score may be negative (Vegas), but not beyond the headroom.
        {"topScoreData",
         "[-52, -2147483648, 1034, 2147483647, false, -1073741823]",
         &StatsSettings::topScore,
         {-52, 0, 1034, 0, 0, -kMax}},
        {"currentLosingStreakData",
         "[-2147483648, 3, 0, 1, 2, -1]",
         &StatsSettings::currentLosingStreak,
         {0, 3, 0, 1, 2, 0}},
        // Not a row of six: the row starts over, the others stay.
        {"maxWinningStreakData", "[1, 2, 3]", &StatsSettings::maxWinningStreak, {0, 0, 0, 0, 0, 0}},
        {"mUnDoTimeData", "{\"a\":1}", &StatsSettings::mUnDoTime, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.row);
        prefs->SetString(StatsSettings::kKey, WithRow(c.member, c.row));
        stats.Load();
        EXPECT_EQ(stats.*c.field, c.expected);
        // The other rows are the fresh record's.
        EXPECT_EQ(stats.gamesWon, StatsSettings::Row{});
        if (c.field != &StatsSettings::moves) {
            EXPECT_EQ(stats.moves[0], 9999);
        }
    }
}

TEST_F(StatsSettingsTest, WinsAboveGamesAreCutToTheGamesAndOneBadRowKeepsTheOthers) {
    stats.ResetAllStats();
    auto doc = nlohmann::ordered_json::parse(stats.ToJson());
    doc["gamesPlayedData"] = R"({"private_ad":[4,10,0,7,1,3]})";
    doc["gamesWonData"] = R"({"private_ad":[5,10,2,-1,1,2]})";
    doc["topScoreData"] = "not a row";
    doc["shortestTimeData"] = R"({"private_ad":[80,0,0,0,0,61]})";
    prefs->SetString(StatsSettings::kKey, doc.dump());
    PlatformTest::LogCapture log;
    stats.Load();
    EXPECT_EQ(stats.gamesPlayed, (StatsSettings::Row{4, 10, 0, 7, 1, 3}));
    EXPECT_EQ(stats.gamesWon, (StatsSettings::Row{4, 10, 0, 0, 1, 2}));
    EXPECT_EQ(stats.topScore, StatsSettings::Row{});
    EXPECT_EQ(stats.shortestTime, (StatsSettings::Row{80, 0, 0, 0, 0, 61}));
    EXPECT_TRUE(log.Contains("StatsGame unreadable in topScoreData"));
}

TEST_F(StatsSettingsTest, ACountReadAtTheTopOfItsRangeStillTakesTheNextGame) {
    prefs->SetString(StatsSettings::kKey, WithRow("gamesPlayedData", "[2147483647,0,0,0,0,0]"));
    stats.Load();
    stats.UpdateStats(0, StatsType::gamesPlayed, 1);
    EXPECT_EQ(stats.gamesPlayed[0], 1);
    prefs->SetString(StatsSettings::kKey, WithRow("gamesPlayedData", "[1073741823,0,0,0,0,0]"));
    stats.Load();
    stats.UpdateStats(0, StatsType::gamesPlayed, 1);
    EXPECT_EQ(stats.gamesPlayed[0], 1073741824);
}

}  // namespace
