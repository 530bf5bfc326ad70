// Whole deals played on the booted game the way a person plays them: the stored solution of
// each shipped deal translated into taps on cards, drags onto piles and taps on the stock, sent
// through the input queue. After every step the engine and the table must list the same cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameFixture.h"
#include "app/art/Art.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "engine/Solitaire.h"
#include "match/GameFlowDispatcher.h"
#include "match/StageManager.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "shell/GameSettings.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {

using SolitaireEngine::ContractCommand;
using SolitaireEngine::IDebugCardInfo;
using State = ContractCommand::State;

constexpr int kDealsPerMode = 25;

class PlayDealsTest : public FrameTest::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // A small portrait phone: the cards' pictures are drawn at this size.
    static constexpr int kWidth = 540, kHeight = 960;
    std::unique_ptr<Platform::Renderer> renderer = Platform::Renderer::Offscreen(kWidth, kHeight);
    std::unique_ptr<Platform::FontLibrary> fonts = std::make_unique<Platform::FontLibrary>();
    Platform::Screen screen{renderer.get(), fonts.get(), {kWidth, kHeight}};
    int wins = 0;

    ~PlayDealsTest() override {
        game.reset();
        Art::ReleaseCaches();
    }

    void Boot(int firstDeal) {
        Frame::GameRuntime::Options o = Options();
        Frame::GameRuntime::Options game =
            App::GameOptions(dir.path().string(), {.deal = firstDeal, .draw = GetParam()});
        o.stageBuilder = std::move(game.stageBuilder);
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
    void Tap(int id) {
        const glm::vec2 at = PointOf(id);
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
};

TEST_P(PlayDealsTest, ShippedDealsAreWonByTheirSolutionsThroughTapsAndDrags) {
    Boot(0);
    for (int k = 0; k < kDealsPerMode; ++k) {
        SCOPED_TRACE("deal " + std::to_string(k) + " of draw " + std::to_string(GetParam()));
        if (k > 0) {
            Stage().dealPairIndex = k;
            Shell::GameSettings::Instance().calendarData = {"", ""};
            GameFlowDispatcher::Instance()->NewGame();
            runner->RunFrames(2);
            Settle();
        }
        ASSERT_EQ(Stage().dealtPairIndex(), k);
        ASSERT_EQ(View().GetAllCards(), EngineListing()) << "after the deal";
        const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
        const int winsBefore = wins;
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
        // Half a second after the last move the win is seen, once.
        runner->RunFor(0.7);
        EXPECT_EQ(wins, winsBefore + 1);
        runner->RunFor(1);
        EXPECT_EQ(wins, winsBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(DrawModes, PlayDealsTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

}  // namespace
