// The lucky wheel in the running game: the draw table, the spin landing on the drawn sector,
// the free spins, the video spins, the tripling and the cool-down.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "RewardFixture.h"
#include "economy/CulcTools.h"
#include "economy/LuckTrunPanel.h"
#include "economy/RewardPanel.h"
#include "economy/TaskDataManager.h"
#include "platform/ui/Tween.h"
#include "services/TimeManager.h"

namespace EconomyTest {
namespace {

using Economy::LuckTrunPanel;
using Economy::ResourceType;

// The prize's angle left after the turn: in [-180, 180) degrees from k x 45.
float Offset(float rotation, int k) {
    // fmod keeps the sign of its first argument, so the remainder lies between -360 and 360 and
    // one correction is enough. For a rotation of -3400 and k = 1, -3445 leaves -205, which
    // becomes 155.
    float d = std::fmod(rotation - k * 45.0f, 360.0f);
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

TEST(LuckyWheelDraw, TheDrawRangesAreTheTablesAndTheirFrequenciesFollow) {
    std::map<ResourceType, int> perThousand;
    // Feeding in each of the 1000 inputs once gives exact counts, so no tolerance is needed here,
    // unlike in the random draws further down.
    for (int a = 0; a < 1000; ++a)
        ++perThousand[LuckTrunPanel::PrizeOf(a)];
    // The counts must add up to 1000, the number of inputs: 151 + 150 + 50 + 4 x 150 + 150 - 150 +
    // 49 = 1000. A change to one range has to be balanced in another.
    const std::pair<ResourceType, int> table[] = {
        {ResourceType::item1, 151}, {ResourceType::item2, 150}, {ResourceType::item3, 50},
        {ResourceType::item4, 150}, {ResourceType::item5, 150}, {ResourceType::item6, 150},
        {ResourceType::item7, 150}, {ResourceType::item8, 49}};
    for (const auto& [prize, count] : table)
        EXPECT_EQ(perThousand[prize], count) << static_cast<int>(prize);
    // Counts alone do not show where a range lies, so the edges are checked too. Inputs 0 to 150
    // are the 151 of item1, and 951 to 999 are the 49 of item8.
    EXPECT_EQ(LuckTrunPanel::PrizeOf(150), ResourceType::item1);
    EXPECT_EQ(LuckTrunPanel::PrizeOf(151), ResourceType::item2);
    EXPECT_EQ(LuckTrunPanel::PrizeOf(950), ResourceType::item7);
    EXPECT_EQ(LuckTrunPanel::PrizeOf(951), ResourceType::item8);

    // The fixed seed makes this generator give the same sequence on each run.
    Economy::CulcTools::Rng().seed(20261225);
    const int draws = 100000;
    std::map<ResourceType, int> seen;
    for (int i = 0; i < draws; ++i)
        ++seen[LuckTrunPanel::GetRandomItemId()];
    for (const auto& [prize, count] : table) {
        // For a count of 150, p is 0.15: 15000 draws are expected and the slack is 5 x
        // sqrt(12750), about 565. For 49 it is 4900 give or take about 341.
        const double p = count / 1000.0;
        // Five standard deviations of a binomial count.
        const double slack = 5 * std::sqrt(draws * p * (1 - p));
        EXPECT_NEAR(seen[prize], draws * p, slack) << static_cast<int>(prize);
    }
}

TEST(LuckyWheelDraw, EveryPrizeTextReadsAsDesigned) {
    EXPECT_EQ(LuckTrunPanel::PrizeText(ResourceType::item1, 3), "3 Undo");
    EXPECT_EQ(LuckTrunPanel::PrizeText(ResourceType::item8, 150), "150 Gold");
    // The noun follows the amount: 5 gives "Wands" and 1 gives "Wand", for two different prizes.
    EXPECT_EQ(LuckTrunPanel::PrizeText(ResourceType::item3, 5), "5 Wands");
    EXPECT_EQ(LuckTrunPanel::PrizeText(ResourceType::item5, 1), "1 Wand");
    EXPECT_EQ(LuckTrunPanel::PrizeText(ResourceType::item7, 0.52f), "$ 0.52");
}

// The wheel's window as the scene has it: the wheel, its buttons, the result panel.
class LuckyWheelTest : public RewardFixture {
protected:
    // Both pointers stay null until Open has run. They refer to components created through
    // AddComponent, and the fixture never deletes them.
    LuckTrunPanel* panel = nullptr;
    Economy::RewardPanel* result = nullptr;
    Platform::GameObject* window = nullptr;

    // Builds the window while it is inactive and fills in the handles first, so that ShowLuckPanel
    // shows a panel that is fully wired. The flag goes to Boot and decides whether a video can be
    // had. It has to return void because ASSERT_TRUE leaves the function with a plain return.
    void Open(bool video) {
        Boot(video);
        window = &Window("LuckPanelScreen");
        window->SetActive(false);
        panel = &window->AddComponent<LuckTrunPanel>();
        Platform::GameObject& wheel = Window("Wheel", window);
        panel->zhuanpan = Platform::Handle<Platform::UI::RectTransform>(
            wheel.GetComponent<Platform::UI::RectTransform>());
        panel->_startBtn = Window("Spin", window).handle();
        panel->_freeBtn = Window("Spin Video", window).handle();
        Platform::GameObject& r = Window("Reward Panel", window);
        result = &r.AddComponent<Economy::RewardPanel>();
        result->mGetBtn = Window("Take", &r).handle();
        result->mMultipleBtn = Window("Multiple", &r).handle();
        panel->rewardPanel = Platform::Handle<Economy::RewardPanel>(result);
        popUps->LuckPanelScreen = window->handle();
        popUps->ShowLuckPanel();
        runner->RunFrames(2);
        ASSERT_TRUE(window->activeInHierarchy());
    }
    // drawPrize is static and outlives the test. Without this reset the next test would go on
    // drawing the forced prize.
    ~LuckyWheelTest() override { LuckTrunPanel::drawPrize = nullptr; }

    void Draw(ResourceType prize) {
        // The prize is captured by value because the parameter is gone once Draw returns. It holds
        // for each later spin until Draw is called again.
        LuckTrunPanel::drawPrize = [prize] { return prize; };
    }
    float Rotation() { return panel->zhuanpan->localRotation; }
    // The spin and the half second after it.
    void SpinOut() {
        // The extra 0.2 lets the frame after the finish delay run, so the result can be read right
        // away.
        runner->RunFor(LuckTrunPanel::kSpinSeconds + LuckTrunPanel::kFinishDelay + 0.2);
    }
    bool ResultShown() { return result->gameObject().activeSelf(); }
    bool Shown(Platform::Handle<Platform::GameObject>& o) { return o->activeSelf(); }
    // Gives the progress of the first daily task that counts wheel spins, or -1 if there is none.
    // Callers check for -1 before comparing.
    int WheelTaskProgress() {
        for (const auto& e : Tasks().GetAllDialyTaskList())
            if (e.mBaseInfo->mTaskType == Economy::eTaskType::useLuckTurn) return e.mProgress;
        return -1;
    }
};

TEST_F(LuckyWheelTest, EveryPrizeStopsUnderThePointerAfterASmoothFourSecondTurn) {
    Open(false);
    // Eight spins need more than the two free ones of a new record, and with no video to be had
    // the ninth part of the count must not run out.
    Player().freeLuckTurn = 100;
    for (int k = 1; k <= 8; ++k) {
        // The loop relies on prize k having the enum value 100 + k and its sector lying at k x 45
        // degrees.
        Draw(static_cast<ResourceType>(100 + k));
        panel->Run();
        ASSERT_TRUE(panel->IsPlay());
        // Frame by frame the wheel turns one way and never jumps more than a frame's share.
        float last = Rotation();
        int frames = 0;
        // The limit of 400 frames turns a wheel that never stops into a failed check below instead
        // of an endless loop.
        while (panel->IsPlay() && frames < 400) {
            runner->RunFrames(1);
            ++frames;
            const float now = Rotation();
            // The rotation only falls; the 1e-3 allows for float rounding between two frames.
            EXPECT_LE(now, last + 1e-3f) << "prize " << k << " frame " << frames;
            EXPECT_LT(last - now, 90.0f) << "prize " << k << " frame " << frames;
            last = now;
        }
        EXPECT_FALSE(panel->IsPlay());
        EXPECT_GE(frames * runner->frameInterval(), LuckTrunPanel::kSpinSeconds);
        const float landed = Offset(Rotation(), k);
        EXPECT_GE(landed, LuckTrunPanel::kJitterMin) << "prize " << k;
        EXPECT_LE(landed, LuckTrunPanel::kJitterMax) << "prize " << k;
        // Ten turns are 3600 degrees. The bound leaves 600 for the prize's own angle, at most 360,
        // and the jitter.
        EXPECT_LT(Rotation(), -3000.0f) << "ten turns back";
        EXPECT_EQ(panel->trunRewardId(), static_cast<ResourceType>(100 + k));
        EXPECT_TRUE(ResultShown());
        // The result has to be closed before the next round can spin again.
        panel->CloseRewardPanel();
    }
    // The spins above draw their jitter at random and may miss the extremes, so both ends are
    // computed directly for each sector.
    for (int j : {LuckTrunPanel::kJitterMin, LuckTrunPanel::kJitterMax})
        for (int k = 1; k <= 8; ++k)
            EXPECT_FLOAT_EQ(Offset(LuckTrunPanel::SpinAngle(k, j), k), static_cast<float>(j));
}

TEST_F(LuckyWheelTest, TwoFreeSpinsThenAVideoSpinThatTakesTheCountBelowZero) {
    Open(true);
    ASSERT_EQ(Player().freeLuckTurn, 2);
    EXPECT_TRUE(Shown(panel->_startBtn));
    EXPECT_FALSE(Shown(panel->_freeBtn));
    // Read before the spin, so that the check measures the step of one and not an absolute count.
    const int tasks = WheelTaskProgress();
    Draw(ResourceType::item2);
    panel->Run();
    // Spent and reported when the spin starts, before the prize is known.
    EXPECT_EQ(Player().freeLuckTurn, 1);
    EXPECT_EQ(Player().luckTurnClickCount, 1);
    EXPECT_EQ(Player().mLuckTurnCD, LuckTrunPanel::kLuckTurnCDTime);
    EXPECT_NEAR(static_cast<double>(Player().mLastLuckTrunTriggerTime),
                static_cast<double>(Services::TimeManager::Instance()->NowMillis()), 1000.0);
    ASSERT_GE(tasks, 0) << "the shipped daily tasks count the wheel";
    EXPECT_EQ(WheelTaskProgress(), tasks + 1);
    panel->Run();  // ignored while it turns
    EXPECT_EQ(Player().freeLuckTurn, 1);
    SpinOut();
    panel->Receive(0);  // a multiplier of 0 takes the prize as drawn
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->value(), 50);
    // Read after Receive has opened the reward window, so the check below shows that the button is
    // what pays the 50.
    const std::int64_t gold = Player().mGold;
    reward->OnGetBtnTrigger();
    EXPECT_EQ(Player().mGold, gold + 50);
    EXPECT_FALSE(ResultShown());

    Player().mLuckTurnCD = 30;  // a cool-down that runs is not restarted
    panel->Run();
    SpinOut();
    panel->CloseRewardPanel();
    EXPECT_EQ(Player().freeLuckTurn, 0);
    EXPECT_EQ(Player().mLuckTurnCD, 30);
    EXPECT_FALSE(Shown(panel->_startBtn));
    EXPECT_TRUE(Shown(panel->_freeBtn));

    // The count went 2, 1, 0. It stays at 0 until the video has been watched, and only then does
    // the spin start and take it to -1.
    panel->RunVideo();
    EXPECT_FALSE(panel->IsPlay()) << "the video plays first";
    EXPECT_EQ(Player().freeLuckTurn, 0);
    WatchVideo();
    EXPECT_TRUE(panel->IsPlay());
    EXPECT_EQ(Player().freeLuckTurn, -1);
    EXPECT_EQ(Player().luckTurnClickCount, 3);
    EXPECT_TRUE(VideoAsked(LuckTrunPanel::kVideoSpin));
}

TEST_F(LuckyWheelTest, WithoutAVideoNothingIsSpentAndThePlayerIsTold) {
    Open(false);
    // With no free spin left, Run needs a video, and Open(false) provides none.
    Player().freeLuckTurn = 0;
    panel->Run();
    EXPECT_EQ(Tip(), "No Ads Now!");
    EXPECT_FALSE(panel->IsPlay());
    EXPECT_EQ(Player().freeLuckTurn, 0);
    EXPECT_EQ(Player().luckTurnClickCount, 0);

    Player().freeLuckTurn = 1;
    Draw(ResourceType::item8);
    panel->Run();
    SpinOut();
    // The free spin has been paid for, so a failed tripling must leave the result open and the
    // doubling count at 0.
    panel->DoubleReceive();
    EXPECT_EQ(Tip(), "No Ads Now!");
    EXPECT_TRUE(ResultShown()) << "the prize is still there to take";
    EXPECT_EQ(Player().mDoubleAddCount, 0);
}

TEST_F(LuckyWheelTest, TheTripleButtonPaysThreeTimesAfterItsVideoButNeverOnCash) {
    Open(true);
    Draw(ResourceType::item8);
    panel->Run();
    SpinOut();
    EXPECT_TRUE(Shown(result->mMultipleBtn));
    EXPECT_FALSE(panel->IsNormal);
    panel->DoubleReceive();
    WatchVideo();
    EXPECT_TRUE(VideoAsked(LuckTrunPanel::kVideoDouble));
    EXPECT_EQ(Player().mDoubleAddCount, 1);
    ASSERT_TRUE(RewardOpen());
    // item8 is worth 150 gold, and 3 x 150 = 450.
    EXPECT_EQ(reward->value(), 450);
    EXPECT_EQ(reward->curType(), Economy::eShowRewardType::OnlyGet);
    const std::int64_t gold = Player().mGold;
    reward->OnGetBtnTrigger();
    EXPECT_EQ(Player().mGold, gold + 450);

    Player().mCash = 20;
    Draw(ResourceType::item7);
    panel->Run();
    SpinOut();
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(Shown(result->mMultipleBtn));
    EXPECT_TRUE(panel->IsNormal);
    EXPECT_GT(panel->prizeValue(), 0);
    // The cash amount is not fixed by the test, so it is kept here before Receive and compared
    // with the growth of mCash from 20.
    const float won = panel->prizeValue();
    panel->Receive(1);
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->kind(), ResourceType::MONEY);
    reward->OnGetBtnTrigger();
    EXPECT_FLOAT_EQ(Player().mCash, 20 + won);
}

TEST_F(LuckyWheelTest, ClosingTheWheelMidSpinKeepsThePaidPrize) {
    Open(false);
    Draw(ResourceType::item4);
    panel->Run();
    // One second is well inside the turn, so the window closes while the wheel is still moving.
    runner->RunFor(1);
    popUps->Close();  // the back key
    runner->RunFrames(30);
    EXPECT_FALSE(panel->IsPlay());
    EXPECT_GE(Offset(Rotation(), 4), LuckTrunPanel::kJitterMin);
    EXPECT_LE(Offset(Rotation(), 4), LuckTrunPanel::kJitterMax);
    // Opening the wheel again has to bring up the result of the interrupted spin, and taking it
    // with a multiplier of 1 pays the plain 65 gold.
    popUps->ShowLuckPanel();
    runner->RunFrames(2);
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(panel->trunRewardId(), ResourceType::item4);
    const std::int64_t gold = Player().mGold;
    panel->Receive(1);
    reward->OnGetBtnTrigger();
    EXPECT_EQ(Player().mGold, gold + 65);
}

}  // namespace
}  // namespace EconomyTest
