// A minimised window is a paused game: the deal's clock and the play time that pays the online
// gifts wait for the player, and both go on when the window comes back.
#include <gtest/gtest.h>

#include "BootedTable.h"

namespace {

using E2ETest::BootedTable;

class MinimisedTest : public BootedTable {};

TEST_F(MinimisedTest, TheDealsClockAndThePlayTimeStandStillWhileTheWindowIsMinimised) {
    Boot(0, 1);
    Tap(-100);  // the first move starts the deal's clock
    runner->RunFor(2);
    const float timer = Player().mTimer;
    const auto played = Player().mOnlineTimeAll;
    ASSERT_GE(timer, 1.5f);

    runner->engine().NotifyPause(true);
    runner->RunFor(30);
    EXPECT_FLOAT_EQ(Player().mTimer, timer) << "the deal's clock ran while minimised";
    EXPECT_LE(Player().mOnlineTimeAll - played, 1) << "minimised time was paid as play time";

    runner->engine().NotifyPause(false);
    runner->RunFor(3);
    EXPECT_GE(Player().mTimer, timer + 2.5f)
        << "the clock did not go on after the window came back";
    EXPECT_GE(Player().mOnlineTimeAll - played, 2);
}

}  // namespace
