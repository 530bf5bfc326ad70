/*
 * Drives the reward window the way a player would and checks what ends up in the player record. A
 * test boots the fixture, opens the window with ShowShowRewardItem or with a RewardCatalogue
 * request through ShowReward, presses its buttons and compares the record before and after. Two
 * things are followed throughout: the grant, which must arrive once whichever way the window
 * closes, and the caller's action, which runs on a finished video or on a take that asks for a
 * refresh. Tests in which a video starts use Boot(true); after Boot(false) a video request fails.
 */
#include <gtest/gtest.h>

#include "RewardFixture.h"
#include "economy/RewardCatalogue.h"

using namespace Economy;
using T = Economy::eShowRewardType;
using R = Economy::ResourceType;

namespace {

class RewardWindowTest : public EconomyTest::RewardFixture {};

TEST_F(RewardWindowTest, ATakeGrantsTheKindWithWholeNumbersForCountedKinds) {
    Boot(false);
    struct Case {
        R kind;
        float amount;
        std::int64_t gold;
        float cash;
        int undo, wand;
    };
    // Counted kinds lose their fraction: 45.9 gold adds 45 and 3.7 undos add 3, while 1.37 cash is
    // granted with its fraction.
    const Case cases[] = {
        {R::GOLD, 45.9f, 45, 0, 0, 0}, {R::MONEY, 1.37f, 0, 1.37f, 0, 0},
        {R::Undo, 3.7f, 0, 0, 3, 0},   {R::Tips, 2, 0, 0, 0, 2},
        {R::diamond, 5, 0, 0, 0, 0},  // shown, grants nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Must be a copy. Player() gives access to the live record, so a reference would change
        // along with the take and each difference would be zero.
        const PlayerData before = Player();
        ShowRewardScreen* s =
            ShowShowRewardItem("Surprise", T::OnlyGet, c.kind, c.amount, R::None, 0);
        // Stops the test if the window was refused, before its buttons are used.
        ASSERT_EQ(s, reward);
        EXPECT_TRUE(reward->getBtn->activeSelf());
        EXPECT_FALSE(reward->multipleBtn->activeSelf());
        reward->OnGetBtnTrigger();
        EXPECT_FALSE(RewardOpen());
        EXPECT_EQ(Player().mGold - before.mGold, c.gold);
        EXPECT_NEAR(Player().mCash - before.mCash, c.cash, 1e-5);
        EXPECT_EQ(Player().mUnDoTime - before.mUnDoTime, c.undo);
        EXPECT_EQ(Player().mMagicBanTime - before.mMagicBanTime, c.wand);
    }
}

TEST_F(RewardWindowTest, ASecondRequestWhileOneIsOpenIsDropped) {
    Boot(false);
    ASSERT_NE(ShowShowRewardItem("Surprise", T::GetAndADMultiple, R::GOLD, 300, R::None, 0),
              nullptr);
    // The second request returns null and leaves the first window's kind and amount alone. It
    // isn't queued either: once the first is taken, a new request opens at once.
    EXPECT_EQ(ShowShowRewardItem("Surprise", T::OnlyGet, R::MONEY, 5, R::None, 0), nullptr);
    EXPECT_EQ(reward->kind(), R::GOLD);
    EXPECT_EQ(reward->value(), 300);
    EXPECT_EQ(OpenWindows(), 1u);
    reward->OnGetBtnTrigger();
    EXPECT_NE(ShowShowRewardItem("Surprise", T::OnlyGet, R::MONEY, 5, R::None, 0), nullptr);
}

TEST_F(RewardWindowTest, TheTriplingVideoGrantsThreeTimesOnTheTakeAndRunsTheActionOnce) {
    Boot(true);
    const std::int64_t gold = Player().mGold;
    int done = 0;
    // The action is a lambda that counts its own runs, so a repeated run shows up as 2.
    ShowReward(*RewardCatalogue::DailyTask(R::GOLD, 300), [&] { ++done; });
    EXPECT_FALSE(reward->IsNormal);
    reward->OnMultipleBtnTrigger();
    WatchVideo();
    // The id comes from the daily task request; a plain window asks for "Multiple" instead.
    EXPECT_TRUE(VideoAsked("Multiple_DailyTask"));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(RewardOpen());
    // The finished video doesn't close the window. It turns into a plain take of 300 * 3 = 900,
    // and the gold is added when that take is pressed.
    EXPECT_EQ(reward->curType(), T::OnlyGet);
    EXPECT_TRUE(reward->IsNormal);
    EXPECT_EQ(reward->value(), 900);
    EXPECT_FALSE(reward->needRefresh());  // the plain take must not run the action again
    reward->OnGetBtnTrigger();
    EXPECT_EQ(Player().mGold - gold, 900);
    EXPECT_EQ(done, 1);
}

TEST_F(RewardWindowTest, AWatchedVideoIsGrantedEvenWhenTheWindowIsThenClosed) {
    Boot(true);
    const float cash = Player().mCash;
    int done = 0;
    ShowReward(*RewardCatalogue::DailyTask(R::MONEY, 2), [&] { ++done; });
    reward->OnPlayADTrigger();
    WatchVideo();
    EXPECT_EQ(done, 1);
    // The action has run but the cash isn't paid yet. The window remembers the debt, and closing
    // it with the exit button pays it.
    EXPECT_TRUE(reward->rewardOwed());
    reward->OnExitBtnTrigger();
    EXPECT_FALSE(RewardOpen());
    EXPECT_NEAR(Player().mCash - cash, 2, 1e-5);
    // Closed by the back key instead: granted once as well.
    ShowReward(RewardCatalogue::BuyTips());
    const int wand = Player().mMagicBanTime;
    reward->OnPlayADTrigger();
    WatchVideo();
    // Closes through the pop-up stack rather than the exit button, so the owed reward has to be
    // paid on a path without a button handler. Two frames run before the result is read.
    popUps->Close();
    runner->RunFrames(2);
    EXPECT_EQ(Player().mMagicBanTime - wand, 3);
    // Still 2 above the start: closing the second window must not pay the first window's cash
    // again.
    EXPECT_NEAR(Player().mCash - cash, 2, 1e-5);
}

TEST_F(RewardWindowTest, AVideoThatEndsAfterTheWindowClosedIsStillGranted) {
    Boot(true);
    const std::int64_t gold = Player().mGold;
    int done = 0;
    ShowReward(RewardCatalogue::OnlineGift(60), [&] { ++done; });
    reward->OnMultipleBtnTrigger();
    // Lets the video start but not finish, so the exit below comes in the middle of it.
    runner->RunFor(1);
    reward->OnExitBtnTrigger();  // closed while the video plays
    EXPECT_EQ(Player().mGold, gold);
    WatchVideo();
    EXPECT_EQ(done, 1);
    // 60 gold tripled is 180, paid although no window is open to take it. With nothing owed
    // afterwards, it can't be paid a second time.
    EXPECT_EQ(Player().mGold - gold, 180);
    EXPECT_FALSE(reward->rewardOwed());
    EXPECT_FALSE(RewardOpen());
}

TEST_F(RewardWindowTest, AVideoThatFailsKeepsTheWindowAndGrantsNothing) {
    Boot(false);
    const float cash = Player().mCash;
    int done = 0;
    ShowReward(RewardCatalogue::RedCard(Player().mCash), [&] { ++done; });
    reward->OnPlayADTrigger();
    EXPECT_EQ(Tip(), "No Ads Now!");
    EXPECT_TRUE(RewardOpen());
    // The type is unchanged after the failure, so the video button can be tried again. Leaving now
    // pays nothing, because nothing is owed.
    EXPECT_EQ(reward->curType(), T::OnlyPlayAD);
    reward->OnExitBtnTrigger();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Player().mCash, cash);
}

TEST_F(RewardWindowTest, AVideoClosedBeforeItsEndGrantsNothing) {
    Boot(true);
    const std::int64_t gold = Player().mGold;
    ShowReward(RewardCatalogue::LoginGift(40));
    reward->OnMultipleBtnTrigger();
    runner->RunFor(1);
    Video().Cancel();
    // Gives the cancelled video time to report back before the tip and the window are read.
    runner->RunFor(0.6);
    EXPECT_EQ(Tip(), "No Ads Now!");
    // Still 40 and not 120: the amount is tripled by a finished video, not by the press.
    EXPECT_EQ(reward->value(), 40);
    EXPECT_FALSE(reward->rewardOwed());
    reward->OnExitBtnTrigger();
    EXPECT_EQ(Player().mGold, gold);
}

TEST_F(RewardWindowTest, TheDefaultVideoIdsFollowTheButtonAndKind) {
    Boot(true);
    const std::pair<R, const char*> cases[] = {{R::GOLD, "GoldGift"},
                                               {R::MONEY, "CashGift"},
                                               {R::Undo, "BuyUndo"},
                                               {R::Tips, "BuyMagicBan"}};
    for (const auto& [kind, id] : cases) {
        ShowShowRewardItem("Surprise", T::OnlyPlayAD, kind, 1, R::None, 0);
        reward->OnPlayADTrigger();
        WatchVideo();
        EXPECT_TRUE(VideoAsked(id)) << id;
        // Closes the window before the next round; a request made while it is open would be
        // dropped.
        reward->OnGetBtnTrigger();
    }
    ShowShowRewardItem("Surprise", T::GetAndADMultiple, R::GOLD, 10, R::None, 0);
    reward->OnMultipleBtnTrigger();
    WatchVideo();
    EXPECT_TRUE(VideoAsked("Multiple"));
}

TEST_F(RewardWindowTest, BuyingCostsGoldAndIsRefusedWithoutEnough) {
    Boot(false);
    Player().mGold = 1000;
    const int undo = Player().mUnDoTime;
    ShowReward(RewardCatalogue::UndoShop());
    EXPECT_TRUE(reward->buyBtn->activeSelf());
    EXPECT_TRUE(reward->playADBtn->activeSelf());
    reward->OnBuyBtnTrigger();
    // Three undos cost 1500 gold, so 1000 is refused with nothing deducted and the window still
    // offers both ways to pay.
    EXPECT_EQ(Tip(), "Not enough coins.");
    EXPECT_EQ(Player().mGold, 1000);
    EXPECT_EQ(reward->curType(), T::PlayADAndBuy);

    Player().mGold = 2000;
    reward->OnBuyBtnTrigger();
    // 2000 - 1500 leaves 500. Buying takes the gold at once, but the undos come with the take that
    // follows.
    EXPECT_EQ(Player().mGold, 500);
    EXPECT_EQ(reward->curType(), T::OnlyGet);
    reward->OnGetBtnTrigger();
    EXPECT_EQ(Player().mUnDoTime - undo, 3);

    // Paid for and then closed: the coins are not lost for nothing.
    Player().mGold = 1500;
    ShowReward(RewardCatalogue::UndoShop());
    reward->OnBuyBtnTrigger();
    reward->OnExitBtnTrigger();
    // Exactly the price is enough and leaves 0.
    EXPECT_EQ(Player().mGold, 0);
    // Counted from the start of the test: 3 from the take and 3 more from the exit.
    EXPECT_EQ(Player().mUnDoTime - undo, 6);
}

TEST_F(RewardWindowTest, ThePlainTakeRunsTheActionOnlyWhenAskedToRefresh) {
    Boot(false);
    int done = 0;
    ShowReward(RewardCatalogue::WinCountReached(), [&] { ++done; });
    reward->OnGetBtnTrigger();
    // This request doesn't ask for a refresh, so its take leaves the action alone; the daily box
    // below does ask and runs it once.
    EXPECT_EQ(done, 0);
    ShowReward(*RewardCatalogue::DailyBox(3, 0), [&] { ++done; });
    reward->OnGetBtnTrigger();
    EXPECT_EQ(done, 1);
}

TEST_F(RewardWindowTest, TakingGoldOrCashCountsTowardsTheTasksAndTheTakeCounter) {
    Boot(false);
    const int count = Player().mGetGoldOrCashCount;
    const std::int64_t today = Player().mGetGoldFromCurDay;
    ShowShowRewardItem("Surprise", T::OnlyGet, R::GOLD, 300, R::None, 0);
    reward->OnGetBtnTrigger();
    EXPECT_EQ(Player().mGetGoldOrCashCount - count, 1);
    EXPECT_EQ(Player().mGetGoldFromCurDay - today, 300);
    bool counted = false;
    // Progress stops at a task's need, so the expected value is the smaller of the two: a need of
    // 200 shows 200, a need of 500 at least 300. One matching task is enough, but a table without
    // a gold task fails the test.
    for (const auto& e : Tasks().GetAllDialyTaskList())
        if (e.mBaseInfo->mTaskType == eTaskType::get && e.mBaseInfo->mTargetItemType == R::GOLD)
            counted |= e.mProgress >= std::min(300, e.mBaseInfo->mNeedCount);
    EXPECT_TRUE(counted);
}

}  // namespace
