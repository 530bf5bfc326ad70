/*
 * Drives the game flow dispatcher on the headless stage and checks what reaches the match. Each
 * test calls a flow operation, runs a few frames so that it can take effect, then reads the fake
 * view's call log, the shared settings or the engine. The dispatcher joins a stage whose own start
 * frame has already run in the fixture, so a test must run frames before there is a first deal to
 * act on.
 */
#include <algorithm>

#include "MatchFixture.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "match/GameFlowDispatcher.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace {

using MatchTest::MatchFixture;

class GameFlowDispatcherTest : public MatchFixture {
protected:
    GameFlowDispatcher& flow = stage.AddComponent<GameFlowDispatcher>();

    // Set before a test runs any frame, since the first deal opens during the first ones.
    GameFlowDispatcherTest() { flow.stageManager = &sm; }

    // Counts over the whole test, so later checks compare totals or differences. A restart is
    // logged as "Restart" and does not count here.
    int Deals() const {
        return static_cast<int>(std::count(view.calls.begin(), view.calls.end(), "Init"));
    }
};

TEST_F(GameFlowDispatcherTest, TheFirstDealOpensAtTheEndOfTheStagesFirstFrame) {
    EXPECT_EQ(GameFlowDispatcher::Instance(), &flow);
    EXPECT_EQ(Deals(), 0);
    runner.RunFrames(3);
    EXPECT_EQ(Deals(), 1);
    EXPECT_FALSE(settings().isMenu);
    runner.RunFrames(30);
    EXPECT_EQ(Deals(), 1) << "one deal, not one a frame";
}

TEST_F(GameFlowDispatcherTest, TheMenusPlayGoesOnWithTheDealUnderItEvenOneNotTouchedYet) {
    runner.RunFrames(3);
    // The total must stay 1 through both rounds: an extra deal in either would raise it to 2.
    for (const bool started : {true, false}) {
        settings().isGameStarted = started;
        flow.FromMenuToGame();
        runner.RunFrames(2);
        EXPECT_EQ(Deals(), 1) << (started ? "a deal in play" : "a deal not touched yet");
    }
}

TEST_F(GameFlowDispatcherTest, OperationsReachTheMatchAsTheirNamesSay) {
    struct Case {
        const char* name;
        void (*op)(GameFlowDispatcher&);
        bool criticalChanges;
        int newDeals;
        bool calendar;
    };
    // The cases share one stage and run in this order; the return to the menu must stay last for
    // the check after the loop.
    const Case cases[] = {
        {"NewGame", [](GameFlowDispatcher& f) { f.NewGame(); }, false, 1, false},
        {"FromManagerToNewGame", [](GameFlowDispatcher& f) { f.FromManagerToNewGame(); }, false, 1,
         false},
        {"FromCalendarToGame", [](GameFlowDispatcher& f) { f.FromCalendarToGame(); }, false, 1,
         true},
        {"FromSettingsToGame, nothing critical",
         [](GameFlowDispatcher& f) { f.FromSettingsToGame(); }, false, 0, false},
        {"FromSettingsToGame, a critical change",
         [](GameFlowDispatcher& f) { f.FromSettingsToGame(); }, true, 1, false},
        {"PauseGame", [](GameFlowDispatcher& f) { f.PauseGame(); }, false, 0, false},
        {"FromManagerToMenu", [](GameFlowDispatcher& f) { f.FromManagerToMenu(); }, false, 0,
         false},
    };
    runner.RunFrames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calendar case leaves this flag true, so without the reset it would carry over into
        // the cases after it.
        settings().isCalendarGame = false;
        settings().isCriticalChanges = c.criticalChanges;
        // With one deal already open, NewGame goes from 1 to 2, a difference of 1.
        const int before = Deals();
        c.op(flow);
        runner.RunFrames(2);
        EXPECT_EQ(Deals() - before, c.newDeals);
        EXPECT_EQ(settings().isCalendarGame, c.calendar);
        EXPECT_FALSE(settings().isCriticalChanges) << "a critical change is used up";
    }
    EXPECT_TRUE(settings().isMenu);  // the last case went back to the menu
}

// The display opens the day's gift window (or the offline gift) when it starts, in the stage's
// first frame; the first deal opened at the end of that frame used to close it unseen.
TEST_F(GameFlowDispatcherTest, AWindowOpenedInTheFirstFrameOutlivesTheFirstDeal) {
    // The window has to be up before any frame runs, or it would not be there when the first deal
    // opens.
    auto& root = runner.engine().CreateObject(Frame::PopUpManager::kObjectName);
    root.AddComponent<Platform::UI::Canvas>();
    auto& popUp = root.AddComponent<Frame::PopUpManager>();
    Platform::GameObject& gifts = Platform::UI::CreateRect(root, "Gifts").gameObject();
    popUp.SpawnPref(gifts, root);
    popUp.animator->Show(gifts, Frame::PopUpAnimator::Direction::Central);

    runner.RunFrames(3);
    EXPECT_EQ(Deals(), 1);
    EXPECT_TRUE(gifts.activeSelf()) << "the first deal closed the window";
    EXPECT_TRUE(popUp.animator->IsPresentWindowInPopUp(gifts));
    // Coming from the menu still closes the window on top.
    flow.FromMenuToGame();
    runner.RunFrames(2);
    EXPECT_FALSE(popUp.animator->IsPresentWindowInPopUp(gifts));
}

TEST_F(GameFlowDispatcherTest, ARestartDealsTheSameCardsAgain) {
    runner.RunFrames(3);
    // A copy, so the comparison still holds the first deal's cards after the restart. The engine
    // exists only once a deal has opened, hence the frames before it.
    const auto first = engine().GetStartingCardsId();
    flow.RestartGame();
    runner.RunFrames(2);
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "Restart"), 1);
    EXPECT_EQ(engine().GetStartingCardsId(), first);
}

}  // namespace
