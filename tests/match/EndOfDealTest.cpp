// The end of a deal on the headless stage: the win and its windows, the next deal after the
// post-win video, giving up, the solution replay and its dialog, and the mode changes from the
// settings screen.
#include <algorithm>

#include "MatchFixture.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/UITemplates.h"
#include "frame/windows/WinWindowsScreen.h"
#include "match/GameFlowDispatcher.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace MatchTest {
namespace {

using Frame::UserWindow::ResultButtonIniter;
using Speed = StageManager::Speed;

// The stage with the pop-up service and the three windows the end of a deal opens, plus a
// stand-in for the daily-box offer, and the post-win video under the test's control.
class EndOfDeal : public MatchFixture {
protected:
    // These pointers are filled in by the constructor and point at objects on the runner's stage;
    // the fixture does not delete them.
    Frame::PopUpManager* popUp = nullptr;
    Frame::ResultWindowScreen* result = nullptr;
    Frame::DialogWindowScreen* dialog = nullptr;
    Platform::GameObject* winWindow = nullptr;
    Platform::GameObject* boxOffer = nullptr;
    // The post-win video's requests: placement and both outcomes, answered by the test.
    struct Video {
        std::string placement;
        std::function<void()> finish, error;
    };
    // Requests in the order they were made. Nothing is answered until a test calls finish or error
    // itself, so it can look at the stage while a video is pending.
    std::vector<Video> videos;
    std::vector<Speed> speeds;
    // The end callbacks handed to showDance. Calling one plays the part of the dance coming to its
    // end.
    std::vector<std::function<void()>> dances;

    EndOfDeal() {
        // The windows' buttons are ResultButtonIniter objects, so their template is registered
        // before a window can open. It builds just the component and the label that the component
        // writes to.
        Frame::UITemplates::Register(ResultButtonIniter::kTemplate, [](Platform::GameObject& o) {
            auto& b = o.AddComponent<ResultButtonIniter>();
            b.text = Platform::Handle<Platform::UI::Text>(&Platform::UI::CreateRect(o, "Label")
                                                               .gameObject()
                                                               .AddComponent<Platform::UI::Text>());
        });
        auto& root = runner.engine().CreateObject(Frame::PopUpManager::kObjectName);
        root.AddComponent<Platform::UI::Canvas>().scaler.referenceResolution = {1080, 1920};
        popUp = &root.AddComponent<Frame::PopUpManager>();
        root.AddComponent<Frame::BackScreen>();
        popUp->holder = Platform::UI::CreateRect(root, "Holder").gameObject().handle();

        winWindow = &Window(root, "Win");
        winWindow->AddComponent<Frame::WinWindowsScreen>();
        // The two windows of a win hang on separate slots: winEffectScreen is the one shown first,
        // winNormalScreen the result that follows it and that giving up opens directly.
        popUp->winEffectScreen = winWindow->handle();

        Platform::GameObject& r = Window(root, "Result");
        result = &r.AddComponent<Frame::ResultWindowScreen>();
        result->scoreText = TextOf(r, "Score");
        result->bestScoreText = TextOf(r, "BestScore");
        result->timeText = TextOf(r, "Time");
        result->bestTimeText = TextOf(r, "BestTime");
        result->movesText = TextOf(r, "Moves");
        result->bestMovesText = TextOf(r, "BestMoves");
        result->buttonRoot = Platform::UI::CreateRect(r, "Buttons").gameObject().handle();
        // As the game's window template hands it the settings record's word.
        result->isGameWon = [] { return Shell::GameSettings::Instance().isGameWon; };
        popUp->winNormalScreen = r.handle();

        Platform::GameObject& d = Window(root, "Dialog");
        dialog = &d.AddComponent<Frame::DialogWindowScreen>();
        dialog->headText = TextOf(d, "Head");
        dialog->infoText = TextOf(d, "Info");
        dialog->buttonRoot = Platform::UI::CreateRect(d, "Buttons").gameObject().handle();
        popUp->dialogScreen = d.handle();

        boxOffer = &Window(root, "DailyBoxOffer");

        // The player only stores the request and returns, so code that expected an answer during
        // the call would get stuck here and fail the tests.
        sm.SetRewardVideoPlayer([this](const std::string& placement, std::function<void()> finish,
                                       std::function<void()> error) {
            videos.push_back({placement, std::move(finish), std::move(error)});
        });
        sm.view.selectSpeed = [this](Speed s) { speeds.push_back(s); };
        runner.RunFrames(1);
    }
    // The template was registered through a static function with no tie to this fixture, so it has
    // to be taken out again before another test registers its own.
    ~EndOfDeal() override { Frame::UITemplates::Unregister(ResultButtonIniter::kTemplate); }

    // A window fills its parent and starts inactive, so it takes a call to the pop-up manager to
    // show it.
    static Platform::GameObject& Window(Platform::GameObject& parent, const std::string& name) {
        Platform::UI::RectTransform& rt = Platform::UI::CreateRect(parent, name);
        rt.Stretch();
        rt.gameObject().SetActive(false);
        return rt.gameObject();
    }
    static Platform::Handle<Platform::UI::Text> TextOf(Platform::GameObject& window,
                                                       const std::string& name) {
        return Platform::Handle<Platform::UI::Text>(&Platform::UI::CreateRect(window, name)
                                                         .gameObject()
                                                         .AddComponent<Platform::UI::Text>());
    }

    // The names of the open windows, bottom first.
    std::vector<std::string> Open() const {
        // Handles whose object is gone are skipped. The tests compare the whole list, so an extra
        // window fails them just as a missing one does.
        std::vector<std::string> names;
        for (const auto& w : popUp->animator->windows())
            if (const auto* o = w.Obj.Get()) names.push_back(o->name());
        return names;
    }
    // Calls the button's handler directly, without a pointer event. It returns straight after the
    // click, since the click may close the window and change the list being walked. A missing
    // button is recorded as a failure but does not stop the test.
    static void Press(const std::vector<Platform::Handle<ResultButtonIniter>>& buttons,
                      const std::string& name) {
        for (const auto& b : buttons) {
            if (b && b->data.Name == name) {
                b->OnClick();
                return;
            }
        }
        ADD_FAILURE() << "no button " << name;
    }
    // Names come in the list's order, so comparing them also checks how the buttons are arranged.
    std::vector<std::string> Names(
        const std::vector<Platform::Handle<ResultButtonIniter>>& buttons) const {
        std::vector<std::string> names;
        for (const auto& b : buttons)
            if (b) names.push_back(b->data.Name);
        return names;
    }
    // The calls add up over the whole test, so a check either compares with a count taken earlier
    // or reckons from the first deal.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(view.calls.begin(), view.calls.end(), call));
    }

    // Pair k of the one-card file played to its last card by its stored solution; the clock is
    // then stopped at `seconds`, so the time bonus is known.
    void PlayToTheWin(int k, float seconds) {
        DealPair(k);
        for (const auto& step : engine().GetSolution()) {
            PlayStep(step, true);
            // A fatal assertion inside PlayStep only leaves PlayStep, so it has to be looked for
            // here; the callers of this helper do the same for the same reason.
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_TRUE(engine().IsComplete());
        // The clock is stopped before the time is set; otherwise the frames run later would add to
        // it and change the bonus.
        settings().isGameStarted = false;
        player().mTimer = seconds;
    }
    // Through the win window to the result window (no dance hook: it goes on at once).
    void WinAndReachTheResult(int k) {
        PlayToTheWin(k, 30);
        ASSERT_FALSE(HasFatalFailure());
        // The first 0.6 s bring up the win window, kShowSeconds is the time it stays, and 0.2 s
        // are to spare.
        runner.RunFor(0.6 + Frame::WinWindowsScreen::kShowSeconds + 0.2);
        ASSERT_EQ(Open(), std::vector<std::string>{"Result"});
    }
};

TEST_F(EndOfDeal, TheWinAddsTheTimeBonusAndShowsTheWinWindowThenTheResultWithTheBests) {
    struct Case {
        float seconds;
        int bonus;
        const char* time;
        bool congrats;
    };
    // Both bonuses equal 10000 divided by the seconds with the fraction dropped: 10000 / 200 = 50
    // and 10000 / 7 = 1428.57, so 1428. 200 s read as 3 * 60 + 20, hence 03:20. The slower win
    // comes first, so the second one has a best time to beat.
    for (const Case c : {Case{200, 50, "03:20", true}, Case{7, 1428, "00:07", false}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, congratulations " +
                     (c.congrats ? "on" : "off"));
        settings().isCongratsScreenSet = c.congrats;
        dances.clear();
        // The hook is set in both passes, so in the second one it is the setting, not a missing
        // hook, that keeps the dance away.
        sm.view.showDance = [this](std::function<void()> end) { dances.push_back(std::move(end)); };
        hud.layout.clear();
        PlayToTheWin(c.congrats ? 0 : 3, c.seconds);
        ASSERT_FALSE(HasFatalFailure());
        // Read before any frame runs: the bonus is added in the time that follows, not by the last
        // move.
        const int before = player().mScore;
        runner.RunFor(0.6);
        EXPECT_EQ(player().mScore, before + c.bonus);
        EXPECT_EQ(hud.score, before + c.bonus);
        EXPECT_EQ(Open(), std::vector<std::string>{"Win"});
        // The layout list was emptied at the start of the pass, so exactly one change is expected
        // here, the one that hides the game's controls.
        EXPECT_EQ(hud.layout, std::vector<bool>{false});
        EXPECT_FALSE(hud.solutionLayout.empty());
        EXPECT_FALSE(hud.solutionLayout.back());
        EXPECT_GE(hud.giftHidden, 1);
        // Opening the win window ends the match in progress, deal pair and all.
        EXPECT_TRUE(save.dataUserClickCard.dataCardResumes.empty());
        EXPECT_EQ(settings().calendarData[0], "");

        runner.RunFor(Frame::WinWindowsScreen::kShowSeconds + 0.2);
        if (c.congrats) {
            ASSERT_EQ(dances.size(), 1u) << "the dance takes the table";
            EXPECT_TRUE(Open().empty()) << "the result waits for the dance's end";
            // The result must open within this call; no frame is run between the dance's end and
            // the check.
            dances[0]();
        } else {
            EXPECT_TRUE(dances.empty()) << "no dance with the setting off";
        }
        ASSERT_EQ(Open(), std::vector<std::string>{"Result"});
        // The statistics keep one entry per game type, so the bests are read at the index of the
        // mode now set.
        const auto t = static_cast<std::size_t>(ManagerLogic::GetGameTypeIndex());
        EXPECT_EQ(result->scoreText->text,
                  StageManager::ResultScoreText(before + c.bonus, c.bonus));
        EXPECT_EQ(result->bestScoreText->text, std::to_string(stats.topScore[t]));
        EXPECT_EQ(result->timeText->text, c.time);
        EXPECT_EQ(result->movesText->text, std::to_string(player().mMoves));
        EXPECT_EQ(result->bestMovesText->text, std::to_string(stats.moves[t]));
        EXPECT_TRUE(result->isWin);
        EXPECT_EQ(Names(result->buttonItems()), (std::vector<std::string>{"New Game", "Restart"}));
        // Going on asks the player for no video: no button wears the video mark.
        EXPECT_FALSE(result->buttonItems()[0]->data.mPlayAD);
        EXPECT_FALSE(result->buttonItems()[1]->data.mPlayAD);
        // Leaves no window open, so the next pass can again compare the complete list.
        popUp->Close();
    }
    // The second win was faster: its time is the best.
    EXPECT_EQ(result->bestTimeText->text, "00:07");
}

TEST_F(EndOfDeal, NewGameAfterTheWinGoesOnWhetherTheVideoPlaysOrNotAndOnlyOnce) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "video watched" : "video failed");
        // Emptied so that videos[0] is this pass's request. The daily count is taken before the
        // win and compared only after the video has been answered.
        videos.clear();
        const int daily = player().mDialyProgress;
        // The display opens the daily-box offer when the day's wins reach a box.
        hud.onDialyProgress = [this](std::int32_t) { popUp->ShowWindow(*boxOffer); };
        // Set here so that the check further down can see that going on to the next deal clears
        // it.
        settings().randomDeal = true;
        WinAndReachTheResult(watched ? 1 : 2);
        ASSERT_FALSE(HasFatalFailure());
        // Counted after the win, so that only deals made by the button are measured.
        const int deals = Count("Init");

        // The second press comes while the first video is still pending and must not ask for
        // another.
        Press(result->buttonItems(), "New Game");
        Press(result->buttonItems(), "New Game");
        ASSERT_EQ(videos.size(), 1u) << "one video for a double press";
        EXPECT_EQ(videos[0].placement, "NewGameAd");
        EXPECT_EQ(Open(), std::vector<std::string>{"Result"}) << "nothing moves before the video";
        if (watched)
            videos[0].finish();
        else
            videos[0].error();
        // A wrapper answering twice still makes one next deal.
        videos[0].error();
        runner.RunFrames(2);

        EXPECT_EQ(player().mDialyProgress, daily + 1);
        // The win is counted on the way to the next deal, and counting it opens the offer through
        // the hook above. Closing the result must therefore take away that window alone and not
        // whatever is on top.
        EXPECT_EQ(Open(), std::vector<std::string>{"DailyBoxOffer"})
            << "the result window closes, the offer opened by the win stays";
        EXPECT_FALSE(settings().randomDeal);
        EXPECT_EQ(hud.layout.back(), true);
        EXPECT_EQ(Count("Init"), deals + 1) << "one next deal";
        EXPECT_FALSE(sm.GetManagerLogic().isGameWin);
        popUp->Close();
    }
}

TEST(ResultScore, AWinsScoreShowsTheTablesScoreAndTheTimeBonus) {
    // The first argument is the total with the bonus already in it: 1234 - 200 = 1034 is the
    // table's own score. Without a bonus the second line is left out altogether.
    EXPECT_EQ(StageManager::ResultScoreText(1234, 200), "1234\n<size=26>1034 + 200 bonus</size>");
    EXPECT_EQ(StageManager::ResultScoreText(57, 0), "57");
}

TEST_F(EndOfDeal, RestartAfterTheWinCountsTheWinAndDealsTheSameCardsAgain) {
    settings().randomDeal = true;
    WinAndReachTheResult(1);
    ASSERT_FALSE(HasFatalFailure());
    // Read with the result window already open, so the increase checked below comes from pressing
    // the button and not from the win itself.
    const int daily = player().mDialyProgress;
    const auto pair = settings().calendarData;
    // Restart and Init are separate calls on the view: a replayed deal must raise the first and
    // leave the second alone.
    const int deals = Count("Init"), restarts = Count("Restart");
    Press(result->buttonItems(), "Restart");
    ASSERT_EQ(videos.size(), 1u);
    videos[0].finish();
    runner.RunFrames(2);
    EXPECT_EQ(player().mDialyProgress, daily + 1) << "the win is counted";
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Count("Restart"), restarts + 1) << "the same deal again";
    EXPECT_EQ(Count("Init"), deals) << "no new deal";
    EXPECT_EQ(settings().calendarData, pair);
    EXPECT_FALSE(sm.GetManagerLogic().isGameWin);
}

TEST_F(EndOfDeal, GivingUpShowsTheSameRowsUnawardedAndCountsNoWin) {
    DealPair(4);
    // A move is made first, so a match is really in progress when it is given up.
    Tap(view.TopOf(-105));
    const auto pair = settings().calendarData;
    const auto t = static_cast<std::size_t>(ManagerLogic::GetGameTypeIndex());
    // Taken after the move, so if that move counts the game as played it is already included;
    // giving up and dealing anew must add nothing.
    const int played = stats.gamesPlayed[t];
    const int daily = player().mDialyProgress;

    sm.OnNoUsefulHintsPressed();
    runner.RunFrames(2);
    EXPECT_TRUE(log.Contains("OnNoUsefulHintsPressed"));
    ASSERT_EQ(Open(), std::vector<std::string>{"Result"});
    EXPECT_FALSE(result->isWin);
    EXPECT_FALSE(settings().isGameWon);
    // The plain score, without the bonus line that a win gets.
    EXPECT_EQ(result->scoreText->text, std::to_string(player().mScore));
    EXPECT_EQ(result->timeText->text, "00:00");
    EXPECT_EQ(result->movesText->text, std::to_string(player().mMoves));
    EXPECT_EQ(Names(result->buttonItems()), (std::vector<std::string>{"New Game", "Restart"}));
    EXPECT_EQ(wins, 0);

    Press(result->buttonItems(), "New Game");
    ASSERT_EQ(videos.size(), 1u);
    videos[0].finish();
    runner.RunFrames(2);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(player().mDialyProgress, daily) << "giving up is not a daily win";
    EXPECT_EQ(stats.gamesWon[t], 0);
    EXPECT_EQ(stats.gamesPlayed[t], played);
    // One for the pair dealt at the start and one for the deal after giving up.
    EXPECT_EQ(Count("Init"), 2) << "a next deal";
    EXPECT_NE(settings().calendarData, pair) << "a new deal, not the one given up";
}

TEST_F(EndOfDeal,
       TheReplayBlocksTheTableAndPausesAndExitingOpensItsDialogWhoseRestartKeepsTheDeal) {
    DealPair(5);
    // A card move and a stock draw, so that there is progress to lose and the replay has to ask
    // first.
    Tap(view.TopOf(-111));
    sm.OnClickDeck();
    const auto pair = settings().calendarData;

    settings().isSolutionMode = true;  // the display's button sets it before the call
    sm.OnSolutionPressed();
    // Moves were made: the replay asks before it deals again.
    ASSERT_EQ(Open(), std::vector<std::string>{"Dialog"});
    Press(dialog->buttonItems(), "Ok");
    // The replay runs on the same deal laid out again, so it shows as a Restart and not as an
    // Init.
    EXPECT_EQ(Count("Restart"), 1);
    EXPECT_TRUE(sm.IsSolutionPlaying());
    EXPECT_TRUE(settings().isSolutionMode);
    ASSERT_FALSE(hud.solutionLayout.empty());
    EXPECT_TRUE(hud.solutionLayout.back());
    // The table as freshly dealt, and the reference for the rest of the test: the replay's delay,
    // its first visible step and the restart at the end are all measured against it.
    const auto start = view.Listing();

    // No gesture reaches the table while the replay runs.
    const int shifts = view.shifts;
    const std::size_t moves = view.moves.size();
    Tap(view.TopOf(-105));
    sm.OnClickDeck();
    sm.OnHintsPressed();
    EXPECT_EQ(view.shifts, shifts);
    EXPECT_EQ(view.moves.size(), moves);
    EXPECT_TRUE(view.hints.empty());

    runner.RunFor(1.0);
    EXPECT_EQ(view.Listing(), start) << "the replay waits for the deal to be dealt";
    // 1.0 + 0.7 = 1.7 s after the confirmation the replay is under way at its starting speed.
    runner.RunFor(0.7);
    ASSERT_FALSE(speeds.empty());
    EXPECT_EQ(speeds.back(), Speed::Solution1x);
    EXPECT_GE(hud.shields, 1);
    // Long enough for at least one step of the solution to change the table.
    runner.RunFrames(45);
    EXPECT_NE(view.Listing(), start) << "the solution plays";
    // Its button is still on the display: pressed again, it does not start over.
    const auto playing = view.Listing();
    sm.OnSolutionPressed();
    EXPECT_EQ(Count("Restart"), 1);
    EXPECT_EQ(view.Listing(), playing);

    // The speed is raised before the pause, so the stillness that follows cannot be put down to a
    // slow replay.
    sm.OnPlaySolution(Speed::Solution3x);
    EXPECT_EQ(speeds.back(), Speed::Solution3x);
    sm.OnPauseSolution();
    const auto paused = view.Listing();
    // Had the pause been ignored, 40 frames at triple speed would have moved a card.
    runner.RunFrames(40);
    EXPECT_EQ(view.Listing(), paused) << "paused";

    sm.OnExitSolution();
    runner.RunFrames(1);
    ASSERT_EQ(Open(), std::vector<std::string>{"Dialog"});
    EXPECT_EQ(dialog->headText->text, "DONE");
    EXPECT_EQ(dialog->infoText->text, "Would you like to start a new game?");
    EXPECT_EQ(Names(dialog->buttonItems()), (std::vector<std::string>{"New Game", "Restart"}));

    // No video is asked for on this path: the button acts at once, and one frame later the window
    // is gone.
    Press(dialog->buttonItems(), "Restart");
    runner.RunFrames(1);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Count("Restart"), 2);
    EXPECT_EQ(view.Listing(), start) << "the same cards dealt again";
    EXPECT_EQ(settings().calendarData, pair) << "restarting after a replay keeps the deal";
    EXPECT_FALSE(sm.IsSolutionPlaying());
    EXPECT_FALSE(settings().isSolutionMode);
    // Longer than the 45 frames that were enough to show the replay moving, so steps left over in
    // a queue would appear.
    runner.RunFrames(60);
    EXPECT_EQ(view.Listing(), start) << "the replay does not go on";
    // Counted from here: the replay's own draws, however many its solution began with, are
    // not the gesture's.
    const int shiftsAtRest = view.shifts;
    sm.OnClickDeck();
    EXPECT_EQ(view.shifts, shiftsAtRest + 1) << "the table takes gestures again";
    // The pair dealt at the start is the only new deal; both later layouts were restarts.
    EXPECT_EQ(Count("Init"), 1);
}

TEST_F(EndOfDeal, SolveAsksBeforeItThrowsAwayTheMovesAndCancelKeepsTheDeal) {
    DealPair(5);
    // One move is enough to bring up the question; with an untouched table the replay begins
    // without it.
    Tap(view.TopOf(-111));
    const auto before = view.Listing();
    sm.OnSolutionPressed();
    ASSERT_EQ(Open(), std::vector<std::string>{"Dialog"});
    EXPECT_EQ(dialog->headText->text, StageManager::kSolveHead);
    EXPECT_EQ(Names(dialog->buttonItems()), (std::vector<std::string>{"Ok", "Cancel"}));
    EXPECT_FALSE(sm.IsSolutionPlaying());
    Press(dialog->buttonItems(), "Cancel");
    // Half a second would let a replay or a restart set off by Cancel show itself in the checks
    // below.
    runner.RunFor(0.5);
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(sm.IsSolutionPlaying());
    EXPECT_EQ(Count("Restart"), 0);
    EXPECT_EQ(view.Listing(), before) << "the deal in progress goes on";
}

TEST_F(EndOfDeal, AReplayPlayedToItsEndWinsNothingAndItsNewGameDealsAFreshPair) {
    DealPair(6);
    const auto pair = settings().calendarData;
    // No move has been made on this deal, so the replay starts without the dialog.
    sm.OnSolutionPressed();
    // The same wait as in the test above, after which the replay runs and its speed can be
    // changed.
    runner.RunFor(1.7);
    sm.OnPlaySolution(Speed::Solution2x);
    const auto steps = engine().GetSolution().size();
    // FRAME_STEP frames are allowed for each command plus 20 to spare, so the length of the run
    // follows the length of the stored solution.
    runner.RunFrames(static_cast<int>(steps) * CommandListUpdater::FRAME_STEP + 20);
    EXPECT_TRUE(engine().IsComplete());
    ExpectAgree("after the replay");
    // A real win opens its window within 0.6 s of the last card, so after a full second a win
    // handled by mistake would be visible.
    runner.RunFor(1.0);
    EXPECT_EQ(wins, 0) << "no win handling during a replay";
    EXPECT_TRUE(std::find(hud.complete.begin(), hud.complete.end(), true) == hud.complete.end())
        << "no auto-complete offer during a replay";
    // The replay reaches its dialog by itself at the end, with no call to OnExitSolution.
    ASSERT_EQ(Open(), std::vector<std::string>{"Dialog"});

    Press(dialog->buttonItems(), "New Game");
    runner.RunFrames(2);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Count("Init"), 2);
    EXPECT_NE(settings().calendarData, pair);
    EXPECT_FALSE(engine().IsComplete());
}

TEST_F(EndOfDeal, AScoringChangeDealsANewNormalGameButReplaysADailyChallenge) {
    GameFlowDispatcher& flow = stage.AddComponent<GameFlowDispatcher>();
    flow.stageManager = &sm;
    runner.RunFrames(3);  // the dispatcher's first deal
    // A baseline, because the dispatcher has dealt on its own. DealPair adds one deal and the
    // scoring change another, which makes first + 2.
    const int first = Count("Init");

    DealPair(7);
    Tap(view.TopOf(-108));
    sm.OnClickDeck();
    // There must be a saved match to begin with, or finding it empty after the change would say
    // nothing.
    ASSERT_FALSE(save.dataUserClickCard.dataCardResumes.empty());
    const auto normal = settings().calendarData;
    // The flags are switched before the call, as OnScoringModeChanged takes no argument and has to
    // read the new mode from the settings.
    settings().isStandardSet = false;
    settings().isVegasSet = true;
    sm.OnScoringModeChanged();
    runner.RunFrames(1);
    EXPECT_EQ(Count("Init"), first + 2) << "a new deal at once";
    EXPECT_NE(settings().calendarData, normal);
    EXPECT_TRUE(save.dataUserClickCard.dataCardResumes.empty()) << "no saved match is left";
    EXPECT_FALSE(settings().isCriticalChanges);

    // A daily challenge keeps its deal and starts it again under the new scoring.
    DealPair(8);
    // Picked on the calendar: the pair on the table is the day's.
    settings().isCalendarGame = true;
    const auto daily = settings().calendarData;
    sm.OnClickDeck();
    const int deals = Count("Init");
    settings().isVegasSet = false;
    settings().isCumulativeVegasSet = true;
    sm.OnScoringModeChanged();
    runner.RunFrames(1);
    EXPECT_EQ(Count("Init"), deals);
    // This count runs from the start of the test, so it also shows that the normal game above was
    // not restarted.
    EXPECT_EQ(Count("Restart"), 1);
    EXPECT_EQ(settings().calendarData, daily);
    // The draw made before the change must be gone from the count: the challenge begins anew, not
    // just under other rules.
    EXPECT_EQ(player().mMoves, 0);
    EXPECT_TRUE(save.dataUserClickCard.dataCardResumes.empty());
    EXPECT_FALSE(settings().isCriticalChanges);
}

TEST_F(EndOfDeal, ADrawChangeKeepsTheDealAndTheNextStockTapDrawsByTheNewMode) {
    settings().isOneCardSet = true;
    DealPair(9);
    sm.OnClickDeck();
    const auto pair = settings().calendarData;
    // The saved steps include the draw just made; the change of mode must neither drop nor add
    // one.
    const auto steps = save.dataUserClickCard.dataCardResumes.size();
    const int shifts = view.shifts;

    // The test leaves isOneCardSet alone and passes false instead, so it is this call that has to
    // switch to drawing three cards.
    sm.OnDrawModeChanged(false);
    runner.RunFrames(2);
    EXPECT_EQ(Count("Init"), 1);
    EXPECT_EQ(Count("Restart"), 0);
    EXPECT_EQ(settings().calendarData, pair);
    EXPECT_EQ(save.dataUserClickCard.dataCardResumes.size(), steps) << "the saved match stays";
    sm.OnClickDeck();
    // Three more cards shifted by one tap, counted from after the first draw.
    EXPECT_EQ(view.shifts, shifts + 3);
    ExpectAgree("after a three-card draw on a one-card deal");
}

TEST_F(EndOfDeal, TheMenuButtonKeepsTheDealAndItsUndoSteps) {
    GameFlowDispatcher& flow = stage.AddComponent<GameFlowDispatcher>();
    flow.stageManager = &sm;
    // The dispatcher deals by itself here; this test does not call DealPair.
    runner.RunFrames(3);
    sm.OnClickDeck();
    // Without a step to undo at this point, the later check on the undo stack would be
    // meaningless.
    ASSERT_TRUE(sm.CheckCanUndoCommands());
    const auto listing = view.Listing();
    sm.OnBackToMenuPressed();
    EXPECT_TRUE(settings().isMenu);
    EXPECT_TRUE(sm.CheckCanUndoCommands()) << "the menu emptied the undo stack";
    EXPECT_EQ(view.Listing(), listing);
    const int deals = Count("Init");
    // The way back from the menu: the flag is cleared and the match goes on without a new deal.
    sm.OnOptionsPressed();
    runner.RunFrames(2);
    EXPECT_EQ(Count("Init"), deals);
    EXPECT_FALSE(settings().isMenu);
}

}  // namespace
}  // namespace MatchTest
