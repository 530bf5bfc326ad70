/*
 * Drives the calendar window through a fixture: a test sets the date, the settings and the stored
 * month results, calls Open, and then reads cells, labels and settings back. The order matters, as
 * Open is the step that turns the stored results into the cells, the progress text and the chosen
 * day. Later steps click months and days or edit the player's name, and check what reaches the
 * shared settings and the preferences. Two tests at the end do without the fixture and cover the
 * choice of layout by screen size and a view collection that has no views.
 */
#include <gtest/gtest.h>

#include "CalendarFixture.h"
#include "calendar/CalendarIOManager.h"
#include "calendar/SmartOrientationCalendar.h"
#include "calendar/ViewCollection.h"

namespace {

using CalendarTest::CalendarFixture;

class CalendarScreenTest : public CalendarFixture {
protected:
    // Writes a month's results straight to the preferences, where index 0 of the ranking is the
    // 1st. Call it before Open, so that the window finds them.
    void StoreMonth(int month, int year, const CalendarIOManager::Ranking& r) {
        CalendarIOManager(prefs.get(), nullptr).SaveMonthRanking(month, year, r);
    }
};

TEST_F(CalendarScreenTest, AMonthStartingOnSundayBeginsInCellSixAndUsesTheSixthRow) {
    SetToday(2020, 3, 15);  // 1 March 2020 is a Sunday
    Open();
    // A Sunday in cell 6 means that weeks start on Monday. Day d sits in cell shift + d - 1, so
    // the 31st is in cell 6 + 30 = 36, and 36 / 7 = 5 is the sixth row counted from zero.
    EXPECT_EQ(screen.cellBaseShift, 6);
    EXPECT_FALSE(Shown(5));
    EXPECT_TRUE(Shown(6));
    EXPECT_EQ(view.CellViewGetDate(6), 1);
    EXPECT_EQ(view.CellViewGetDate(36), 31);
    EXPECT_TRUE(Shown(36));
    EXPECT_FALSE(Shown(37));
    EXPECT_EQ(header.text, "MARCH 2020");
}

TEST_F(CalendarScreenTest, PlayableDaysRunFromTheFirstDayToTodayAndTheLastUnplayedIsChosen) {
    // Playable days are now the 4th to the 15th, and the checks below test both ends from inside
    // and outside.
    Settings().startDay = 4, Settings().startMonth = 3, Settings().startYear = 2020;
    CalendarIOManager::Ranking r{};
    r[13] = 1;  // the 14th won
    StoreMonth(3, 2020, r);
    Open();
    EXPECT_FALSE(view.CellViewIsActiveCell(CellOf(3)));
    EXPECT_TRUE(view.CellViewIsActiveCell(CellOf(4)));
    EXPECT_TRUE(view.CellViewIsActiveCell(CellOf(15)));
    EXPECT_FALSE(view.CellViewIsActiveCell(CellOf(16)));
    EXPECT_TRUE(Gold(CellOf(14)));
    EXPECT_FALSE(Gold(CellOf(13)));
    EXPECT_TRUE(Halo(CellOf(15)));
    // This setting holds the cell and not the day of the month; calendarGameDay holds the day.
    EXPECT_EQ(Settings().cellCurrentDay, CellOf(15));
    EXPECT_EQ(Settings().calendarGameDay, 15);
    EXPECT_EQ(dateLine.text, "March 15");
    // One won day out of all 31 days of March, not out of the 12 playable ones.
    EXPECT_EQ(progress.text, "1/31");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f / 31);
    // The first calendar month is shown: no way back; today's month: no way on.
    EXPECT_EQ(prev.GetComponent<Platform::UI::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(next.GetComponent<Platform::UI::CanvasGroup>()->alpha, 0.0f);
}

TEST_F(CalendarScreenTest, NoUnplayedPlayableDaySelectsNothing) {
    Settings().startDay = 1, Settings().startMonth = 3, Settings().startYear = 2020;
    CalendarIOManager::Ranking r{};
    // Marks the 1st to the 15th, that is each playable day, so none is left to choose.
    for (int d = 0; d < 15; ++d)
        r[static_cast<std::size_t>(d)] = 1;
    StoreMonth(3, 2020, r);
    // A date from another month, so that an unwanted selection would show as a change.
    Settings().calendarGameDay = 7, Settings().calendarGameMonth = 2;
    Settings().calendarGameYear = 2020;
    dateLine.text = "before";
    Open();
    for (int c = 0; c < AbstractCalendarView::kCells; ++c)
        EXPECT_FALSE(Halo(c)) << c;
    EXPECT_EQ(dateLine.text, "before");
    EXPECT_EQ(Settings().calendarGameDay, 7);
    EXPECT_EQ(Settings().calendarGameMonth, 2);
    EXPECT_EQ(progress.text, "15/31");
}

TEST_F(CalendarScreenTest, AFirstStartOn31MarchLeavesFebruaryWithoutAPlayableDay) {
    // The start-up stores one month back with the day unchecked: 2020:2:31.
    Settings().startDay = 31, Settings().startMonth = 2, Settings().startYear = 2020;
    SetToday(2020, 3, 31);
    Open();
    EXPECT_TRUE(view.CellViewIsActiveCell(CellOf(1)));
    EXPECT_EQ(prev.GetComponent<Platform::UI::CanvasGroup>()->alpha, 1.0f);
    screen.OnPrevMonthClick();
    EXPECT_EQ(header.text, "FABRUARY 2020");
    // The start day is the 31st and February 2020 ends on the 29th, so no day of it reaches the
    // start.
    for (int d = 1; d <= 29; ++d)
        EXPECT_FALSE(view.CellViewIsActiveCell(CellOf(d))) << d;
    // February is the start month, so the way back is closed there, while March, the month of
    // today, leaves the way on open.
    EXPECT_EQ(prev.GetComponent<Platform::UI::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(next.GetComponent<Platform::UI::CanvasGroup>()->alpha, 1.0f);
    screen.OnNextMonthClick();
    EXPECT_EQ(header.text, "MARCH 2020");
}

TEST_F(CalendarScreenTest, AMonthAfterANeverShownMonthShowsTheNotFoundValues) {
    StoreMonth(10, 2019, {});
    StoreMonth(11, 2019, {});
    // December 2019 to February 2020 were never shown; March is written as it opens.
    Open();
    // The missing month answers -1 for both figures, and they are shown as they are, not as 0/31.
    EXPECT_EQ(progress.text, "-1/-1");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f) << "-1 / -1 fills the bar";
}

TEST_F(CalendarScreenTest, PickingADayMakesItsDealThePendingChallenge) {
    // Differs from draw one on purpose: the pick must copy the draw mode into
    // calendarIsOneCardSet, checked below.
    Settings().isOneCardSet = false;
    Open();
    const int cell = CellOf(9);
    screen.OnCellCick(cell);
    auto& s = Settings();
    EXPECT_TRUE(s.isCalendarGame);
    EXPECT_EQ(s.calendarGameDay, 9);
    EXPECT_EQ(s.calendarGameMonth, 3);
    EXPECT_EQ(s.calendarGameYear, 2020);
    EXPECT_EQ(s.calendarTryEarnPoints, 1);
    EXPECT_FALSE(s.calendarIsOneCardSet);
    EXPECT_EQ(s.cellCurrentDay, cell);
    EXPECT_TRUE(Halo(cell));
    EXPECT_FALSE(Halo(CellOf(15)));
    EXPECT_EQ(dateLine.text, "March 9");
    ASSERT_FALSE(screen.pendingDeal()[0].empty());
    // The deal is stored under a key made of the day, month and year picked, so the preferences
    // and the window must hold the same text.
    EXPECT_EQ(prefs->GetString("9032020D1"), screen.pendingDeal()[0]);
    // Not yet the table's: a saved match resumes, and a restart deals, the deal on the table.
    EXPECT_TRUE(s.calendarData[0].empty());

    // A day after today takes no pick.
    screen.OnCellCick(CellOf(20));
    EXPECT_EQ(s.calendarGameDay, 9);
    EXPECT_FALSE(Halo(CellOf(20)));

    // Showing the window again keeps the challenge's date while the challenge is pending.
    Open();
    // Two things part here: the halo returns to the 15th, the last unplayed day, while the
    // settings keep the 9th that was picked.
    EXPECT_EQ(s.calendarGameDay, 9);
    EXPECT_TRUE(Halo(CellOf(15)));
}

TEST_F(CalendarScreenTest, TheChallengeDayWonShowsItsMarkOnceAndForgetsTheWin) {
    auto& s = Settings();
    CalendarIOManager::Ranking r{};
    // Index 4 is the 5th. The win is already stored before the window opens, so opening has only
    // to show it.
    r[4] = 1;
    StoreMonth(3, 2020, r);
    s.isCalendarGame = true, s.isGameWon = true;
    s.calendarGameDay = 5, s.calendarGameMonth = 3, s.calendarGameYear = 2020;
    Open();
    EXPECT_TRUE(Gold(CellOf(5)));
    // The flag is used up by the first opening, and the count stays at one day.
    EXPECT_FALSE(s.isGameWon);
    EXPECT_EQ(progress.text, "1/31");
}

TEST_F(CalendarScreenTest, RegressionOpeningCreditsNoDayFromTheFlagsAlone) {
    // A challenge picked, given up, and an ordinary deal won after it: the flags are still set.
    auto& s = Settings();
    s.isCalendarGame = true, s.isGameWon = true;
    s.calendarGameDay = 5, s.calendarGameMonth = 3, s.calendarGameYear = 2020;
    s.calendarTryEarnPoints = 1;
    Open();
    // The stored mark of the 5th, with the day counted from zero: 04, then month 03 and year 2020.
    // No ranking was stored, so a 1 here could only come from the opening itself.
    EXPECT_EQ(prefs->GetInt("04032020"), 0);
    EXPECT_FALSE(Gold(CellOf(5)));
}

TEST_F(CalendarScreenTest, ANameMayHoldOnlyLettersAndDigits) {
    // The empty name passes this check, and OnSave deals with it separately. The accented letter
    // fails, so only plain ASCII letters count.
    const std::pair<const char*, bool> cases[] = {
        {"Player1", true}, {"", true},     {"ID0A9z", true}, {"two words", false},
        {"née", false},    {"a_b", false}, {"x!", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(CalendarScreen::IsValidName(name), valid) << name;

    Open();
    screen.OnEdit();
    // Editing starts from the present name. OnInputField then changes only the text being edited,
    // and OnSave is what may carry it into the settings and the preferences.
    EXPECT_EQ(screen.editName, "ID12345");
    screen.OnInputField("bad name");
    screen.OnSave();
    EXPECT_EQ(Settings().playerName, "ID12345");
    // A refused name must not be written either, so the key is still missing.
    EXPECT_FALSE(prefs->HasKey("Name"));
    screen.OnInputField("");
    screen.OnSave();
    EXPECT_EQ(Settings().playerName, "ID12345") << "an empty name keeps the one there is";
    screen.OnInputField("Ace7");
    screen.OnSave();
    EXPECT_EQ(Settings().playerName, "Ace7");
    EXPECT_EQ(prefs->GetString("Name"), "Ace7");
}

TEST(SmartOrientationCalendar, TallScreensTakeThePortraitLayoutWideOnesByTheirAspect) {
    Platform::HeadlessRunner runner{30};
    Platform::GameObject& root = runner.engine().CreateObject("Calendar");
    auto& orientation = root.AddComponent<SmartOrientationCalendar>();
    Platform::GameObject* layouts[] = {&runner.engine().CreateObject("Portrait"),
                                       &runner.engine().CreateObject("Landscape"),
                                       &runner.engine().CreateObject("Tablet")};
    orientation.portraitLayout = layouts[0]->handle();
    orientation.landscapeLayout = layouts[1]->handle();
    orientation.landscapeLayoutiPad = layouts[2]->handle();
    // `shown` is an index into `layouts`. Width up to height gives portrait, so the square 800x800
    // does too. Wider screens go by width / height: 1.5 still takes the tablet layout, as 1024 /
    // 768 = 1.33 does, and 1.51 takes landscape.
    struct Case {
        int w, h, shown;
    } const cases[] = {
        {720, 1280, 0}, {1080, 2340, 0}, {1280, 800, 1},  {1920, 1080, 1},
        {1024, 768, 2}, {1510, 1000, 1}, {1500, 1000, 2}, {800, 800, 0},
    };
    for (const Case& c : cases) {
        orientation.Apply(c.w, c.h);
        // All three are checked each time, since the cases run on the same objects and the layout
        // of the case before has to be switched off.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(layouts[k]->activeSelf(), k == c.shown) << c.w << "x" << c.h << " " << k;
    }
}

TEST(ViewCollection, AnEmptyCollectionCannotAnswer) {
    Platform::HeadlessRunner runner{30};
    auto& views = runner.engine().CreateObject("Views").AddComponent<ViewCollection>();
    views.CellViewShowHalo(3, true);  // nothing to forward to: no harm
    // A query needs a view to answer it, so with none it throws, where the command above may do
    // nothing.
    EXPECT_THROW(views.CellViewIsActiveCell(0), std::logic_error);
    EXPECT_THROW(views.CellViewGetDate(0), std::logic_error);
}

}  // namespace
