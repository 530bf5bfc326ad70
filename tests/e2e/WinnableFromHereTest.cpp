// The booted game knows, after each move, whether the deal can still be won from the table:
// the mode label says so, and Solve plays a winning line from where the player stands.
#include "BootedTable.h"
#include "match/DealChoice.h"

namespace E2ETest {
namespace {

using Answer = ManagerUtils::WinnableWatch::Answer;

class WinnableFromHereTest : public BootedTable {
protected:
    static Shell::GameSettings& Settings() { return Shell::GameSettings::Instance(); }
    static Answer Current() {
        return Stage().Winnable() ? Stage().Winnable()->Current() : Answer::Unknown;
    }
    static std::string ModeWord() {
        return HUDController::instance->widgets().playModes.front()->text;
    }
    static std::string DealLine() {
        return HUDController::instance->widgets().dealLabels.front()->text;
    }
    void Draw() {
        Tap(-100);
        Settle();
    }
};

TEST_F(WinnableFromHereTest, SolveOffTheStoredPathWinsFromThereKeepingTheMoves) {
    Boot(0, 1);
    Settle();
    for (int i = 0; i < 5; ++i)
        Draw();
    AwaitWinnableAnswer();
    ASSERT_EQ(Current(), Answer::Yes);
    EXPECT_EQ(ModeWord(), "Winnable");
    const int movesBefore = Player().mMoves;
    ASSERT_GE(movesBefore, 5);
    Stage().OnSolutionPressed();
    int fewest = movesBefore;
    ASSERT_TRUE(runner->RunUntil(
        [&fewest] {
            fewest = std::min(fewest, static_cast<int>(Player().mMoves));
            return Stage().GetSolitaire()->IsComplete() && !Table().busy();
        },
        600))
        << "the line from here did not win the deal";
    // A replay of the stored solution would have dealt again, from no moves.
    EXPECT_GE(fewest, movesBefore);
    EXPECT_EQ(View().GetAllCards(), EngineListing());
}

TEST_F(WinnableFromHereTest, ADrawThatLosesTheDealIsToldAndUndoBringsBackAWinnableTable) {
    Boot(0, 1);
    // Cumulative Vegas: the waste never goes back, so a draw can pass a card the deal needs.
    auto& s = Settings();
    s.isStandardSet = false;
    s.isVegasSet = false;
    s.isCumulativeVegasSet = true;
    s.calendarData = {"", ""};
    Stage().SetNextDealPair(1);
    Stage().OnNewGame();
    ASSERT_TRUE(runner->RunUntil(
        [] { return Stage().dealtPairIndex() == 1 && Table().ready() && !Table().busy(); }, 10));
    ASSERT_EQ(ManagerUtils::RecycleLimit(s), 0);
    AwaitWinnableAnswer();
    ASSERT_EQ(Current(), Answer::Yes) << "a shipped deal is winnable as dealt";
    int draws = 0;
    while (Current() != Answer::No && draws < 24) {
        Draw();
        ++draws;
        AwaitWinnableAnswer();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(Current(), Answer::No) << "no draw lost this deal";
    EXPECT_EQ(ModeWord(), "Can't be won from here");
    EXPECT_NE(DealLine().find("1 undo back"), std::string::npos) << DealLine();
    Stage().OnUndoPressed();
    Settle();
    AwaitWinnableAnswer();
    EXPECT_EQ(Current(), Answer::Yes);
    EXPECT_EQ(ModeWord(), "Winnable");
    EXPECT_EQ(DealLine().find("undo"), std::string::npos) << DealLine();
}

}  // namespace
}  // namespace E2ETest
