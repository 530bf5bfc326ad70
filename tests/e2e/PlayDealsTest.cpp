// Whole deals played on the booted game the way a person plays them: the stored solution of
// each shipped deal translated into taps on cards, drags onto piles and taps on the stock, sent
// through the input queue. After every step the engine and the table must list the same cards.
// After each win the win window goes by and the result window's "New Game" is tapped, which
// brings the next deal after the post-win video.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameFixture.h"
#include "app/art/Art.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "economy/GameDataManager.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "engine/Solitaire.h"
#include "frame/core/AppConfig.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/WinWindowsScreen.h"
#include "match/GameFlowDispatcher.h"
#include "match/StageManager.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameSettings.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {

using SolitaireEngine::ContractCommand;
using SolitaireEngine::IDebugCardInfo;
using State = ContractCommand::State;

constexpr int kDealsPerMode = 25;

// The booted game on a small portrait phone, played by gestures.
class BootedTable : public FrameTest::GameFixture {
protected:
    // A small portrait phone: the cards' pictures are drawn at this size.
    static constexpr int kWidth = 540, kHeight = 960;
    std::unique_ptr<Platform::Renderer> renderer = Platform::Renderer::Offscreen(kWidth, kHeight);
    std::unique_ptr<Platform::FontLibrary> fonts = std::make_unique<Platform::FontLibrary>();
    Platform::Screen screen{renderer.get(), fonts.get(), {kWidth, kHeight}};
    int wins = 0;

    ~BootedTable() override {
        game.reset();
        Art::ReleaseCaches();
    }

    // `video` is the rewarded-video stand-in's availability ("available" or "none").
    void Boot(int firstDeal, int draw, const std::string& video = "none") {
        Frame::GameRuntime::Options o = Options();
        Frame::GameRuntime::Options game =
            App::GameOptions(dir.path().string(), {.deal = firstDeal, .draw = draw});
        o.stageBuilder = std::move(game.stageBuilder);
        o.config[Frame::AppConfig::kRewardedVideo] = video;
        StartGame(std::move(o));
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready && Table().ready(); }, 30))
            << "the first deal never came";
        StageManager::Instance()->OnGameCompletedEvent.Subscribe([this] { ++wins; });
    }

    static const App::ScriptTable& Table() { return App::ScriptPlayer::Table(); }
    static StageManager& Stage() { return *StageManager::Instance(); }
    static SolitaireStageViewHelperClass& View() {
        return *SolitaireStageViewHelperClass::instance();
    }

    void Settle() {
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 10))
            << "the table did not come to rest";
    }
    glm::vec2 PointOf(int id) {
        const auto at = Table().screenPointOf(id);
        EXPECT_TRUE(at) << "no object " << id << " on the table";
        return at.value_or(glm::vec2(-1, -1));
    }
    // A finger down on one frame and up on the next.
    void Tap(int id) { TapAt(PointOf(id)); }
    void TapAt(glm::vec2 at) {
        const double now = runner->engine().time().realtimeSinceStartup();
        runner->Schedule(now + 0.5 * runner->frameInterval(),
                         Platform::InputEvent::PointerDown(at.x, at.y));
        runner->Schedule(now + 1.5 * runner->frameInterval(),
                         Platform::InputEvent::PointerUp(at.x, at.y));
        runner->RunFrames(3);
    }
    void Drag(int id, int target) {
        const glm::vec2 from = PointOf(id), to = PointOf(target);
        runner->Drag(from.x, from.y, to.x, to.y, 8);
        runner->RunFrames(12);
    }

    // The middle of the shown button labelled `label` on the open windows, found by its
    // object's name as a script's "press" finds it; none while no such button shows.
    static std::optional<glm::vec2> ButtonPoint(const std::string& label) {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        if (!popUp || !popUp->animator) return std::nullopt;
        std::vector<const Platform::GameObject*> walk;
        for (const auto& w : popUp->animator->windows())
            if (const Platform::GameObject* o = w.Obj.Get()) walk.push_back(o);
        while (!walk.empty()) {
            const Platform::GameObject* o = walk.back();
            walk.pop_back();
            if (!o->activeInHierarchy()) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i)
                walk.push_back(&o->child(i));
            if (o->name() != "ResultButton") continue;
            auto* button = o->GetComponent<Frame::UserWindow::ResultButtonIniter>();
            if (!button || button->data.Name != label) continue;
            auto* rt = o->GetComponent<Platform::UI::RectTransform>();
            const Platform::UI::Canvas* canvas = nullptr;
            for (const Platform::GameObject* p = o; p && !canvas; p = p->parent())
                canvas = p->GetComponent<Platform::UI::Canvas>();
            if (!rt || !canvas) return std::nullopt;
            const auto corners = rt->WorldCorners();
            return canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
        }
        return std::nullopt;
    }
    static bool WindowsAtRest() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        return popUp && popUp->animator && !popUp->animator->isAnimating;
    }
    // From the win to the result window: the win window closes by itself, the result window
    // slides in with its "New Game" button.
    void ReachTheResultWindow() {
        ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("New Game") && WindowsAtRest(); },
                                     Frame::WinWindowsScreen::kShowSeconds + 3))
            << "no result window after the win";
    }
    // Taps "New Game" on the result window, twice as an impatient player does; the next deal
    // is pair `next` of the draw mode's file.
    void TapNewGame(int next) {
        Stage().dealPairIndex = next;
        const glm::vec2 at = *ButtonPoint("New Game");
        TapAt(at);
        TapAt(at);
    }
    void ExpectTheNextDeal(int next, double within) {
        ASSERT_TRUE(runner->RunUntil(
            [next] {
                return Stage().dealtPairIndex() == next && Table().ready() && !Table().busy();
            },
            within))
            << "deal " << next << " did not come";
        EXPECT_FALSE(ButtonPoint("New Game")) << "the result window stays open";
        EXPECT_FALSE(Stage().managerLogic.isGameWin);
        CloseTheDailyOffer();
    }
    // From the third win of a day on, each win offers the day's gold over the next deal; the
    // player closes it to play on.
    void CloseTheDailyOffer() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        Platform::GameObject* window = popUp ? popUp->ShowRewardScreen.Get() : nullptr;
        if (!window || !window->activeInHierarchy()) return;
        window->GetComponent<Economy::ShowRewardScreen>()->OnExitBtnTrigger();
        ASSERT_TRUE(runner->RunUntil(
            [window] { return !window->activeInHierarchy() && WindowsAtRest(); }, 3))
            << "the daily offer did not close";
    }

    static int RootOf(int id) {
        const auto item = View().FindCardItem(id);
        return item ? item->rootId : 0;
    }
    static bool IsFoundation(int root) { return root <= -101 && root >= -104; }

    std::vector<IDebugCardInfo> EngineListing() {
        auto cards = Stage().solitaire->GetAllCards();
        std::sort(cards.begin(), cards.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        return cards;
    }

    // Plays one command of a stored solution by gestures; a turn needs none (a move turns the
    // card it uncovers).
    void Play(const ContractCommand& c) {
        switch (c.action) {
            case State::Move:
                // To a foundation a tap finds the place; elsewhere the card is dragged there.
                if (IsFoundation(RootOf(c.idTo)))
                    Tap(c.idFrom);
                else
                    Drag(c.idFrom, c.idTo);
                break;
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                const bool one = Shell::GameSettings::Instance().isOneCardSet;
                const int taps =
                    one ? static_cast<int>(c.action) - static_cast<int>(State::ShiftDeckOnece) + 1
                        : 1;
                for (int i = 0; i < taps; ++i) {
                    Tap(-100);
                    Settle();
                }
                break;
            }
            case State::ReverseDeck:
                Tap(-100);
                break;
            default:
                break;
        }
        Settle();
    }

    // Plays the deal on the table to its last card by its stored solution, checking the table
    // against the engine after every step.
    void PlayTheSolution() {
        ASSERT_EQ(View().GetAllCards(), EngineListing()) << "after the deal";
        const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
        for (std::size_t i = 0; i < solution.size(); ++i) {
            const ContractCommand& c = solution[i];
            Play(c);
            ASSERT_EQ(View().GetAllCards(), EngineListing())
                << "after step " << i << " " << c.ToString();
            if (c.action == State::Move) {
                const auto moved = View().FindCardItem(c.idFrom);
                ASSERT_TRUE(moved);
                ASSERT_EQ(moved->parentId, c.idTo)
                    << "step " << i << " " << c.ToString() << " put the card elsewhere";
            }
        }
        EXPECT_TRUE(Stage().solitaire->IsComplete());
    }
};

class PlayDealsTest : public BootedTable, public ::testing::WithParamInterface<int> {};

TEST_P(PlayDealsTest, ShippedDealsAreWonByTheirSolutionsThroughTapsAndDrags) {
    Boot(0, GetParam());
    for (int k = 0; k < kDealsPerMode; ++k) {
        SCOPED_TRACE("deal " + std::to_string(k) + " of draw " + std::to_string(GetParam()));
        ASSERT_EQ(Stage().dealtPairIndex(), k);
        const int winsBefore = wins;
        PlayTheSolution();
        if (HasFatalFailure()) return;
        // Half a second after the last move the win is seen, once.
        runner->RunFor(0.7);
        EXPECT_EQ(wins, winsBefore + 1);
        runner->RunFor(1);
        EXPECT_EQ(wins, winsBefore + 1);
        if (k + 1 == kDealsPerMode) break;
        ReachTheResultWindow();
        if (HasFatalFailure()) return;
        TapNewGame(k + 1);
        ExpectTheNextDeal(k + 1, 5);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(DrawModes, PlayDealsTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

// The post-win video on the rewarded-video stand-in: watched to its end or not available at all,
// the next deal comes, and the win counts once for the day and once for the win task.
class AfterTheWinTest : public BootedTable, public ::testing::WithParamInterface<bool> {
protected:
    // The progress of every daily task that counts wins.
    static std::vector<int> WinTaskProgress() {
        std::vector<int> progress;
        for (const auto& task : Economy::TaskDataManager::Instance().GetAllDialyTaskList())
            if (task.mBaseInfo && task.mBaseInfo->mTaskType == Economy::eTaskType::win)
                progress.push_back(task.mProgress);
        return progress;
    }
};

TEST_P(AfterTheWinTest, NewGameOnTheResultWindowBringsTheNextDealAfterTheVideo) {
    const bool available = GetParam();
    Boot(0, 1, available ? "available" : "none");
    PlayTheSolution();
    if (HasFatalFailure()) return;
    const auto& player = *Economy::GameDataManager::Instance().mPlayerData;
    const int daily = player.mDialyProgress;
    std::vector<int> counted = WinTaskProgress();
    ASSERT_FALSE(counted.empty()) << "no daily task counts wins";
    for (int& p : counted)
        ++p;
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    if (available) {
        // The video plays first; the table waits under it.
        runner->RunFor(1);
        EXPECT_EQ(Stage().dealtPairIndex(), 0);
        EXPECT_TRUE(ButtonPoint("New Game"));
        ExpectTheNextDeal(1, 10);
    } else {
        ExpectTheNextDeal(1, 2);
    }
    if (HasFatalFailure()) return;
    EXPECT_EQ(player.mDialyProgress, daily + 1);
    EXPECT_EQ(WinTaskProgress(), counted) << "one win for each win task";
    runner->RunFor(10);
    EXPECT_EQ(Stage().dealtPairIndex(), 1) << "one next deal for two taps";
    EXPECT_EQ(player.mDialyProgress, daily + 1);
}

INSTANTIATE_TEST_SUITE_P(Video, AfterTheWinTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "NotAvailable"; });

}  // namespace

// The solution replay on the booted game: the deal is dealt again and its stored solution plays
// on the real table to the last card without a win, then the closing dialog's "Restart", tapped,
// deals the same cards again.
class ReplayTest : public BootedTable, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayTest, TheStoredSolutionPlaysToTheEndAndRestartDealsTheSameCards) {
    Boot(2, GetParam());
    Tap(-100);
    Settle();
    const auto dealt = Shell::GameSettings::Instance().calendarData;
    Stage().OnSolutionPressed();
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Restart") && WindowsAtRest(); }, 120))
        << "the replay's dialog never came";
    EXPECT_TRUE(Stage().solitaire->IsComplete());
    EXPECT_EQ(View().GetAllCards(), EngineListing()) << "the replay left view and engine apart";
    EXPECT_EQ(wins, 0) << "a replay is not a win";
    EXPECT_TRUE(ButtonPoint("New Game"));

    TapAt(*ButtonPoint("Restart"));
    ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 10));
    runner->RunFor(1);
    EXPECT_FALSE(ButtonPoint("Restart"));
    EXPECT_FALSE(Stage().IsSolutionPlaying());
    EXPECT_EQ(Shell::GameSettings::Instance().calendarData, dealt);
    EXPECT_EQ(Stage().dealtPairIndex(), 2);
    EXPECT_EQ(View().GetAllCards(), EngineListing());
    EXPECT_FALSE(Stage().solitaire->IsComplete());
    // The table is the player's again: the deal can be won by hand.
    PlayTheSolution();
    if (HasFatalFailure()) return;
    runner->RunFor(0.7);
    EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, ReplayTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });
