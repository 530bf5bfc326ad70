/*
 * Checks the statistics screen and the day-by-day play history over a preferences store in a
 * temporary folder. The screen tests write figures through StatsSettings, month results through
 * CalendarIOManager and played days through StatsHistory, then call Shown and compare both the
 * stored values and the label texts. The history tests need no screen: they add days or write the
 * stored list by hand, and read it back with LastDays. Dates are passed in throughout, so no
 * result depends on the day the tests run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "CalendarFixture.h"
#include "TempDir.h"
#include "calendar/CalendarIOManager.h"
#include "calendar/StatsScreen.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UiFactory.h"
#include "settings/GameSettings.h"
#include "settings/StatsHistory.h"
#include "settings/StatsSettings.h"

namespace {

using CalendarTest::Date;
using Shell::StatsHistory;
using Shell::StatsType;

// Builds a stats screen with all its labels by hand. The order of the members matters, since each
// is initialized from those above it: prefs needs dir, stats needs root and prefs, and the labels
// need root. Destruction runs the other way, so the store is closed before its folder goes.
class StatsScreenTest : public ::testing::Test {
protected:
    PlatformTest::TempDir dir;
    std::unique_ptr<Platform::Preferences> prefs =
        Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    Platform::HeadlessRunner runner{30};
    Platform::GameObject& root = runner.engine().CreateObject("Stats");
    Shell::StatsSettings& stats = Prepared(root.AddComponent<Shell::StatsSettings>());
    StatsScreen& screen = root.AddComponent<StatsScreen>();
    // The same groups the screen holds by handle, kept as plain pointers so that tests can read
    // their labels.
    StatsGroup* groups[StatsScreen::COUNT_GAME_TYPE] = {};
    Platform::UI::Text& crowns = Label("Crowns");
    Platform::UI::Text& trophies = Label("Trophies");

    StatsScreenTest() {
        for (int i = 0; i < StatsScreen::COUNT_GAME_TYPE; ++i) {
            Platform::GameObject& o =
                Platform::UI::CreateRect(root, "Group " + std::to_string(i)).gameObject();
            StatsGroup& g = o.AddComponent<StatsGroup>();
            // Each figure gets a label of its own; with a shared one, the figure written last
            // would hide the others.
            Platform::Handle<Platform::UI::Text>* texts[] = {&g.HighScores,
                                                             &g.GamesPlayed,
                                                             &g.GamesWon,
                                                             &g.WinRate,
                                                             &g.ShortestTime,
                                                             &g.currentWinning,
                                                             &g.currentLosingStreak,
                                                             &g.maxWinningStreak};
            for (auto* t : texts)
                *t = Platform::Handle<Platform::UI::Text>(&Label("Text"));
            screen.statsGroups[static_cast<std::size_t>(i)] = Platform::Handle<StatsGroup>(&g);
            groups[i] = &g;
        }
        screen.textCrowns = Platform::Handle<Platform::UI::Text>(&crowns);
        screen.textTropy = Platform::Handle<Platform::UI::Text>(&trophies);
        screen.stats = &stats;
        screen.prefs = prefs.get();
        // Today and the start year bound the months whose results are summed, here from 2019 up to
        // March 2020.
        screen.today = Date(2020, 3, 15);
        Shell::GameSettings::Instance().startYear = 2019;
    }
    // GameSettings is shared by the whole process, so it is released here to keep the start year
    // set above from reaching the next test.
    ~StatsScreenTest() override { Shell::GameSettings::Release(); }

    // Gives the component its store before Load reads from it, and returns the same object so that
    // the call can stand in a member's initializer.
    Shell::StatsSettings& Prepared(Shell::StatsSettings& s) {
        s.prefs = prefs.get();
        s.Load();
        return s;
    }
    Platform::UI::Text& Label(const std::string& name) {
        return Platform::UI::CreateRect(root, name).gameObject().AddComponent<Platform::UI::Text>();
    }
    // Fills the first `days` days of a month with `value` and leaves the rest at zero. The index
    // is not checked, so `days` must fit in a Ranking.
    void WinDays(int month, int year, int days, int value = 1) {
        CalendarIOManager::Ranking r{};
        for (int d = 0; d < days; ++d)
            r[static_cast<std::size_t>(d)] = value;
        CalendarIOManager(prefs.get(), nullptr).SaveMonthRanking(month, year, r);
    }
};

// The rate is won * 100 / played without rounding: 2 of 3 gives 66. With nothing played, or more
// won than played, the stored rate stays, as 50 and 40 do here. One game played and none won is a
// real rate, so the stored 9 becomes 0.
TEST_F(StatsScreenTest, WinRatesTruncateAndTypesWithoutARateKeepTheirs) {
    struct Case {
        int played, won, stored, rate;
    } const cases[] = {
        {3, 2, 0, 66}, {3, 1, 0, 33}, {0, 0, 50, 50}, {2, 3, 40, 40}, {7, 7, 0, 100}, {1, 0, 9, 0},
    };
    for (int i = 0; i < 6; ++i) {
        stats.UpdateStats(i, StatsType::gamesPlayed, cases[i].played);
        stats.UpdateStats(i, StatsType::gamesWon, cases[i].won);
        stats.UpdateStats(i, StatsType::winRate, cases[i].stored);
    }
    screen.Shown();
    for (int i = 0; i < 6; ++i) {
        // The new rate must reach the settings as well as the label.
        EXPECT_EQ(stats.winRate[static_cast<std::size_t>(i)], cases[i].rate) << i;
        EXPECT_EQ(groups[i]->WinRate->text, std::to_string(cases[i].rate) + "%") << i;
    }
    EXPECT_EQ(groups[0]->GamesPlayed->text, "3");
    EXPECT_EQ(groups[0]->GamesWon->text, "2");
}

TEST_F(StatsScreenTest, CrownsCountWonDaysAndTrophiesMonthsOfTenOrMore) {
    WinDays(10, 2019, 10);    // a trophy in an earlier year
    WinDays(12, 2019, 9);     // nine: no trophy
    WinDays(2, 2020, 12, 2);  // results of 2 count for nothing here
    WinDays(3, 2020, 10);
    WinDays(4, 2020, 10);  // after today's month: not counted
    screen.Shown();
    // 10 + 9 + 10 won days. The twelve results of 2 would make it 41, and April would make it 39.
    EXPECT_EQ(screen.crowns, 29);
    EXPECT_EQ(screen.tropy, 2);
    EXPECT_EQ(crowns.text, "29");
    EXPECT_EQ(trophies.text, "2");
}

TEST_F(StatsScreenTest, AResetClearsEveryFigureAndTheChart) {
    stats.UpdateStats(2, StatsType::topScore, 640);
    // In seconds: 3725 = 3600 + 2 * 60 + 5, shown as 1h:02:05.
    stats.UpdateStats(2, StatsType::shortestTime, 3725);
    stats.UpdateStats(2, StatsType::maxWinningStreak, 4);
    StatsHistory::AddPlayed(*prefs, Date(2020, 3, 15));
    screen.Shown();
    EXPECT_EQ(groups[2]->HighScores->text, "640");
    EXPECT_EQ(groups[2]->ShortestTime->text, "1h:02:05");
    EXPECT_EQ(groups[2]->maxWinningStreak->text, "4");
    screen.OnOK();
    // The labels must change at once, without another call of Shown, and in every group, not just
    // the one that had figures.
    for (StatsGroup* g : groups) {
        EXPECT_EQ(g->HighScores->text, "0");
        EXPECT_EQ(g->GamesPlayed->text, "0");
        EXPECT_EQ(g->WinRate->text, "0%");
        EXPECT_EQ(g->ShortestTime->text, "00:00");
        EXPECT_EQ(g->currentWinning->text, "0");
        EXPECT_EQ(g->currentLosingStreak->text, "0");
        EXPECT_EQ(g->maxWinningStreak->text, "0");
    }
    // Unlike the figures above, moves goes back to 9999 and not to zero.
    EXPECT_EQ(stats.moves[2], 9999);
    EXPECT_FALSE(prefs->HasKey(StatsHistory::kKey));
}

TEST(StatsHistoryTest, TheChartKeepsThirtyDaysEndingToday) {
    PlatformTest::TempDir dir;
    auto prefs = Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    StatsHistory::AddPlayed(*prefs, Date(2020, 1, 20));  // 42 days before: dropped
    for (int k = 0; k < 3; ++k)
        StatsHistory::AddPlayed(*prefs, Date(2020, 2, 14));
    StatsHistory::AddWon(*prefs, Date(2020, 2, 14));
    StatsHistory::AddPlayed(*prefs, Date(2020, 3, 1));
    StatsHistory::AddWon(*prefs, Date(2020, 3, 2));
    const auto days = StatsHistory::LastDays(*prefs, Date(2020, 3, 2));
    // An ASSERT, because the fixed indexes below would read past a shorter list. Index 0 is 2
    // February, so 14 February is 12, 1 March is 28 and 2 March is 29.
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front().month, 2);
    EXPECT_EQ(days.front().day, 2);  // 2020 is a leap year: 2 February to 2 March
    EXPECT_EQ(days[12].day, 14);
    EXPECT_EQ(days[12].played, 3);
    EXPECT_EQ(days[12].won, 1);
    EXPECT_EQ(days[28].played, 1);
    EXPECT_EQ(days.back().won, 1);
    int played = 0;
    for (const auto& d : days)
        played += d.played;
    // Three on 14 February and one on 1 March. The win on 2 March adds no played game, since
    // AddWon counts wins alone.
    EXPECT_EQ(played, 4);
    // The old day must be gone from the stored text too, not just left out of the thirty days
    // returned.
    EXPECT_EQ(prefs->GetString(StatsHistory::kKey).find("2020-01-20"), std::string::npos);

    // A text that cannot be parsed reads as thirty empty days, and the next game added starts a
    // usable list again.
    prefs->SetString(StatsHistory::kKey, "{not a list");
    for (const auto& d : StatsHistory::LastDays(*prefs, Date(2020, 3, 2)))
        EXPECT_EQ(d.played + d.won, 0);
    StatsHistory::AddPlayed(*prefs, Date(2020, 3, 2));
    EXPECT_EQ(StatsHistory::LastDays(*prefs, Date(2020, 3, 2)).back().played, 1);
}

TEST(StatsHistoryTest, StoredDaysOutOfRangeAreDroppedAndTheOthersKept) {
    PlatformTest::TempDir dir;
    auto prefs = Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    // One bad count discards the whole day: with -3 played, the valid 1 won is not shown either.
    struct Case {
        const char* stored;  // one day of the stored list
        int played, won;     // what 2 March 2020 shows
    };
    const Case cases[] = {
        {R"(["2020-03-02",3,1])", 3, 1},
        {R"(["2020-03-02",-3,1])", 0, 0},
        {R"(["2020-03-02",2147483647,0])", 0, 0},
        {R"(["2020-03-02",1e300,0])", 0, 0},
        {R"(["2020-03-02",2,null])", 0, 0},
        {R"(["2020-03-02",18446744073709551615,1])", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Puts the case after a good day, as in [["2020-03-01",4,2],["2020-03-02",3,1]].
        prefs->SetString(StatsHistory::kKey,
                         std::string(R"([["2020-03-01",4,2],)") + c.stored + "]");
        const auto days = StatsHistory::LastDays(*prefs, Date(2020, 3, 2));
        EXPECT_EQ(days.back().played, c.played);
        EXPECT_EQ(days.back().won, c.won);
        EXPECT_EQ(days[28].played, 4) << "a good day beside it is kept";
    }
    // A date of no calendar is no day: it must not land on a real one.
    prefs->SetString(StatsHistory::kKey, R"([["2020-02-31",5,5],["2020-00-62",6,6]])");
    // Counted on from 1 February, 31 February 2020 would be 2 March, the last day of this window.
    for (const auto& d : StatsHistory::LastDays(*prefs, Date(2020, 3, 2)))
        EXPECT_EQ(d.played, 0) << d.month << "-" << d.day;
}

TEST(StatsHistoryTest, DayNumbersGoBothWays) {
    // Day 0 is 1 January 1970, so -1 tries a date before it, and 59 is 1 March 1970, just past the
    // end of a February without a leap day.
    for (long n : {-1L, 0L, 59L, 18322L, 20812L}) {
        const auto d = StatsHistory::FromDayNumber(n);
        EXPECT_EQ(StatsHistory::DayNumber(d.year, d.month, d.day), n);
    }
    EXPECT_EQ(StatsHistory::DayNumber(1970, 1, 1), 0);
    // 29 February lies between them; in a common year the difference would be 1.
    EXPECT_EQ(StatsHistory::DayNumber(2020, 3, 1) - StatsHistory::DayNumber(2020, 2, 28), 2);
}

// A stored day past an int's reach overflowed: a full count on the next deal, and a month of
// 2^31 - 1 in the day arithmetic; a count of 2^32 + 1 wrapped into 1 and 1e300 was an undefined
// conversion. A count without room for the next deals, or a day that cannot be read, is passed
// over.
TEST(StatsHistoryTest, AStoredDayBeyondTheCountsOrTheCalendarNeitherOverflowsNorIsTaken) {
    const struct {
        const char* stored;
        // A day that is kept goes from 7 to 8 played with its 5 wins. One passed over starts from
        // nothing, so it shows 1 and 0.
        int played, won;  // today's after one more deal played
    } cases[] = {
        {R"([["2020-03-02",7,5]])", 8, 5},
        {R"([["2020-03-02",2147483647,5]])", 1, 0},
        {R"([["2020-2147483647-02",7,5],["2020-03-02",2,1]])", 3, 1},
        {R"([["2147483647-03-02",7,5]])", 1, 0},
        {R"([["2020-03-02",4294967297,5]])", 1, 0},
        {R"([["2020-03-02",7,1e300]])", 1, 0},
        {R"([["2020-03-02",-2147483649,5]])", 1, 0},
        // The largest count the chart reads back stays there: written one higher, the whole day
        // was thrown away at the next read.
        {R"([["2020-03-02",1073741823,5]])", 1073741823, 5},
        {R"([["2020-03-02",1073741822,5]])", 1073741823, 5},
    };
    PlatformTest::TempDir dir;
    auto prefs = Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Replaces the whole list, so no case sees the games of the one before.
        prefs->SetString(StatsHistory::kKey, c.stored);
        StatsHistory::AddPlayed(*prefs, Date(2020, 3, 2));
        const auto today = StatsHistory::LastDays(*prefs, Date(2020, 3, 2)).back();
        EXPECT_EQ(today.played, c.played);
        EXPECT_EQ(today.won, c.won);
    }
}

}  // namespace
