// The daily challenge on the booted game: a day picked on the calendar, its deal won by taps and
// drags, its mark and the month's progress on the calendar afterwards; the statistics window on
// the same game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BootedTable.h"
#include "calendar/CalendarIOManager.h"
#include "calendar/CalendarLayoutView.h"
#include "calendar/CalendarScreen.h"
#include "calendar/CellView.h"
#include "calendar/StatsGroup.h"
#include "calendar/StatsScreen.h"
#include "frame/core/AppContext.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/InputWindowScreen.h"
#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/TipPanel.h"
#include "platform/input/Keys.h"
#include "platform/storage/Preferences.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/StatsHistory.h"

namespace {

using E2ETest::BootedTable;

// Every lookup goes through the PopUpManager instance at the moment of the call and nothing is
// cached, so the helpers need a booted game, and a test that boots a second time can go on using
// them.
class CalendarTest : public BootedTable {
protected:
    static Frame::PopUpManager& PopUp() { return *Frame::PopUpManager::Instance(); }
    static Platform::GameObject& CalendarWindow() { return *PopUp().calendarScreen.Get(); }
    static CalendarScreen& Calendar() { return *CalendarWindow().GetComponent<CalendarScreen>(); }

    // ShowWindow only starts the opening, so the wait lets the window settle before a test taps
    // it. A failed assertion leaves this helper only; the calling test carries on.
    void OpenCalendar() {
        PopUp().ShowWindow(CalendarWindow());
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    }
    // The portrait layout's object at `path` under its card.
    static Platform::GameObject* Portrait(const std::string& path) {
        return CalendarWindow().FindChild("Portrait/Panel/" + path);
    }
    // Cells are numbered through the grid, not by date: cellBaseShift is the index of the cell
    // holding day 1. With a shift of 3, day 1 is "Cell 3" and day 31 is "Cell 33". The shift is
    // read from the calendar on each call.
    static Platform::GameObject* CellOf(int day) {
        return Portrait("Cells/Cell " + std::to_string(Calendar().cellBaseShift + day - 1));
    }
    // The screen box of an object: its top left and bottom right corners, in pixels.
    static std::pair<glm::vec2, glm::vec2> ScreenBox(const Platform::GameObject& o) {
        // The object must have a RectTransform under a canvas; neither pointer is checked.
        const auto* rt = o.GetComponent<Platform::UI::RectTransform>();
        const auto corners = rt->WorldCorners();
        const glm::vec2 a = rt->canvas()->CanvasToScreen(corners[1]);
        const glm::vec2 b = rt->canvas()->CanvasToScreen(corners[3]);
        // Corners 1 and 3 lie opposite each other, and glm's min and max work per component, so
        // the pair comes out ordered whichever way the y axis runs: (10, 80) and (60, 20) give
        // (10, 20) and (60, 80).
        return {glm::min(a, b), glm::max(a, b)};
    }
    // The name input's button labelled `label`.
    static const Platform::GameObject* ButtonObject(const Frame::InputWindowScreen& input,
                                                    const std::string& label) {
        // Only direct children of the button row are searched, and the label compared is the one
        // in the button's data, not the object's name. A missing row or an unknown label gives
        // nullptr, which the caller has to check.
        const Platform::GameObject* row = input.buttonRoot.Get();
        for (std::size_t i = 0; row && i < row->childCount(); ++i)
            if (const auto* b = row->child(i).GetComponent<Frame::UserWindow::ResultButtonIniter>();
                b && b->data.Name == label)
                return &b->gameObject();
        return nullptr;
    }
    void TapObject(const Platform::GameObject* o) {
        const auto at = Middle(o);
        ASSERT_TRUE(at) << "not on screen";
        TapAt(*at);
    }
    // What the next start would find in the store if the program were killed now: only what
    // has been committed.
    static std::unique_ptr<Platform::Preferences> Committed() {
        // A second Preferences is opened on the running game's file, so a value that so far exists
        // only in the game's own instance does not show up. Each call opens the file anew; an
        // earlier result says nothing of later commits.
        return Platform::Preferences::Open(Frame::AppContext::Current().prefs->file());
    }
};

TEST_F(CalendarTest, APickedDayIsWonByTapsAndMarkedAtOnceAndOnTheCalendar) {
    Boot(0, 1);
    auto& s = Shell::GameSettings::Instance();
    // The fake clock says 1 March 2026; the first start made the calendar begin a month back.
    OpenCalendar();
    ASSERT_TRUE(CalendarWindow().FindChild("Portrait")->activeSelf());
    EXPECT_FALSE(CalendarWindow().FindChild("Landscape")->activeSelf());
    TapObject(CellOf(1));
    // The pick alone sets these three, before PLAY is pressed; the deal on the table changes only
    // with PLAY.
    EXPECT_TRUE(s.isCalendarGame);
    EXPECT_EQ(s.calendarGameDay, 1);
    EXPECT_EQ(s.calendarGameMonth, 3);
    // The key begins with the picked date, day, month and year run together: 01, 03 and 2026 for 1
    // March 2026.
    const std::string deal = Frame::AppContext::Current().prefs->GetString("01032026D1");
    ASSERT_FALSE(deal.empty());
    EXPECT_EQ(Committed()->GetString("01032026D1"), deal) << "the day's deal is stored for good";

    TapObject(Portrait("PLAY Button"));
    // WindowsAtRest also holds while the calendar stands open and still, so the window count must
    // reach 0 as well before the table can be played.
    ASSERT_TRUE(runner->RunUntil(
        [] { return WindowsAtRest() && PopUp().animator->windowsCount() == 0; }, 3));
    Settle();
    EXPECT_EQ(s.calendarData[0], deal) << "the table plays the day's deal";
    EXPECT_TRUE(s.isCalendarGame);

    PlayTheSolution();
    // An ASSERT inside a helper returns from that helper only. Without this check the test would
    // go on with a half-played table and report misleading failures.
    if (HasFatalFailure()) return;
    // The win is not counted within the last move itself; it follows a little later, so the game
    // runs on before the count is read.
    runner->RunFor(0.7);
    ASSERT_EQ(wins, 1);
    // A kill now must not lose the day: the mark is committed with the win.
    EXPECT_EQ(Committed()->GetInt("00032026", -1), 1);

    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    ExpectTheNextDeal(1, 5);
    if (HasFatalFailure()) return;

    // An ordinary deal is on the table by now, so the mark and the progress have to show without
    // the challenge still being in play.
    OpenCalendar();
    const CellView* cell = CellOf(1)->GetComponent<CellView>();
    EXPECT_FALSE(cell->dateText.Get()->gameObject().activeSelf()) << "the day shows its mark";
    auto* view = CalendarWindow().FindChild("Portrait")->GetComponent<CalendarLayoutView>();
    // One day won out of March's 31 gives "1/31", and the bar is filled to the same fraction,
    // about 0.032.
    EXPECT_EQ(view->rankProgressText.Get()->text, "1/31");
    EXPECT_FLOAT_EQ(view->rankFills[0].Get()->fillAmount(), 1.0f / 31);
}

// A day's deal resumed after a restart and then won was never marked (the start-up forgets the
// challenge), and a kill right after the winning move lost the mark too: the day's deal knows
// its day across a restart, and the mark rides in the win's commit.
TEST_F(CalendarTest, ADaysDealWonAfterARestartOrKilledAtItsWinningMoveIsMarked) {
    // The two flags are independent. The pairing with both false is left out, since the test above
    // already plays a day straight through to its win.
    struct Case {
        const char* name;
        bool restartBeforePlay;  // quit after the deal, resume, then play it out
        bool killAtTheWin;       // killed right after the winning move
    };
    const Case cases[] = {
        {"quit, resumed and won", true, false},
        {"killed at the winning move", false, true},
        {"quit, resumed and killed at the winning move", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store. Otherwise the mark committed by the case before
        // would satisfy the last check of this one, whatever this one did.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        // One fixture object serves the whole loop, so the count left by the previous case is
        // cleared by hand.
        wins = 0;
        Boot(0, 1);
        OpenCalendar();
        TapObject(CellOf(1));
        TapObject(Portrait("PLAY Button"));
        ASSERT_TRUE(runner->RunUntil(
            [] { return WindowsAtRest() && PopUp().animator->windowsCount() == 0; }, 3));
        Settle();
        // A copy, not a reference: it has to outlive the restart below to be compared with the
        // resumed deal.
        const std::string deal = Shell::GameSettings::Instance().calendarData[0];
        if (c.restartBeforePlay) {
            Restart();
            // No values are passed, so the deal on the table has to come from the store.
            Boot(std::nullopt, std::nullopt);
            Settle();
            // Fatal, because winning some other deal would prove nothing about the day's mark.
            ASSERT_EQ(Shell::GameSettings::Instance().calendarData[0], deal) << "not resumed";
            EXPECT_TRUE(Shell::GameSettings::Instance().isCalendarGame);
        }
        PlayTheSolution();
        if (HasFatalFailure()) return;
        if (c.killAtTheWin) {
            // Guards the case's premise: the last move is made but its win is not yet counted.
            // Were the win already in, the kill would test nothing new.
            ASSERT_EQ(wins, 0) << "the win came before the kill";
            KillKeepingTheDisk();
            wins = 0;
            Boot(std::nullopt, std::nullopt);
            // No move is played after this boot. The table comes back already solved, and the game
            // has to finish the win on its own.
            ASSERT_TRUE(runner->RunUntil([&] { return wins == 1; }, 10))
                << "the won table's win never finished";
        } else {
            runner->RunFor(0.7);
            ASSERT_EQ(wins, 1);
        }
        // Read from the file in both branches, so the mark must have been committed, not merely
        // set in the running game.
        EXPECT_EQ(Committed()->GetInt("00032026", -1), 1) << "the day is not marked";
        Restart();
    }
}

TEST_F(CalendarTest, ADayPickedButNotPlayedIsNoChallengeAfterARestart) {
    Boot(0, 1);
    // Copied before the pick, as the deal that must come back after the restart.
    const std::string onTable = Shell::GameSettings::Instance().calendarData[0];
    OpenCalendar();
    TapObject(CellOf(1));
    ASSERT_TRUE(Shell::GameSettings::Instance().isCalendarGame);
    TapObject(Portrait("Close"));
    ASSERT_TRUE(runner->RunUntil([] { return PopUp().animator->windowsCount() == 0; }, 3));
    Settle();
    // The settings stored while the pick stands (a settings switch stores them at once).
    ASSERT_TRUE(Shell::PlayerPrefAPI::Set(*Frame::AppContext::Current().prefs));
    Restart();
    Boot(std::nullopt, std::nullopt);
    EXPECT_EQ(Shell::GameSettings::Instance().calendarData[0], onTable);
    EXPECT_FALSE(Shell::GameSettings::Instance().isCalendarGame) << "the table's deal is no day's";
}

TEST_F(CalendarTest, RegressionADayPickedButNotPlayedIsNotWonByTheDealOnTheTable) {
    Boot(0, 1);
    const std::string onTable = Shell::GameSettings::Instance().calendarData[0];
    OpenCalendar();
    // PLAY is never pressed in this test: the challenge flag goes up while the table keeps its
    // ordinary deal, and winning that deal must not mark the day.
    TapObject(CellOf(1));
    ASSERT_TRUE(Shell::GameSettings::Instance().isCalendarGame);
    EXPECT_EQ(Shell::GameSettings::Instance().calendarData[0], onTable)
        << "the table keeps its own deal";
    TapObject(Portrait("Close"));
    ASSERT_TRUE(runner->RunUntil([] { return PopUp().animator->windowsCount() == 0; }, 3));
    Settle();
    PlayTheSolution();
    if (HasFatalFailure()) return;
    runner->RunFor(0.7);
    ASSERT_EQ(wins, 1);
    // With -1 as the fallback, a 0 here means that the month's entry exists and holds no won day;
    // a missing entry would fail the check too.
    EXPECT_EQ(Committed()->GetInt("00032026", -1), 0) << "the day was not played";
}

TEST_F(CalendarTest, RegressionNewGameAfterAWonChallengeDealsOrdinaryDealsNotLabelledDaily) {
    Boot(0, 1);
    auto& s = Shell::GameSettings::Instance();
    // Collects the texts afresh on every call, so the same lambda serves for the challenge and for
    // the deals after it.
    auto labels = [] {
        std::vector<std::string> texts;
        for (const Platform::UI::Text* t : HUDController::instance->playModes)
            texts.push_back(t->text);
        return texts;
    };
    OpenCalendar();
    TapObject(CellOf(1));
    const std::string challenge = s.calendarData[0];
    TapObject(Portrait("PLAY Button"));
    ASSERT_TRUE(runner->RunUntil(
        [] { return WindowsAtRest() && PopUp().animator->windowsCount() == 0; }, 3));
    Settle();
    // The loops over the labels pass without checking anything when the list is empty, so it is
    // ruled out first.
    ASSERT_FALSE(labels().empty());
    for (const std::string& label : labels())
        EXPECT_EQ(label, "DAILY");
    PlayTheSolution();
    if (HasFatalFailure()) return;
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    ExpectTheNextDeal(1, 5);
    if (HasFatalFailure()) return;

    EXPECT_NE(s.calendarData[0], challenge);
    EXPECT_FALSE(s.isCalendarGame) << "the ordinary deal would count as the challenge";
    EXPECT_EQ(s.dealNumber, 2) << "an ordinary deal shows its number";
    for (const std::string& label : labels())
        EXPECT_NE(label, "DAILY");
    // And the deal after it, asked for by its key.
    runner->Key(Platform::Keys::Letter('n'));
    ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 5));
    runner->RunFor(1);
    for (const std::string& label : labels())
        EXPECT_NE(label, "DAILY");
}

TEST_F(CalendarTest, TheNameEditorTakesOnlyLettersAndDigitsAndSaysWhyItRefusesAName) {
    Boot(0, 1);
    OpenCalendar();
    TapObject(Portrait("Edit Button"));
    // Both conditions are needed: the windows may count as at rest before the input has opened,
    // and ButtonPoint gives a point only once "Save" can be found. The taps below dereference that
    // point unchecked.
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Save") && WindowsAtRest(); }, 3));
    auto* input = Calendar().nameWindow.Get()->GetComponent<Frame::InputWindowScreen>();
    const std::string before = Shell::GameSettings::Instance().playerName;
    EXPECT_EQ(input->input.Get()->text(), before);

    // SetText puts the text in without key presses, so it is the refusal on Save that is tested
    // here, not a filter on typing.
    input->input.Get()->SetText("two words", false);
    TapAt(*ButtonPoint("Save"));
    runner->RunFrames(3);
    // The two windows are the calendar and the name input above it; an accepted name brings the
    // count down to 1.
    EXPECT_EQ(PopUp().animator->windowsCount(), 2u) << "refused: the input stays open";
    EXPECT_EQ(Shell::GameSettings::Instance().playerName, before);
    // And says why, where the player reads it.
    ASSERT_TRUE(Frame::TipPanel::IsInstance()) << "refused without a word";
    EXPECT_TRUE(Frame::TipPanel::Instance().IsShow());
    EXPECT_EQ(Frame::TipPanel::Instance().cotents->text, "Letters and digits only, no spaces.");
    // Over none of the input's controls, so the player can mend the name at once.
    runner->RunFor(0.6);
    const auto tip = ScreenBox(Frame::TipPanel::Instance().bg->gameObject());
    // A braced list in a range-for needs elements of one type, hence the cast to the const pointer
    // that ButtonObject returns.
    for (const Platform::GameObject* control :
         {static_cast<const Platform::GameObject*>(&input->input.Get()->gameObject()),
          ButtonObject(*input, "Save"), ButtonObject(*input, "Cancel")}) {
        ASSERT_NE(control, nullptr);
        const auto box = ScreenBox(*control);
        // Only heights are compared: the toast must end above the control or begin below it, and
        // touching edges pass. A toast from 40 to 90 clears a control from 90 to 130, one from 40
        // to 95 does not, even if they stand side by side.
        EXPECT_TRUE(tip.second.y <= box.first.y || tip.first.y >= box.second.y)
            << control->name() << " lies under the toast";
    }
    Frame::TipPanel::Instance().ButtonClose();
    // No space this time but a sign that is neither letter nor digit, which draws the other of the
    // two messages.
    input->input.Get()->SetText("Ace#7", false);
    TapAt(*ButtonPoint("Save"));
    runner->RunFrames(3);
    EXPECT_EQ(Frame::TipPanel::Instance().cotents->text, "Letters A to Z and digits only.");
    EXPECT_EQ(PopUp().animator->windowsCount(), 2u);

    input->input.Get()->SetText("Ace7", false);
    TapAt(*ButtonPoint("Save"));
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    EXPECT_EQ(PopUp().animator->windowsCount(), 1u);
    EXPECT_EQ(Shell::GameSettings::Instance().playerName, "Ace7");
    EXPECT_EQ(Committed()->GetString("Name"), "Ace7");
    auto* view = CalendarWindow().FindChild("Portrait")->GetComponent<CalendarLayoutView>();
    // The calendar stayed open beneath the input, so its label must have been refreshed in place.
    EXPECT_EQ(view->nameText.Get()->text, "Ace7");
}

TEST_F(CalendarTest, TheWindowsAndTheirHooksAreWired) {
    Boot(0, 1);
    EXPECT_NE(PopUp().calendarScreen.Get(), nullptr);
    EXPECT_NE(PopUp().statsScreen.Get(), nullptr);
    EXPECT_NE(Calendar().nameWindow.Get(), nullptr);
    // Checks only that the three static hooks are set after a boot; none of them is called here.
    EXPECT_TRUE(CalendarScreen::showTableLayout);
    EXPECT_TRUE(CalendarScreen::clearSavedMatch);
    EXPECT_TRUE(CalendarScreen::startChallenge);

    // The back key closes each window and leaves nothing counted.
    for (Platform::GameObject* window : {PopUp().calendarScreen.Get(), PopUp().statsScreen.Get()}) {
        PopUp().ShowWindow(*window);
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        EXPECT_TRUE(window->activeInHierarchy()) << window->name();
        runner->Key(Platform::Keys::Back);
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        runner->RunFrames(3);
        EXPECT_FALSE(window->activeInHierarchy()) << window->name();
        // The animator and the BackScreen keep separate counts, and both must return to 0.
        // Anything left by the first window would also upset the second pass.
        EXPECT_EQ(PopUp().animator->windowsCount(), 0u);
        EXPECT_EQ(Frame::BackScreen::instance()->count(), 0u);
    }
}

TEST_F(CalendarTest, TheStatisticsShowThePlayedDealAndAResetAfterItsConfirmation) {
    Boot(0, 1);
    // The first move starts the deal's count.
    const auto solution = Stage().solitaire->GetSolution();
    // Plays moves only until one of them starts the game. The size bound ends the loop if none
    // does, and the assertion after it reports that.
    for (std::size_t i = 0; i < solution.size() && !Shell::GameSettings::Instance().isGameStarted;
         ++i)
        Play(solution[i]);
    ASSERT_TRUE(Shell::GameSettings::Instance().isGameStarted);
    Settle();
    Platform::GameObject& window = *PopUp().statsScreen.Get();
    PopUp().ShowWindow(window);
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    auto* screen = window.GetComponent<StatsScreen>();
    StatsGroup* standardOne = screen->statsGroups[0].Get();
    // A game counts as played once it has started, not when it ends: one played and none won gives
    // a rate of 0%.
    EXPECT_EQ(standardOne->GamesPlayed.Get()->text, "1");
    EXPECT_EQ(standardOne->WinRate.Get()->text, "0%");
    // With this single game on record the chart's last bar stands at its full height; after the
    // reset below it drops to 0.
    EXPECT_EQ(screen->chart.Get()->heights().back().first, screen->chart.Get()->barHeight);

    TapObject(window.FindChild("Panel/Side/Reset/RESET STATS Button"));
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Ok") && WindowsAtRest(); }, 3));
    TapAt(*ButtonPoint("Cancel"));
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    // Cancel must leave the figures alone, so the same button is pressed again below to go through
    // with the reset.
    EXPECT_EQ(standardOne->GamesPlayed.Get()->text, "1") << "cancelled: nothing reset";
    TapObject(window.FindChild("Panel/Side/Reset/RESET STATS Button"));
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Ok") && WindowsAtRest(); }, 3));
    TapAt(*ButtonPoint("Ok"));
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    EXPECT_EQ(standardOne->GamesPlayed.Get()->text, "0");
    EXPECT_EQ(screen->chart.Get()->heights().back().first, 0.0f);
    EXPECT_EQ(PopUp().animator->windowsCount(), 1u) << "the statistics stay open";
}

}  // namespace
