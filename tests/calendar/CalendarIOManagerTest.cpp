/*
 * Checks how the calendar keeps day results and daily deals: the form of the storage keys, date
 * arithmetic, medal thresholds, the run of months that makes up the tournament, and the choice of
 * a day's deal. Keys and dates are tested through static functions alone, while the rest uses a
 * real store in a temporary folder and the shipped deal files. Tests often write through the
 * manager and read the raw key, or the other way round, so a change of key form fails here before
 * it loses players' stored results. The draw mode and deal file names come from the shared
 * GameSettings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "calendar/CalendarIOManager.h"
#include "calendar/SolutionAsset.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "settings/GameSettings.h"

namespace {

using Medal = CalendarIOManager::Medal;

class CalendarIOManagerTest : public ::testing::Test {
protected:
    PlatformTest::TempDir dir;
    std::unique_ptr<Platform::Preferences> prefs =
        Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    Platform::Resources resources{SOLITAIRE_ASSETS_DIR};
    // Gets plain pointers, so it is declared after the store and the resources and goes before
    // them.
    CalendarIOManager io{prefs.get(), &resources};

    // Some tests switch the draw mode or the deal file name, which must not carry over.
    ~CalendarIOManagerTest() override { Shell::GameSettings::Release(); }

    // Marks the first `wonDays` days as won and the others as 0. With 0 wins the month is still
    // written and so counts as having results.
    void StoreMonth(int month, int year, int wonDays) {
        CalendarIOManager::Ranking r{};
        for (int d = 0; d < wonDays; ++d)
            r[static_cast<std::size_t>(d)] = 1;
        io.SaveMonthRanking(month, year, r);
    }
    // Whether `pair` is one of the pairs of the deal file at `path`.
    bool InFile(const std::string& path, const CalendarIOManager::Pair& pair) {
        // A file that cannot be loaded is read as empty text, which makes the caller's check fail
        // instead of crashing the test.
        SolutionAsset asset(resources.LoadText(path).value_or(""));
        // Both halves must match, so a deck stored with another deal's solution is not accepted.
        for (int k = 0; k < asset.Count(); ++k)
            if (asset.At(k) == pair) return true;
        return false;
    }
};

// A result key holds the day's index from 0, the month and the year, while a deal key holds the
// day itself. For 10 March the index is 9, giving "9" + "03" + "2020"; for 9 March it is 8, giving
// "08" + "03" + "2020". The result key of 10 September and the deal key of 9 September both begin
// "992020", and only the D suffix keeps them apart.
TEST(CalendarKeys, NineIsWrittenAloneAndSmallerPartsGetALeadingZero) {
    struct Case {
        int day, month, year;
        const char* result;
        const char* deal;
    } const cases[] = {
        {1, 3, 2020, "00032020", "01032020D1"},   {9, 3, 2020, "08032020", "9032020D1"},
        {10, 3, 2020, "9032020", "10032020D1"},   {31, 3, 2020, "30032020", "31032020D1"},
        {10, 9, 2020, "992020", "1092020D1"},     {9, 9, 2020, "0892020", "992020D1"},
        {11, 10, 2020, "10102020", "11102020D1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarIOManager::ResultKey(c.day, c.month, c.year), c.result)
            << c.day << "/" << c.month;
        EXPECT_EQ(CalendarIOManager::DealKey(c.day, c.month, c.year, 1), c.deal)
            << c.day << "/" << c.month;
    }
    EXPECT_EQ(CalendarIOManager::DealKey(9, 9, 2020, 2), "992020D2");
}

TEST(CalendarDates, MonthLengthsAndWeekdaysFromMonday) {
    EXPECT_EQ(CalendarIOManager::DaysInMonth(2, 2020), 29);
    // A century year is a leap year only when 400 divides it, so 2100 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(CalendarIOManager::DaysInMonth(2, 2100), 28);
    EXPECT_EQ(CalendarIOManager::DaysInMonth(2, 2000), 29);
    EXPECT_EQ(CalendarIOManager::DaysInMonth(9, 2020), 30);
    EXPECT_EQ(CalendarIOManager::WeekdayFromMonday(1, 3, 2020), 6);  // a Sunday
    EXPECT_EQ(CalendarIOManager::WeekdayFromMonday(1, 6, 2020), 0);  // a Monday
    EXPECT_EQ(CalendarIOManager::WeekdayFromMonday(1, 1, 2021), 4);  // a Friday
    EXPECT_EQ(CalendarIOManager::WeekdayFromMonday(25, 12, 2026), 4);
    // A day the month does not have still compares.
    EXPECT_LT(CalendarIOManager::CompareDates(31, 2, 2020, 1, 3, 2020), 0);
    EXPECT_GT(CalendarIOManager::CompareDates(32, 3, 2020, 31, 3, 2020), 0);
}

TEST_F(CalendarIOManagerTest, MedalsFollowTheThresholds) {
    // The shipped thresholds: 5, 15 and 25 won days.
    struct Case {
        int earn;
        Medal medal;
        // The won days still missing for the next medal: 14 needs 15 - 14 = 1. From gold on it is
        // 0, and the -1 of a month without results gives 5 + 1 = 6.
        int toNext;
    } cases[] = {
        {0, Medal::None, 5},    {4, Medal::None, 1},     {5, Medal::Bronze, 10},
        {14, Medal::Bronze, 1}, {15, Medal::Silver, 10}, {24, Medal::Silver, 1},
        {25, Medal::Gold, 0},   {31, Medal::Gold, 0},    {-1, Medal::None, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(io.MedalType(c.earn, 1), c.medal) << c.earn;
        EXPECT_EQ(io.MedalToNextType(c.earn, 1), c.toNext) << c.earn;
    }
    // The second argument multiplies the thresholds. For 2 they are 10, 30 and 50, so 10 just
    // earns bronze and silver is 30 - 10 = 20 away.
    EXPECT_EQ(io.MedalType(10, 2), Medal::Bronze);
    EXPECT_EQ(io.MedalToNextType(10, 2), 20);
}

TEST_F(CalendarIOManagerTest, AMonthHasResultsFromItsFirstDayKeyAndAbsentDaysReadZero) {
    EXPECT_FALSE(io.HasMonthRanking(2, 2020));
    // Writes day 3 alone, with the first day's key left absent.
    prefs->SetInt(CalendarIOManager::ResultKey(3, 2, 2020), 1);
    EXPECT_FALSE(io.HasMonthRanking(2, 2020)) << "only the first day's key counts";
    const auto r = io.LoadMonthRanking(2, 2020);
    // The ranking is indexed from 0, so day 3 is element 2, and the absent days add nothing to the
    // count.
    EXPECT_EQ(r[2], 1);
    EXPECT_EQ(CalendarIOManager::CountMedals(r), 1);
    // Storing a month with no wins overwrites day 3 with 0 but also writes the first day's key,
    // which is what HasMonthRanking looks for.
    StoreMonth(2, 2020, 0);
    EXPECT_TRUE(io.HasMonthRanking(2, 2020));
    // February 2020 has 29 days: the 30th key is not written.
    EXPECT_TRUE(prefs->HasKey(CalendarIOManager::ResultKey(29, 2, 2020)));
    EXPECT_FALSE(prefs->HasKey(CalendarIOManager::ResultKey(30, 2, 2020)));
}

TEST_F(CalendarIOManagerTest, TheTournamentIsTheFirstUnbrokenRunOfMonths) {
    StoreMonth(11, 2019, 12);
    StoreMonth(12, 2019, 3);
    StoreMonth(2, 2020, 30);  // after January, which was never shown
    // The scan passes the empty months before November, takes November and December, and ends at
    // the gap in January. February is left out although it has results.
    const auto list = io.InitTournament(3, 2020);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Month(), 11);
    EXPECT_EQ(list[0].Year(), 2019);
    EXPECT_EQ(list[0].Earn(), 12);
    // The total is the number of days in the month, 30 for November, whatever was won.
    EXPECT_EQ(list[0].Total(), 30);
    EXPECT_EQ(list[0].Medal(), Medal::Bronze);
    EXPECT_EQ(list[1].Month(), 12);
    EXPECT_EQ(list[1].Medal(), Medal::None);

    // A month outside the list gets a placeholder with -1 for earned and total, even though its
    // results are in the store. Code that sums months must not add these.
    const CalendarInfoData feb = io.GetMonthRankingData(2, 2020, list);
    EXPECT_EQ(feb.Earn(), -1);
    EXPECT_EQ(feb.Total(), -1);
    EXPECT_EQ(feb.Medal(), Medal::None);
    EXPECT_EQ(feb.NeedToNext(), 6);
    const CalendarInfoData nov = io.GetMonthRankingData(11, 2019, list);
    EXPECT_EQ(nov.Earn(), 12);
    // 15 days for silver less the 12 won.
    EXPECT_EQ(nov.NeedToNext(), 3);
}

TEST_F(CalendarIOManagerTest, RegressionTournamentScanEndsWhenNoMonthUpToTodayHasResults) {
    // A device date before the game's first month, and a store with nothing in it at all.
    EXPECT_TRUE(io.InitTournament(9, 2019).empty());
    EXPECT_TRUE(io.InitTournament(3, 2020).empty());
    StoreMonth(5, 2020, 1);
    EXPECT_TRUE(io.InitTournament(3, 2020).empty()) << "a later month is not searched for";
    // The same stored month is found as soon as today reaches it.
    EXPECT_EQ(io.InitTournament(5, 2020).size(), 1u);
}

TEST_F(CalendarIOManagerTest, TheFirstPickStoresADealOfTheDrawModeAndLaterPicksReturnIt) {
    auto& s = Shell::GameSettings::Instance();
    s.isOneCardSet = true;
    const auto first = io.GetDayChallenge(10, 9, 2020);
    ASSERT_FALSE(first[0].empty());
    // The pair must come from the file of the draw mode that is set at the moment of the first
    // pick.
    EXPECT_TRUE(InFile(s.textAssetOneCard, first));
    EXPECT_EQ(prefs->GetString("1092020D1"), first[0]);
    EXPECT_EQ(prefs->GetString("1092020D2"), first[1]);

    EXPECT_TRUE(io.IsDayDeal(10, 9, 2020, first[0]));
    // Only the deck half identifies the day's deal. The solution half does not match, nor does a
    // day with nothing stored, not even against empty text.
    EXPECT_FALSE(io.IsDayDeal(10, 9, 2020, first[1]));
    EXPECT_FALSE(io.IsDayDeal(11, 9, 2020, first[0]));
    EXPECT_FALSE(io.IsDayDeal(11, 9, 2020, ""));

    // Changing the draw mode affects only days that have no deal yet.
    s.isOneCardSet = false;
    EXPECT_EQ(io.GetDayChallenge(10, 9, 2020), first) << "the day keeps its deal";
    // The stored pair is returned before any file is needed, so null resources do no harm here.
    EXPECT_EQ(CalendarIOManager(prefs.get(), nullptr).GetDayChallenge(10, 9, 2020), first)
        << "a stored deal needs no deal file";
    const auto other = io.GetDayChallenge(9, 9, 2020);
    EXPECT_TRUE(InFile(s.textAssetThreeCards, other));
    EXPECT_EQ(prefs->GetString("992020D1"), other[0]);
}

TEST_F(CalendarIOManagerTest, WithoutADealFileTheDayStoresNothing) {
    Shell::GameSettings::Instance().textAssetOneCard = "deals/Missing";
    // The empty pair tells the caller there is no deal. As no key is written, the day is not tied
    // to an empty deal and can still get one later.
    EXPECT_EQ(io.GetDayChallenge(3, 3, 2020), (CalendarIOManager::Pair{"", ""}));
    EXPECT_FALSE(prefs->HasKey(CalendarIOManager::DealKey(3, 3, 2020, 1)));
}

TEST_F(CalendarIOManagerTest, RegressionMedalMarkUsesTheCalendarKeyParts) {
    // Day 5 of March: index 4 and month 3 are both below 9, where plain decimal parts ("432020")
    // would miss the calendar's key ("04032020").
    EXPECT_TRUE(io.RecordDayWin(5, 3, 2020, 1));
    EXPECT_EQ(prefs->GetInt("04032020"), 1);
    // Guards against building the key from plain numbers, which would put the win where the
    // calendar never reads it.
    EXPECT_FALSE(prefs->HasKey("432020"));
    EXPECT_EQ(io.LoadMonthRanking(3, 2020)[4], 1);
    // The whole month is written, so showing it keeps the win rather than writing zeros.
    EXPECT_TRUE(io.HasMonthRanking(3, 2020));

    // A value other than 1 shows that an existing result is kept as it is and not replaced by the
    // new one.
    prefs->SetInt(CalendarIOManager::ResultKey(6, 3, 2020), 2);
    EXPECT_FALSE(io.RecordDayWin(6, 3, 2020, 1)) << "a day already won keeps its value";
    EXPECT_EQ(io.LoadMonthRanking(3, 2020)[5], 2);
    // A date of zeros means the game played was no daily challenge, and the false result tells the
    // caller that no mark was made.
    EXPECT_FALSE(io.RecordDayWin(0, 0, 0, 1)) << "no challenge date, nothing written";
}

}  // namespace
