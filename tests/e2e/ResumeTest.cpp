// What a player earned survives the program ending at any moment: the booted game is ended at
// the worst instants of play and started again on the same data folder.
#include <gtest/gtest.h>

#include <numeric>

#include "BootedTable.h"
#include "shell/StatsSettings.h"

namespace {

using E2ETest::BootedTable;

class ResumeTest : public BootedTable {
protected:
    static int GamesWon() {
        const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
        return stats ? std::accumulate(stats->gamesWon.begin(), stats->gamesWon.end(), 0) : -1;
    }
};

TEST_F(ResumeTest, AWonTableEndedBeforeItsWinWasTakenInFinishesTheWinAtTheNextStart) {
    Boot(0, 1);
    PlayTheSolution();
    if (HasFatalFailure()) return;
    // The last card has landed and the won table is stored; the win is seen half a second
    // later. The program ends in between.
    ASSERT_EQ(wins, 0);
    Restart();
    Boot(std::nullopt, std::nullopt);
    ASSERT_EQ(Stage().dealtPairIndex(), 0) << "the won deal was not laid out again";
    ASSERT_TRUE(runner->RunUntil([this] { return wins == 1; }, 5)) << "the win was lost";
    EXPECT_EQ(GamesWon(), 1);
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    ExpectTheNextDeal(1, 5);
    if (HasFatalFailure()) return;
    // Taken in once: a start after the win window is not a second win.
    Restart();
    Boot(std::nullopt, std::nullopt);
    runner->RunFor(2);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(GamesWon(), 1);
    EXPECT_EQ(Stage().dealtPairIndex(), 1);
}

}  // namespace
