/*
 * Drives the gift and reward flows from the handlers a player's tap would reach to the reward
 * window and the player's saved fields. Most tests boot through the fixture, build only the
 * windows they need, set the player's counters or times, then trigger a flow and check what was
 * offered, granted and recorded. A window has to be handed to the pop-up service before the flow
 * that shows it is called. The amount formula for time spent away is checked on its own, without a
 * boot.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "RewardFixture.h"
#include "economy/CashMode.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/DailyWinBoxes.h"
#include "economy/EconomyPopUps.h"
#include "economy/FlyBoxGift.h"
#include "economy/NextLoginGiftScreen.h"
#include "economy/OfflineGift.h"
#include "economy/OnlineTaskScreen.h"
#include "frame/core/Controller.h"
#include "platform/physics/Body2D.h"
#include "services/TimeManager.h"

using namespace Economy;

namespace {

class GiftFlowsTest : public EconomyTest::RewardFixture {
protected:
    // Null until MakeBox runs, and BoxShown dereferences it, so a test that uses the box calls
    // MakeBox first.
    FlyBoxGift* box = nullptr;

    // The object is switched off before the component goes on, so the bounds are in place by the
    // time a test activates it. The bounds are a corner and a size: from (-500, -800), 1000 by
    // 1600, which gives x from -500 to 500 and y from -800 to 800.
    void MakeBox() {
        Platform::GameObject& table = Window("Table", popUpRoot);
        Platform::GameObject& b = Window("Gift Box", &table);
        b.SetActive(false);
        box = &FlyBoxGift::AddTo(b);
        box->body->bounds = Platform::UiRect{{-500, -800}, {1000, 1600}};
    }
    bool BoxShown() const { return box->gameObject().activeSelf(); }
};

TEST_F(GiftFlowsTest, TheBoxBouncesInsideTheTable) {
    Boot(false);
    MakeBox();
    box->gameObject().SetActive(true);
    auto* rt = box->gameObject().GetComponent<Platform::UI::RectTransform>();
    // Weightless and bouncing without loss: the push's speed is kept all the way.
    const float speed = glm::length(box->body->velocity);
    // No frame has run since the activation, so this also shows that switching the box on is what
    // pushes it.
    ASSERT_GT(speed, 0);
    for (int i = 0; i < 300; ++i) {
        runner->RunFrames(1);
        const glm::vec2 p = rt->anchoredPosition();
        // Checked on each frame, because a box that slipped out and came back would pass a single
        // check at the end.
        ASSERT_TRUE(p.x >= -500 && p.x <= 500 && p.y >= -800 && p.y <= 800) << p.x << "," << p.y;
    }
    // Without at least one bounce, staying inside the bounds and keeping the speed would prove
    // nothing about the walls.
    EXPECT_GT(box->body->bounceCount(), 0);
    EXPECT_NEAR(glm::length(box->body->velocity), speed, speed * 1e-4f);
    box->Stop();
    const glm::vec2 p = rt->anchoredPosition();
    runner->RunFrames(10);
    // Exact equality is meant: a stopped box may not drift at all over the ten frames.
    EXPECT_EQ(rt->anchoredPosition(), p);
}

TEST_F(GiftFlowsTest, ATappedBoxHidesAndOffersASpecialGift) {
    Boot(false);
    MakeBox();
    box->gameObject().SetActive(true);
    box->OnClick();
    EXPECT_FALSE(BoxShown());
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->adId(), "FlyGift");
    EXPECT_EQ(reward->kind(), ResourceType::GOLD);  // cash mode is off
    // The test pins only the range of the amount, both ends included, not one value.
    EXPECT_GE(reward->value(), 25);
    EXPECT_LE(reward->value(), 75);
}

class NextLoginTest : public GiftFlowsTest {
protected:
    NextLoginGiftScreen* screen = nullptr;
    // Counts messages without looking at them. It is registered for a single message name, so the
    // count alone tells how often that message was sent.
    struct Hud : Frame::IView {
        int heard = 0;
        void OnMessage(const Frame::IMessage&) override { ++heard; }
    } hud;
    // Boots here, so the tests of this class must not boot again, and they start with the window
    // registered and the gift not yet taken.
    void SetUp() override {
        Boot(true);
        Platform::GameObject& w = Window("NextLoginGiftScreen");
        screen = &w.AddComponent<NextLoginGiftScreen>();
        screen->timeText = Platform::Handle<Platform::UI::Text>(
            &Window("Time", &w).AddComponent<Platform::UI::Text>());
        popUps->_nextLoginGiftScreen = w.handle();
        Frame::Controller::Instance().RegisterViewCommand(&hud, {"HUD_NextLoginGift_Info"});
        Player().mGetNextLoginGift = false;
    }
    // The listener is a member of the test object, while the controller is reached through a
    // global instance; left registered, it would be a dangling pointer once the test object is
    // gone. The name list must match the one in SetUp.
    void TearDown() override {
        Frame::Controller::Instance().RemoveViewCommand(&hud, {"HUD_NextLoginGift_Info"});
    }
};

TEST_F(NextLoginTest, RegressionOkBeforeADayHasPassedClosesTheWindowAndSaysHowLongToWait) {
    // 1 h 1 s ago by the game's clock, which counted on while the game started.
    Player().creatTime = Services::TimeManager::Instance()->NowMillis() - 3600 * 1000 - 1000;
    ShowNextLoginScreen();
    ASSERT_TRUE(screen->gameObject().activeSelf());
    // A day less the 1:00:01 already passed leaves 22:59:59.
    EXPECT_EQ(screen->timeText->text, "Claim it after 22:59:59");
    screen->OnOkBtnTrigger();
    EXPECT_EQ(Tip(), "Please claim it after 22:59:59");
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "OK left its window open";
    EXPECT_FALSE(RewardOpen());
    EXPECT_FALSE(Player().mGetNextLoginGift);
}

TEST_F(NextLoginTest, AfterADayTheVideoPaysTenDollarsOnceAndClosesBothWindows) {
    Player().creatTime = dates.NowUnixMillis() - NextLoginGiftScreen::kDayMillis - 1;
    const float cash = Player().mCash;
    ShowNextLoginScreen();
    EXPECT_FALSE(screen->timeText->gameObject().activeSelf());
    screen->OnOkBtnTrigger();
    ASSERT_TRUE(RewardOpen());
    // The gift is marked as taken when OK opens the offer, before the video is watched.
    EXPECT_TRUE(Player().mGetNextLoginGift);
    EXPECT_EQ(hud.heard, 1);
    EXPECT_EQ(reward->curType(), eShowRewardType::OnlyPlayAD);
    reward->OnPlayADTrigger();
    WatchVideo();
    EXPECT_TRUE(VideoAsked("Claim10"));
    EXPECT_FALSE(RewardOpen());
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_NEAR(Player().mCash - cash, 10, 1e-4);
    // Taken: the window says so and offers nothing more.
    ShowNextLoginScreen();
    screen->OnOkBtnTrigger();
    EXPECT_FALSE(RewardOpen());
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

TEST_F(GiftFlowsTest, TheRestartIsPaidByAVideoAndRefusedWhileDealing) {
    Boot(true);
    Platform::GameObject& w = Window("ChangeAgainScreen");
    auto& again = w.AddComponent<ChangeAgainScreen>();
    popUps->_changeAgainScreen = w.handle();
    bool dealing = true;
    int restarts = 0;
    ChangeAgainScreen::isDealing = [&] { return dealing; };
    // Both hooks are static and capture locals of this test by reference, so they must be cleared
    // before it returns. The body uses EXPECT only, since a failed ASSERT would return early and
    // skip the clearing.
    ChangeAgainScreen::restartThisGame = [&] { ++restarts; };
    popUps->ShowChangeAgainScreen();
    again.OnYesBtnTrigger();
    WatchVideo();
    EXPECT_EQ(restarts, 0);
    dealing = false;
    again.OnYesBtnTrigger();
    WatchVideo();
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(VideoAsked("RestartThisGame"));
    EXPECT_FALSE(w.activeSelf());
    // Without a video: the tip, and the window stays.
    popUps->ShowChangeAgainScreen();
    Video().SetAvailable(false);
    again.OnYesBtnTrigger();
    EXPECT_EQ(Tip(), "No Ads Now!");
    EXPECT_TRUE(w.activeSelf());
    EXPECT_EQ(restarts, 1);
    ChangeAgainScreen::isDealing = nullptr;
    ChangeAgainScreen::restartThisGame = nullptr;
}

TEST(OfflineGiftAmount, FiveCoinsAWholeMinuteAwayUpToAThousand) {
    constexpr std::int64_t t = 1772359200000, minute = 60000;
    // Each pair is milliseconds away and gold due. Part minutes are dropped: 10 minutes and 59999
    // ms count as 10, times 5 is 50. The cap is met at exactly 200 minutes, and a clock set back
    // gives 0 rather than a negative amount.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {59999, 0},           {minute, 5},          {10 * minute + 59999, 50},
        {200 * minute, 1000}, {500 * minute, 1000}, {-minute, 0},
    };
    for (const auto& [away, gold] : cases)
        EXPECT_EQ(OfflineGift::CulcOffLineGiftGold(t, t + away), gold) << away;
    // Read as a real time, 0 would lie far more than 200 minutes back and pay the full 1000.
    EXPECT_EQ(OfflineGift::CulcOffLineGiftGold(0, t), 0);  // never saved: a first start
}

TEST_F(GiftFlowsTest, TheOfflineGiftOpensTheGiftScreenOnceAfterItsTake) {
    Boot(false);
    Platform::GameObject& g = Window("OnlineTaskScreen");
    g.AddComponent<OnlineTaskScreen>();
    popUps->_onlineTaskScreen = g.handle();
    Player().mShowOnlieScreen = false;
    Player().mOffLineTime = dates.NowUnixMillis() - 10 * 60000;
    OfflineGift::CheckOffLineGift();
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->value(), 50);
    EXPECT_EQ(reward->adId(), "GetOffLineGift");
    // Taking the gift is what brings up the gift screen and sets its shown flag, which the next
    // step relies on.
    reward->OnGetBtnTrigger();
    EXPECT_TRUE(g.activeSelf());
    EXPECT_TRUE(Player().mShowOnlieScreen);
    ClosePopUp();

    // Nothing earned and the screen already shown: nothing opens.
    Player().mOffLineTime = dates.NowUnixMillis();
    OfflineGift::CheckOffLineGift();
    EXPECT_EQ(OpenWindows(), 0u);
    // Not shown yet and a login gift waits (the first start reached one): it opens directly.
    Player().mShowOnlieScreen = false;
    OfflineGift::CheckOffLineGift();
    EXPECT_TRUE(g.activeSelf());
}

TEST_F(GiftFlowsTest, ADailyBoxOpensOnceWhenReached) {
    Boot(false);
    Player().mDialyProgress = 4;
    Player().mDialyBox.clear();
    int refreshed = 0;
    auto refresh = [&] { ++refreshed; };
    DailyWinBoxes::OnDialyBoxTrigger(5, refresh);
    EXPECT_EQ(Tip(), "You have already claimed this gift bag.");
    EXPECT_FALSE(RewardOpen());

    // Four wins have passed box 3 but not box 5, so the same progress serves for a refused box and
    // an open one.
    DailyWinBoxes::OnDialyBoxTrigger(3, refresh);
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->value(), 300);
    EXPECT_EQ(reward->adId(), "WinningTimeBonus");
    reward->OnGetBtnTrigger();
    EXPECT_TRUE(DailyWinBoxes::Opened(3));
    EXPECT_EQ(refreshed, 1);
    // The second try finds box 3 recorded and opens no reward.
    DailyWinBoxes::OnDialyBoxTrigger(3, refresh);
    EXPECT_FALSE(RewardOpen());

    Player().mDialyProgress = 5;
    DailyWinBoxes::OnDialyBoxTrigger(5, refresh);
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->kind(), ResourceType::MONEY);
    EXPECT_EQ(reward->curType(), eShowRewardType::OnlyPlayAD);
}

// The fourth win of the day, between two boxes, offers 300 gold: a plain take grants 300 and
// records nothing, the tripling video grants 900 and records the count (it offered nothing).
TEST_F(GiftFlowsTest, AWinBetweenTheBoxesOffersTheDaysGoldAndOnlyItsVideoClaimsTheCount) {
    Boot(true);
    // With box 3 already recorded, an offer at the fourth win cannot be that box's own.
    Player().mDialyBox = {3};
    // The plain take must come first: the tripled pass records the count, after which 4 offers
    // nothing.
    for (const bool tripled : {false, true}) {
        SCOPED_TRACE(tripled ? "tripled" : "plain take");
        Player().mDialyProgress = 4;
        const std::int64_t gold = Player().mGold;
        DailyWinBoxes::UpdateDialyProgress(4);
        ASSERT_TRUE(RewardOpen()) << "the 4th win offered nothing";
        EXPECT_EQ(reward->kind(), ResourceType::GOLD);
        EXPECT_EQ(reward->value(), 300);
        EXPECT_EQ(reward->curType(), eShowRewardType::GetAndADMultiple);
        if (tripled) {
            reward->OnMultipleBtnTrigger();
            WatchVideo();
        }
        reward->OnGetBtnTrigger();
        runner->RunFor(1);
        // The gold is read afresh in each pass, so this compares one grant alone: 300 for the
        // plain take, 3 times 300 for the video.
        EXPECT_EQ(Player().mGold, gold + (tripled ? 900 : 300));
        EXPECT_EQ(DailyWinBoxes::Opened(4), tripled);
    }
    // Claimed: the count offers nothing again.
    DailyWinBoxes::UpdateDialyProgress(4);
    EXPECT_FALSE(RewardOpen());
    // Past the last box the day's gold is still offered.
    Player().mDialyProgress = 11;
    DailyWinBoxes::UpdateDialyProgress(11);
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->value(), 300);
}

TEST_F(GiftFlowsTest, TheDailyBoxOfferOpensOnceWhenItsBoxBecomesDueAndAPlainTakeRecordsIt) {
    Boot(true);
    Player().mDialyBox.clear();
    DailyWinBoxes::UpdateDialyProgress(2);
    EXPECT_FALSE(RewardOpen());
    Player().mDialyProgress = 3;
    DailyWinBoxes::UpdateDialyProgress(3);
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->value(), 300);
    reward->OnGetBtnTrigger();
    EXPECT_TRUE(DailyWinBoxes::Opened(3)) << "a plain take is a take";
    // Counted again at the next deal or restart: the box was taken, nothing opens.
    DailyWinBoxes::UpdateDialyProgress(3);
    EXPECT_FALSE(RewardOpen());
    Player().mDialyProgress = 5;
    // Box 3 is taken by now, so the offer is for box 5, which pays money instead of gold.
    DailyWinBoxes::UpdateDialyProgress(5);
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->kind(), ResourceType::MONEY);
}

}  // namespace
