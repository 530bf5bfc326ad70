/*
 * Checks the scoring, stock-pass, statistics and balance rules of ManagerLogic by calling it
 * directly, with no table or cards. The rules read and write shared state: the settings singleton
 * picks the mode, and the player record holds score, time and moves. Win and loss results flow on
 * into the statistics store, which keeps one slot per game type and writes itself to preferences
 * as JSON text. A mode has to be set before the call under test, because the logic looks it up
 * there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "TempDir.h"
#include "economy/GameDataManager.h"
#include "match/ManagerLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/Preferences.h"
#include "settings/GameSettings.h"
#include "settings/StatsSettings.h"

namespace MatchTest {
namespace {

using Shell::StatsType;

enum class Scoring { Standard, Vegas, Cumulative };

// The three modes are separate flags, so each call writes all of them; setting only the new one
// would leave the previous mode switched on as well.
void SetMode(Scoring scoring, bool oneCard) {
    auto& s = Shell::GameSettings::Instance();
    s.isStandardSet = scoring == Scoring::Standard;
    s.isVegasSet = scoring == Scoring::Vegas;
    s.isCumulativeVegasSet = scoring == Scoring::Cumulative;
    s.isOneCardSet = oneCard;
}

// The match logic over a fresh player record and settings, with the statistics store in a
// scene and its preferences in a temporary folder.
class ScoringTest : public ::testing::Test {
protected:
    // Declaration order matters: AddStats, run as the initializer of stats, needs prefs and runner
    // to exist already. Destruction goes the other way, so the store's scene goes before the
    // preferences, and those before their folder.
    PlatformTest::TempDir dir;
    std::unique_ptr<Platform::Preferences> prefs =
        Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    Platform::HeadlessRunner runner;
    Shell::StatsSettings& stats = AddStats();
    ManagerLogic logic;

    Shell::StatsSettings& AddStats() {
        auto& s = runner.engine().CreateObject("Stats").AddComponent<Shell::StatsSettings>();
        // This must be set before the first frame, since the store loads during it.
        s.prefs = prefs.get();
        return s;
    }
    ScoringTest() {
        Shell::GameSettings::Release();
        Economy::GameDataManager::Instance().mPlayerData = std::make_unique<Economy::PlayerData>();
        runner.RunFrames(1);  // the store loads
    }
    // Both objects are reached through singletons and would otherwise leak into the next test.
    // This body runs before the members are destroyed, so the player record is already gone when
    // the scene is torn down.
    ~ScoringTest() override {
        Economy::GameDataManager::Instance().mPlayerData.reset();
        Shell::GameSettings::Release();
    }
    Economy::PlayerData& player() { return *Economy::GameDataManager::Instance().mPlayerData; }
};

TEST_F(ScoringTest, TimeBonusCountsAnElapsedTimeBelowOneSecondAsOneSecond) {
    struct Case {
        float seconds;
        int score;
        int bonus;
    };
    // The bonus is 10000 divided by the seconds with the fraction dropped: 10000 / 7 = 1428.57
    // gives 1428. Times of 0.4 and 0 divide by 1 instead, which also avoids a division by zero.
    for (const Case c : {Case{200, 0, 50}, Case{7, 0, 1428}, Case{9, 40, 1111}, Case{1, 0, 10000},
                         Case{0.4f, 3, 10000}, Case{0, 0, 10000}}) {
        player().mTimer = c.seconds;
        player().mScore = c.score;
        EXPECT_EQ(logic.AddScoreTimeBonus(), c.bonus) << c.seconds << " s";
        EXPECT_EQ(player().mScore, c.score + c.bonus) << c.seconds << " s";
    }
}

TEST_F(ScoringTest, StandardScoringNeverShowsANegativeScoreWhileVegasMay) {
    SetMode(Scoring::Standard, true);
    logic.AddScore(1);
    logic.AddScore(-3);
    EXPECT_EQ(player().mScore, 0);
    SetMode(Scoring::Vegas, true);
    // Starting from 0 this gives -3. Had the standard mode merely hidden a stored 1 - 3 = -2, the
    // result here would be -5.
    logic.AddScore(-3);
    EXPECT_EQ(player().mScore, -3);
}

TEST_F(ScoringTest, StockPassesLeftPerScoringMode) {
    struct Case {
        Scoring scoring;
        int used;
        bool left;
    };
    // Vegas with one card allows a recycle while fewer than two have been used; cumulative Vegas
    // allows none, even at zero.
    for (const Case c : {Case{Scoring::Vegas, 0, true}, Case{Scoring::Vegas, 1, true},
                         Case{Scoring::Vegas, 2, false}, Case{Scoring::Cumulative, 0, false}}) {
        SetMode(c.scoring, true);
        Shell::GameSettings::Instance().countDeckTurn = c.used;
        EXPECT_EQ(logic.HasDeckTurn(), c.left) << static_cast<int>(c.scoring) << " " << c.used;
    }
}

TEST_F(ScoringTest, CumulativeVegasCarriesTheScorePerDrawMode) {
    auto& s = Shell::GameSettings::Instance();
    // Seeding the three-card total first shows that the draw modes keep separate totals: the
    // one-card game below still starts at 0.
    s.scoreComulativeVegasThree = 5;
    SetMode(Scoring::Cumulative, true);
    logic.InitScoring();
    EXPECT_EQ(player().mScore, 0);
    logic.AddScore(17);
    logic.SetStopStatsAndSetting();
    logic.InitScoring();
    EXPECT_EQ(player().mScore, 17);
    SetMode(Scoring::Cumulative, false);
    logic.InitScoring();
    EXPECT_EQ(player().mScore, 5);
    // Plain Vegas keeps nothing.
    SetMode(Scoring::Vegas, true);
    logic.InitScoring();
    EXPECT_EQ(player().mScore, 0);
}

TEST_F(ScoringTest, OnlyTheFirstActivityOfADealCountsAGamePlayed) {
    SetMode(Scoring::Vegas, false);
    logic.InitScoring();
    logic.StartCountGame();
    logic.StartCountGame();
    EXPECT_EQ(stats.gamesPlayed[3], 1);
    // InitScoring marks a new deal and arms the count again; without it the second StartCountGame
    // above added nothing. Index 3 is Vegas with three cards.
    logic.InitScoring();
    logic.StartCountGame();
    EXPECT_EQ(stats.gamesPlayed[3], 2);
    EXPECT_EQ(stats.gamesPlayed[0], 0);
}

TEST_F(ScoringTest, AWinRecordsStreaksAndBestValuesOfItsGameType) {
    SetMode(Scoring::Standard, true);
    // A losing streak is planted so that the first win has something to clear.
    stats.UpdateStats(0, StatsType::currentLosingStreak, 2);
    auto win = [&](int score, float seconds, int moves) {
        player().mScore = score;
        player().mTimer = seconds;
        player().mMoves = moves;
        logic.isGameWin = true;
        logic.SetStatsStreak();
        logic.SetStatsData(player());
    };
    win(120, 95.7f, 140);
    EXPECT_EQ(stats.gamesWon[0], 1);
    EXPECT_EQ(stats.currentWinningStreak[0], 1);
    EXPECT_EQ(stats.currentLosingStreak[0], 0);
    EXPECT_EQ(stats.maxWinningStreak[0], 1);
    EXPECT_EQ(stats.topScore[0], 120);
    // The time is kept in whole seconds, cut and not rounded: 95.7 becomes 95.
    EXPECT_EQ(stats.shortestTime[0], 95);
    EXPECT_EQ(stats.moves[0], 140);
    win(100, 130, 120);  // lower score, slower, fewer moves
    EXPECT_EQ(stats.topScore[0], 120);
    EXPECT_EQ(stats.shortestTime[0], 95);
    EXPECT_EQ(stats.moves[0], 120);
    EXPECT_EQ(stats.maxWinningStreak[0], 2);
    // A loss ends the winning streak of 2 and starts a losing streak at 1, while the maximum keeps
    // its 2.
    logic.isGameWin = false;
    logic.SetStatsStreak();
    EXPECT_EQ(stats.currentWinningStreak[0], 0);
    EXPECT_EQ(stats.currentLosingStreak[0], 1);
    EXPECT_EQ(stats.maxWinningStreak[0], 2);
    for (int t = 1; t < 6; ++t)
        EXPECT_EQ(stats.gamesWon[static_cast<std::size_t>(t)], 0);
}

TEST_F(ScoringTest, GameTypeIndexFollowsScoringThenDrawMode) {
    struct Case {
        Scoring scoring;
        bool oneCard;
        int index;
    };
    // The index is twice the scoring's position plus one for three cards, so cumulative Vegas with
    // three cards is 2 * 2 + 1 = 5.
    for (const Case c : {Case{Scoring::Standard, true, 0}, Case{Scoring::Standard, false, 1},
                         Case{Scoring::Vegas, true, 2}, Case{Scoring::Vegas, false, 3},
                         Case{Scoring::Cumulative, true, 4}, Case{Scoring::Cumulative, false, 5}}) {
        SetMode(c.scoring, c.oneCard);
        EXPECT_EQ(ManagerLogic::GetGameTypeIndex(), c.index);
    }
}

TEST_F(ScoringTest, BalancesAndTokens) {
    player().mCash = 10.0f;
    logic.CostCash(2.5f);
    EXPECT_FLOAT_EQ(player().mCash, 7.5f);
    // The check is inclusive: a balance of 7.5 covers a price of exactly 7.5.
    EXPECT_TRUE(logic.CheckCash(7.5f));
    EXPECT_FALSE(logic.CheckCash(7.6f));
    player().mUnDoTime = 1;
    logic.CostUnDo();
    EXPECT_FALSE(logic.CheckUnDoTime());
    logic.AddGold(3);
    EXPECT_EQ(player().mGetGoldFromCurDay, 3);
    logic.BuyCardBack(9);
    logic.BuyCardBack(9);
    EXPECT_EQ(std::count(player().mCardBack.begin(), player().mCardBack.end(), 9), 1);
}

TEST_F(ScoringTest, StatisticsStoredFormAfterAReset) {
    stats.ResetAllStats();
    // Each statistic is itself JSON text inside a string, hence the escaped quotes below. The
    // ordered parser keeps the stored key order, which the last check relies on; the plain one
    // would sort the keys.
    const auto stored = nlohmann::ordered_json::parse(prefs->GetString("StatsGame"));
    // Fewest moves is a minimum, so it starts high at 9999 for a real count to replace it.
    EXPECT_EQ(stored.at("movesData"), "{\"private_ad\":[9999,9999,9999,9999,9999,9999]}");
    EXPECT_EQ(stored.at("maxWinningStreakData"), "{\"private_ad\":[0,0,0,0,0,0]}");
    EXPECT_EQ(stored.size(), 11u);
    EXPECT_EQ(stored.begin().key(), "movesData");
}

TEST_F(ScoringTest, StatisticsSurviveAReloadAndADamagedTextStartsFromResetValues) {
    stats.UpdateStats(4, StatsType::gamesPlayed, 3);
    stats.UpdateStats(4, StatsType::currentWinningStreak, 2);
    // Only the copy in memory is cleared, so the 3 read back must come from the preferences.
    stats.gamesPlayed.fill(0);
    stats.Load();
    EXPECT_EQ(stats.gamesPlayed[4], 3);
    EXPECT_EQ(stats.currentWinningStreak[4], 2);

    PlatformTest::LogCapture log;
    prefs->SetString("StatsGame", "{\"movesData\":\"oops\"}");
    stats.Load();
    // One bad field discards the whole text: the 3 games played do not survive either.
    EXPECT_EQ(stats.gamesPlayed[4], 0);
    EXPECT_EQ(stats.moves[0], 9999);
    EXPECT_TRUE(log.Contains("StatsGame unreadable"));
}

TEST_F(ScoringTest, AnUnknownCounterKindChangesNothingButIsStillStored) {
    // With the key gone, a stored text afterwards can only have been written by this update.
    prefs->DeleteKey("StatsGame");
    stats.UpdateStats(0, static_cast<StatsType>(11), 5);
    EXPECT_FALSE(prefs->GetString("StatsGame").empty());
    EXPECT_EQ(stats.ToJson(), prefs->GetString("StatsGame"));
}

// A plain TEST is used because the ScoringTest fixture would put a store in the scene.
TEST(StatsSettingsLookup, WithoutTheStoreInTheSceneTheFixedErrorIsRaised) {
    Platform::HeadlessRunner runner;
    PlatformTest::LogCapture log;
    EXPECT_THROW(Shell::StatsSettings::Instance(), std::runtime_error);
    EXPECT_TRUE(log.Contains("StatsSetting Not In Hierarchy "));
}

}  // namespace
}  // namespace MatchTest
