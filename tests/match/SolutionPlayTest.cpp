// The controller plays shipped deals to the win by their stored solutions, through the same
// gesture entries the table uses, while a fake view mirrors every command.
#include "MatchFixture.h"
#include "match/DealChoice.h"

namespace MatchTest {
namespace {

struct Mode {
    const char* name;
    bool oneCard;
};
void PrintTo(const Mode& m, std::ostream* os) {
    *os << m.name;
}

class SolutionPlay : public MatchFixture, public ::testing::WithParamInterface<Mode> {};

TEST_P(SolutionPlay, StoredSolutionsWinThroughGesturesWithViewAndEngineInStep) {
    const Mode mode = GetParam();
    settings().isOneCardSet = mode.oneCard;
    // A new deal comes from the graded file of the mode in force.
    const auto text = resources.LoadText(ManagerUtils::DealFilePath(settings()));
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
            PlayStep(solution[i], mode.oneCard);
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
        EXPECT_TRUE(sm.GetManagerLogic().isGameWin);
        const auto t = static_cast<std::size_t>(mode.oneCard ? 0 : 1);
        EXPECT_EQ(stats.gamesPlayed[t], k + 1);
        EXPECT_EQ(stats.gamesWon[t], k + 1);
        EXPECT_EQ(stats.currentWinningStreak[t], k + 1);
    }
}

// Every step is taken back once and made again: undo of each kind of step (moves with and
// without a turn, onto foundations, draws of one to three cards, recycles) restores exactly the
// table before it, and a card's foundation point is paid once in the end.
TEST_P(SolutionPlay, EveryStepUndoneAndMadeAgainStillWinsWithEachCardPaidOnce) {
    const Mode mode = GetParam();
    settings().isOneCardSet = mode.oneCard;
    for (int k = 25; k < 35; ++k) {
        SCOPED_TRACE(std::string(mode.name) + " pair " + std::to_string(k));
        DealPair(k);
        const int winsBefore = wins;
        const auto& solution = engine().GetSolution();
        for (std::size_t i = 0; i < solution.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i) + " " + solution[i].ToString());
            const auto before = EngineListing();
            const auto undoable = sm.Executor().executedCommands.size();
            PlayStep(solution[i], mode.oneCard);
            if (HasFatalFailure()) return;
            if (sm.Executor().executedCommands.size() == undoable) continue;  // a turn step
            ASSERT_EQ(sm.Executor().executedCommands.size(), undoable + 1) << "one step, one undo";
            const int pending = pendingTurn;
            sm.OnUndoPressed();
            ASSERT_EQ(EngineListing(), before) << "the undo did not restore the table";
            ExpectAgree("after the undo");
            if (HasFatalFailure()) return;
            pendingTurn = pending;
            PlayStep(solution[i], mode.oneCard);
            if (HasFatalFailure()) return;
            ExpectAgree("after the step made again");
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(engine().IsComplete());
        runner.RunFor(0.6);
        EXPECT_EQ(wins, winsBefore + 1);
        // No frame ran during play, so the time bonus divides by one second, never by zero.
        EXPECT_EQ(player().mScore, 52 + 10000);
    }
}

INSTANTIATE_TEST_SUITE_P(DrawModes, SolutionPlay,
                         ::testing::Values(Mode{"one-card", true}, Mode{"three-card", false}),
                         [](const auto& info) {
                             return info.param.oneCard ? "OneCard" : "ThreeCards";
                         });

}  // namespace
}  // namespace MatchTest
