// The controller plays shipped deals to the win by their stored solutions, through the same
// gesture entries the table uses, while a fake view mirrors every command.
#include "MatchFixture.h"

namespace MatchTest {
namespace {

using State = SolitaireEngine::ContractCommand::State;

struct Mode {
    const char* name;
    bool oneCard;
};

class SolutionPlay : public MatchFixture, public ::testing::WithParamInterface<Mode> {
protected:
    int pendingTurn = 0;

    // One stored solution step as the player would make it.
    void Play(const SolitaireEngine::ContractCommand& c, bool oneCard) {
        switch (c.action) {
            case State::Move: {
                const int target = view.TopOf(view.RootOf(c.idTo));
                const int rootBefore = view.RootOf(c.idTo);
                Drop(c.idFrom, target);
                ASSERT_EQ(view.RootOf(c.idFrom), rootBefore)
                    << "the drop of " << c.idFrom << " onto " << target << " was refused";
                if (pendingTurn > 0) {
                    ASSERT_TRUE(IsOpenInEngine(pendingTurn))
                        << "card " << pendingTurn << " not turned by the move";
                    pendingTurn = 0;
                }
                break;
            }
            case State::TurnCard:
                // The stored solutions name the turn just before the move that uncovers the
                // card; the controller turns it itself as part of that move.
                if (!IsOpenInEngine(c.idFrom)) pendingTurn = c.idFrom;
                break;
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                const int n =
                    static_cast<int>(c.action) - static_cast<int>(State::ShiftDeckOnece) + 1;
                const int before = view.shifts;
                for (int i = 0; i < (oneCard ? n : 1); ++i)
                    sm.OnClickDeck();
                ASSERT_EQ(view.shifts - before, n) << "a draw of " << n;
                break;
            }
            case State::ReverseDeck: {
                const int before = view.turnDecks;
                sm.OnTurnDeck();
                ASSERT_EQ(view.turnDecks, before + 1) << "the recycle was refused";
                break;
            }
            default:
                break;
        }
    }
};

TEST_P(SolutionPlay, StoredSolutionsWinThroughGesturesWithViewAndEngineInStep) {
    const Mode mode = GetParam();
    settings().isOneCardSet = mode.oneCard;
    const auto text = resources.LoadText(mode.oneCard ? "deals/OneCard" : "deals/ThreeCards");
    ASSERT_TRUE(text);
    SolutionAsset asset(*text);
    ASSERT_GE(asset.Count(), 25);
    for (int k = 0; k < 25; ++k) {
        SCOPED_TRACE(std::string(mode.name) + " pair " + std::to_string(k));
        DealPair(k);
        ASSERT_EQ(settings().calendarData, asset.At(k));
        ExpectAgree("after the deal");
        const int winsBefore = wins;
        const auto& solution = engine().GetSolution();
        ASSERT_FALSE(solution.empty());
        for (std::size_t i = 0; i < solution.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i) + " " + solution[i].ToString());
            Play(solution[i], mode.oneCard);
            if (HasFatalFailure()) return;
            ExpectAgree("after the step");
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(pendingTurn, 0);
        ASSERT_TRUE(engine().IsComplete());
        runner.RunFor(0.4);
        EXPECT_EQ(wins, winsBefore) << "the win must wait half a second";
        runner.RunFor(0.2);
        EXPECT_EQ(wins, winsBefore + 1);
        runner.RunFor(1.0);
        EXPECT_EQ(wins, winsBefore + 1) << "the win runs once per deal";
        EXPECT_TRUE(sm.managerLogic.isGameWin);
    }
}

INSTANTIATE_TEST_SUITE_P(DrawModes, SolutionPlay,
                         ::testing::Values(Mode{"one-card", true}, Mode{"three-card", false}),
                         [](const auto& info) {
                             return info.param.oneCard ? "OneCard" : "ThreeCards";
                         });

}  // namespace
}  // namespace MatchTest
