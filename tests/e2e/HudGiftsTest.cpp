// The display's gifts in the booted game: the gift box flies inside the table of whichever
// layout is shown and a tap on it offers its gift, the next-login countdown follows the clock's
// seconds, and the first cash brings the guide over the cash widget.
#include <string>

#include "BootedTable.h"
#include "economy/NextLoginGiftScreen.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Body2D.h"
#include "platform/ui/Text.h"
#include "services/TimeManager.h"
#include "view/HUDController.h"

namespace E2ETest {
namespace {

// A rectangle on the screen, in pixels from the top left.
struct ScreenBox {
    float left, top, right, bottom;
};

class HudGiftsTest : public BootedTable {
protected:
    HudGiftsTest() { giftBoxFlies = true; }
    static HUDController& Hud() { return *HUDController::instance; }
    static Economy::PlayerData& Player() {
        return *Economy::GameDataManager::Instance().mPlayerData;
    }
    static ScreenBox OnScreen(const Platform::GameObject& o) {
        const auto* rt = o.GetComponent<Platform::UI::RectTransform>();
        const Platform::UI::Canvas* canvas = rt->canvas();
        const glm::vec2 upperLeft = canvas->CanvasToScreen(rt->WorldCorners()[1]);
        const glm::vec2 lowerRight = canvas->CanvasToScreen(rt->WorldCorners()[3]);
        return {upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y};
    }
    // The table of the layout shown: the screen's width, between the display's two bands.
    ScreenBox TableArea() const {
        const std::size_t i = Hud().IsPortrait() ? 0 : 1;
        const glm::ivec2 size = screen.size();
        return {0, OnScreen(Hud().widgets().tableCeiling[i]->gameObject()).bottom, float(size.x),
                OnScreen(Hud().widgets().tableFloor[i]->gameObject()).top};
    }
    Platform::GameObject& Box() { return *Hud().GiftBox().box(); }
    // The box stays in the table on every frame of `seconds` of flight and bounces on the way.
    void FlyInside(double seconds) {
        const int bounces = Box().GetComponent<Platform::Body2D>()->bounceCount();
        const ScreenBox table = TableArea();
        for (int frame = 0; frame < seconds * 30; ++frame) {
            runner->RunFrames(1);
            ASSERT_TRUE(Box().activeSelf()) << "the flight ended at frame " << frame;
            const ScreenBox b = OnScreen(Box());
            const float slack = 0.5f;
            ASSERT_TRUE(b.left >= table.left - slack && b.right <= table.right + slack &&
                        b.top >= table.top - slack && b.bottom <= table.bottom + slack)
                << "frame " << frame << ": box " << b.left << "," << b.top << " - " << b.right
                << "," << b.bottom << " outside " << table.top << ".." << table.bottom;
        }
        EXPECT_GT(Box().GetComponent<Platform::Body2D>()->bounceCount(), bounces);
    }
};

TEST_F(HudGiftsTest, TheGiftBoxFliesInsideTheTableOfEitherLayoutAndItsTapOffersTheGift) {
    Boot(0, 1);
    ASSERT_TRUE(runner->RunUntil([this] { return Box().activeSelf(); }, 31))
        << "no gift box 30 s after the display opened";
    const double launched = runner->engine().time().realtimeSinceStartup();
    FlyInside(6);
    // The device turns in the middle of the flight: the box keeps to the landscape table.
    screen.SetSize({kHeight, kWidth});
    runner->RunFrames(1);
    ASSERT_FALSE(Hud().IsPortrait());
    FlyInside(6);

    const auto at = Middle(&Box());
    ASSERT_TRUE(at);
    TapAt(*at);
    EXPECT_FALSE(Box().activeSelf());
    Platform::GameObject* window = Frame::PopUpManager::Instance()->ShowRewardScreen.Get();
    ASSERT_TRUE(window && window->activeInHierarchy()) << "the tap offered nothing";
    auto* reward = window->GetComponent<Economy::ShowRewardScreen>();
    EXPECT_EQ(reward->adId(), "FlyGift");
    reward->OnExitBtnTrigger();
    // The tap does not put the next flight off: it comes 30 s after this one began.
    const double next = launched + HUDController::_showGiftBoxCD;
    ASSERT_TRUE(runner->RunUntil([this] { return Box().activeSelf(); }, 20));
    EXPECT_NEAR(runner->engine().time().realtimeSinceStartup(), next, 0.2);
}

// The box's bounds are kept up only when something they are made of moved: on every frame of
// a flight over a table whose cards move, they are the bounds of the table as the frame found
// it (the cards fly on later in the frame).
TEST_F(HudGiftsTest, TheGiftBoxBoundsFollowTheCardsMovingUnderItsFlight) {
    Boot(0, 1);
    ASSERT_TRUE(runner->RunUntil([this] { return Box().activeSelf(); }, 31));
    const auto* body = Box().GetComponent<Platform::Body2D>();
    int moves = 0;
    const std::vector<ContractCommand> solution = Stage().GetSolitaire()->GetSolution();
    for (std::size_t i = 0; i < solution.size() && moves < 6; ++i) {
        const ContractCommand& c = solution[i];
        if (c.action == State::Move) {
            const auto item = View().FindCardItem(c.idFrom);
            ASSERT_TRUE(item);
            Stage().OnClickCard(c.idFrom, item->parentId);
            ++moves;
        } else if (c.action != State::TurnCard) {
            for (int k = DrawTaps(c.action); k > 0; --k)
                Stage().OnPressDeck();
        }
        // Through the flight of the cards and after they landed.
        for (int frame = 0; frame < 20 && Box().activeSelf(); ++frame) {
            const auto expected = Hud().FlyGiftBounds();
            runner->RunFrames(1);
            const std::string when =
                "step " + std::to_string(i) + ", frame " + std::to_string(frame);
            ASSERT_TRUE(expected && body->bounds) << when;
            EXPECT_EQ(body->bounds->min, expected->min) << when;
            EXPECT_EQ(body->bounds->size, expected->size) << when;
        }
        ASSERT_TRUE(Box().activeSelf()) << "the flight ended";
    }
    EXPECT_EQ(moves, 6);
}

// The start-up saved the record (its offline time set to now) before the offline gift was
// reckoned, so the gift was never given.
TEST_F(HudGiftsTest, TheOfflineGiftIsReckonedFromTheLastQuitNotFromTheStartUpsSaves) {
    Boot(0, 1);
    Player().mShowGuideCount = 3;  // past the first starts' guide
    Restart();
    dates.Advance(20 * 60000);
    startWindows = true;
    Boot(std::nullopt, std::nullopt);
    Platform::GameObject& window = *Frame::PopUpManager::Instance()->ShowRewardScreen.Get();
    ASSERT_TRUE(runner->RunUntil([&] { return window.activeInHierarchy(); }, 10))
        << "no offline gift was offered";
    const auto* reward = window.GetComponent<Economy::ShowRewardScreen>();
    EXPECT_EQ(reward->adId(), "GetOffLineGift");
    // Five coins a whole minute away: twenty minutes, less the first start's own minute of play.
    EXPECT_GE(reward->value(), 95);
    EXPECT_LE(reward->value(), 100);
}

TEST_F(HudGiftsTest, TheNextLoginCountdownFollowsTheClocksSecondsUntilTheGiftIsTaken) {
    Boot(0, 1, "available");
    Services::TimeManager* clock = Services::TimeManager::Instance();
    ASSERT_NE(clock, nullptr);
    // The second events come with the network time.
    const std::int64_t now = dates.NowUnixMillis();
    ASSERT_TRUE(clock->ApplyServerReply(R"({"data":{"t":)" + std::to_string(now) + "}}"));
    Player().mGetNextLoginGift = false;
    Player().creatTime = now - 3600 * 1000 - 500;
    Stage().SetCashType(true);
    ASSERT_EQ(Hud().widgets()._nextLoginGfitTime.size(), 2u);
    for (const Platform::UI::Text* t : Hud().widgets()._nextLoginGfitTime)
        EXPECT_EQ(t->text, "22:59:59");
    const auto& buttons = Hud().widgets()._nextLoginGift;
    EXPECT_TRUE(buttons[0]->activeInHierarchy());  // portrait
    EXPECT_FALSE(buttons[1]->activeInHierarchy());
    runner->RunFor(1.2);
    EXPECT_EQ(Hud().widgets()._nextLoginGfitTime[0]->text, "22:59:58");

    // The day is over: the countdown goes, the button stays and opens the gift's window.
    Player().creatTime = now - Economy::NextLoginGiftScreen::kDayMillis - 5000;
    runner->RunFor(1.0);
    EXPECT_FALSE(Hud().widgets()._nextLoginGfitTime[0]->gameObject().activeSelf());
    ASSERT_TRUE(buttons[0]->activeInHierarchy());
    const auto at = Middle(buttons[0]);
    ASSERT_TRUE(at);
    TapAt(*at);
    runner->RunFor(0.5);
    Platform::GameObject* gift = Frame::PopUpManager::Instance()->_nextLoginGiftScreen.Get();
    ASSERT_TRUE(gift && gift->activeInHierarchy()) << "the button opened no gift window";
    // Claimed: the window tells the display, which hides its buttons for good.
    gift->GetComponent<Economy::NextLoginGiftScreen>()->OnOkBtnTrigger();
    EXPECT_FALSE(buttons[0]->activeSelf());
    runner->RunFor(1.0);
    EXPECT_FALSE(buttons[0]->activeSelf());
    Stage().SetCashType(true);
    EXPECT_FALSE(buttons[0]->activeSelf());
}

TEST_F(HudGiftsTest, TheFirstCashBringsTheGuideOverTheCashWidgetOnceForEightSeconds) {
    Boot(0, 1);
    Stage().SetCashType(true);
    Player().mIsFirstCashGeted = false;
    Platform::GameObject& guide = *Hud().widgets()._firstGetCashAni;
    ASSERT_FALSE(guide.activeSelf());
    Stage().GetManagerLogic().AddCash(1.25f);
    ASSERT_TRUE(guide.activeSelf());
    // The fingertip touches the cash widget from below, in either layout.
    const auto pointsAtCash = [&] {
        const ScreenBox cash = OnScreen(Hud().GetCashRect()->gameObject());
        const ScreenBox hand = OnScreen(guide);
        const float tip = (hand.left + hand.right) / 2;
        EXPECT_TRUE(tip >= cash.left && tip <= cash.right) << tip;
        EXPECT_NEAR(hand.top, cash.bottom, 1.0f);
    };
    pointsAtCash();
    screen.SetSize({kHeight, kWidth});
    runner->RunFrames(1);
    ASSERT_FALSE(Hud().IsPortrait());
    pointsAtCash();
    runner->RunFor(HUDController::kGuideSeconds);
    EXPECT_FALSE(guide.activeSelf());
    Stage().GetManagerLogic().AddCash(1.25f);
    EXPECT_FALSE(guide.activeSelf());
}

}  // namespace
}  // namespace E2ETest
