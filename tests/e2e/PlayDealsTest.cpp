// Whole deals played on the booted game the way a person plays them: the stored solution of
// each shipped deal translated into taps on cards, drags onto piles and taps on the stock, sent
// through the input queue. After every step the engine and the table must list the same cards.
// After each win the win window goes by and the result window's "New Game" is tapped, which
// brings the next deal after the post-win video.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "BootedTable.h"
#include "economy/TaskDataManager.h"

namespace {

using E2ETest::BootedTable;
using SolitaireEngine::ContractCommand;
using State = ContractCommand::State;

constexpr int kDealsPerMode = 25;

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

// The video forced after a win is an ad network's: with only the rewarded-video stand-in,
// available or not, New Game on the result window brings the next deal without a video, and
// the win counts once for the day and once for the win task.
class AfterTheWinTest : public BootedTable, public ::testing::WithParamInterface<bool> {};

TEST_P(AfterTheWinTest, NewGameOnTheResultWindowBringsTheNextDealWithoutTheStandInsVideo) {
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
    EXPECT_FALSE(Video().IsShowing()) << "the stand-in played the video forced after a win";
    ExpectTheNextDeal(1, 2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(player.mDialyProgress, daily + 1);
    EXPECT_EQ(WinTaskProgress(), counted) << "one win for each win task";
    runner->RunFor(10);
    EXPECT_EQ(Stage().dealtPairIndex(), 1) << "one next deal for two taps";
    EXPECT_EQ(player.mDialyProgress, daily + 1);
}

INSTANTIATE_TEST_SUITE_P(Video, AfterTheWinTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "Available" : "NotAvailable";
});

}  // namespace

// The solution replay on the booted game: after a draw, a winning line from there plays on the
// real table to the last card without a win, then the closing dialog's "Restart", tapped,
// deals the same cards again.
class ReplayTest : public BootedTable, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayTest, SolvePlaysToTheEndAndRestartDealsTheSameCards) {
    Boot(2, GetParam());
    Tap(-100);
    Settle();
    const auto dealt = Shell::GameSettings::Instance().calendarData;
    // A draw was made; once the worker knows a winning line from here, the replay plays it
    // and keeps the draw, asking nothing. (It searches in real time, the frames here run on
    // simulated time.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((!Stage().Winnable() || Stage().Winnable()->Searching()) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        runner->RunFrames(1);
    }
    Stage().OnSolutionPressed();
    runner->RunFor(0.5);
    EXPECT_FALSE(ButtonPoint("Ok")) << "a line from here needs no restart";
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Restart") && WindowsAtRest(); }, 120))
        << "the replay's dialog never came";
    EXPECT_TRUE(Stage().GetSolitaire()->IsComplete());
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
    EXPECT_FALSE(Stage().GetSolitaire()->IsComplete());
    // The table is the player's again: the deal can be won by hand.
    PlayTheSolution();
    if (HasFatalFailure()) return;
    runner->RunFor(0.7);
    EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, ReplayTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });
