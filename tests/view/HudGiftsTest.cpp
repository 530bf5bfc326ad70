// The display's gifts on a bare display: the gift box's schedule and life, a tap on the box,
// the next-login gift button with its countdown, and the first-cash guide.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/FlyBoxGift.h"
#include "economy/GameDataManager.h"
#include "economy/NextLoginGiftScreen.h"
#include "economy/RewardWallet.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/Body2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "settings/GameSettings.h"
#include "view/HUDController.h"

namespace {

// Wall-clock time in milliseconds since the epoch, the form in which the player's creation time is
// kept. It goes on by itself, apart from the runner's simulated time.
std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A display with a gift box and nothing else around it; windows it opens are recorded.
class HudGiftsTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner{30};
    HUDController* hud = nullptr;
    Platform::GameObject* box = nullptr;
    std::vector<std::string> opened;

    // No frame is run here, so the display has not opened yet and a test can still change the
    // player's record before it does.
    void SetUp() override {
        Shell::GameSettings::Release();
        Economy::GameDataManager::Instance().mPlayerData = std::make_unique<Economy::PlayerData>();
        MakeHud();
    }
    // Kept apart from SetUp because the gold cap test needs a new, unopened display for each case.
    // It points hud and box at the new objects.
    void MakeHud() {
        Platform::GameObject& root = runner.engine().CreateObject("HUD");
        hud = &root.AddComponent<HUDController>();
        hud->hooks.openWindow = [this](const std::string& w) { opened.push_back(w); };
        // The box is a child of the display's object, so it goes when the display is destroyed.
        box = &Platform::UI::CreateRect(root, "Fly Gift").gameObject();
        Economy::FlyBoxGift::AddTo(*box);
        box->SetActive(false);
        hud->_flyGiftAni = box;
    }
    void TearDown() override {
        Economy::GameDataManager::Instance().mPlayerData.reset();
        Shell::GameSettings::Release();
    }
    Economy::PlayerData& player() { return *Economy::GameDataManager::Instance().mPlayerData; }
    bool Flying() const { return box->activeSelf(); }
    // Looks the pending call up by its name, so the name must match the one the display schedules
    // with.
    bool Scheduled() const { return hud->IsInvoking("ShowFlyGift"); }
};

// Counted from the display's opening: 29.8 s no flight, 30.1 s flying, 49.8 s still flying, 50.2 s
// gone, 60.2 s flying again. The thirty seconds run from start to start, which leaves ten without
// a box.
TEST_F(HudGiftsTest, TheBoxFliesThirtySecondsAfterTheStartAndEveryThirtyAfterForTwentyEach) {
    runner.RunFrames(1);  // the display opens
    runner.RunFor(29.8);
    EXPECT_FALSE(Flying());
    runner.RunFor(0.3);
    ASSERT_TRUE(Flying());
    // Being visible is not enough: the box must have been set moving.
    EXPECT_NE(box->GetComponent<Platform::Body2D>()->velocity, glm::vec2(0, 0));
    runner.RunFor(19.7);
    EXPECT_TRUE(Flying());
    runner.RunFor(0.4);
    EXPECT_FALSE(Flying());  // 20 s in the air
    runner.RunFor(10);
    EXPECT_TRUE(Flying());  // 30 s after the last flight
}

// The reset comes at about 35 s, so the next flight moves from 60 s to 65 s. The checks at 64.8 s
// and 65.2 s sit on either side of it.
TEST_F(HudGiftsTest, AResetStartsTheThirtySecondsOverAndAHideEndsTheSchedule) {
    runner.RunFrames(1);
    runner.RunFor(35);
    ASSERT_TRUE(Flying());
    hud->RestFlyGift();
    EXPECT_FALSE(Flying());
    runner.RunFor(29.8);
    EXPECT_FALSE(Flying());  // the flight due at 60 s was put off
    runner.RunFor(0.4);
    EXPECT_TRUE(Flying());
    hud->HideFlyGift();
    EXPECT_FALSE(Flying());
    EXPECT_FALSE(Scheduled());
    // Long enough for three flights, had any schedule been left.
    runner.RunFor(90);
    EXPECT_FALSE(Flying());
}

TEST_F(HudGiftsTest, TheScheduleEndsOnceTodaysGoldReachesTheCap) {
    struct Case {
        const char* what;
        std::int64_t goldBefore;  // before the display opens
        bool firstFlight;
    };
    for (const Case c : {Case{"already at the cap", HUDController::kMaxGoldFromCurDay, false},
                         Case{"reached after one flight", 0, true}}) {
        SCOPED_TRACE(c.what);
        // The cap must be in the record before the display opens, so the fixture's display is
        // thrown away and each case builds another.
        runner.engine().Destroy(hud->gameObject());
        runner.RunFrames(1);
        MakeHud();
        player().mGetGoldFromCurDay = c.goldBefore;
        runner.RunFrames(1);
        runner.RunFor(30.2);
        EXPECT_EQ(Flying(), c.firstFlight);
        // Set while the first flight of the second case is in the air. By the end of the next 30 s
        // that flight is over, and the one due at 60 s finds the cap reached and ends the
        // schedule.
        player().mGetGoldFromCurDay = HUDController::kMaxGoldFromCurDay;
        runner.RunFor(30);
        EXPECT_FALSE(Flying());
        EXPECT_FALSE(Scheduled());
        // One coin short of the cap: a new deal starts it again.
        player().mGetGoldFromCurDay = HUDController::kMaxGoldFromCurDay - 1;
        // The ended schedule doesn't notice the lower amount by itself; the reset is what starts
        // it again.
        hud->RestFlyGift();
        runner.RunFor(30.2);
        EXPECT_TRUE(Flying());
    }
}

TEST_F(HudGiftsTest, ATapHidesTheBoxAtOnceAndKeepsTheSchedule) {
    runner.RunFrames(1);
    runner.RunFor(35);
    ASSERT_TRUE(Flying());
    // The flight began at 30 s and the tap comes at 35 s. The next flight is due at 60 s, which
    // the 25.2 s below just pass; counted from the tap it would be 65 s.
    box->GetComponent<Economy::FlyBoxGift>()->OnClick();
    EXPECT_FALSE(Flying());
    // Not 30 s after the tap: 30 s after the flight began.
    runner.RunFor(25.2);
    EXPECT_TRUE(Flying());
}

// Milliseconds are cut off, not rounded: 86399999 gives 23:59:59. With 999 ms left there is still
// a text, 00:00:00, and it ends at exactly 0. A full day is written as 24:00:00 and doesn't wrap
// to zero.
TEST(NextLoginGiftText, TheTimeLeftInHoursMinutesAndSecondsWhileThereIsSome) {
    struct Case {
        std::int64_t millis;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {24LL * 3600 * 1000, "24:00:00"},
        {86399999, "23:59:59"},
        {3600500, "01:00:00"},
        {61000, "00:01:01"},
        {999, "00:00:00"},
        {0, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HUDController::NextLoginGiftTimeText(c.millis), c.text) << c.millis;
}

// Adds a gift button for each of the two layouts. The display must keep both up to date, whichever
// is in use.
class NextLoginButtonTest : public HudGiftsTest {
protected:
    // Runs in step with texts: the same index is the same layout's button and its countdown.
    std::vector<Platform::GameObject*> buttons;
    std::vector<Platform::UI::Text*> texts;

    void SetUp() override {
        // Must come first, since the buttons are handed to the display it makes.
        HudGiftsTest::SetUp();
        for (const char* layout : {"Portrait", "Landscape"}) {
            Platform::GameObject& b = runner.engine().CreateObject(std::string(layout) + " Gift");
            auto& t =
                Platform::UI::CreateRect(b, "Time").gameObject().AddComponent<Platform::UI::Text>();
            b.SetActive(false);
            buttons.push_back(&b);
            texts.push_back(&t);
            hud->_nextLoginGift.push_back(&b);
            hud->_nextLoginGfitTime.push_back(&t);
        }
    }
};

// The countdown is a day less the player's age: 24 h - 1 h 0.5 s leaves 22:59:59.5, shown as
// 22:59:59. Once the day is over the button stays and just the countdown goes.
TEST_F(NextLoginButtonTest, ShownWhileTheGiftIsAllowedAndMoneyIsShownWithTheTimeLeft) {
    struct Case {
        const char* what;
        bool taken;
        bool money;
        std::int64_t createdAgo;
        bool button;
        std::optional<std::string> text;
    };
    // Half a second into the second, so the test's own time does not turn it.
    const std::int64_t hour = 3600 * 1000, half = 500;
    const Case cases[] = {
        {"a new player in cash mode", false, true, hour + half, true, "22:59:59"},
        {"a day has passed", false, true, 25 * hour, true, std::nullopt},
        {"no money shown", false, false, hour + half, false, std::nullopt},
        {"the gift was taken", true, true, hour + half, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().mGetNextLoginGift = c.taken;
        player().creatTime = NowMillis() - c.createdAgo;
        // The record is set before this call because it is what brings the buttons up to date; no
        // frame is run in between.
        hud->SetCashVisible(c.money);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->activeSelf(), c.button);
            // The countdown under a hidden button can't be seen, so its state is left open.
            if (!c.button) continue;
            EXPECT_EQ(texts[i]->gameObject().activeSelf(), c.text.has_value());
            if (c.text) {
                EXPECT_EQ(texts[i]->text, *c.text);
            }
        }
    }
}

TEST_F(NextLoginButtonTest, TheDisplayOpeningShowsItAndItsPressOpensTheGiftScreen) {
    player().creatTime = NowMillis() - 2 * 3600 * 1000 - 500;
    hud->SetCashVisible(true);
    // SetCashVisible may have shown the buttons already, so they are hidden again to prove that
    // the opening itself shows them.
    for (Platform::GameObject* b : buttons)
        b->SetActive(false);
    runner.RunFrames(1);  // the display opens
    EXPECT_TRUE(buttons[0]->activeSelf());
    // Two hours and half a second old leaves 21:59:59.5. The text read is the second layout's, the
    // button checked above the first's.
    EXPECT_EQ(texts[1]->text, "21:59:59");
    hud->OnNextLoginGiftPressed();
    EXPECT_EQ(opened, std::vector<std::string>{"nextLogin"});
}

class CashGuideTest : public HudGiftsTest {
protected:
    Platform::GameObject* guide = nullptr;
    void SetUp() override {
        HudGiftsTest::SetUp();
        guide = &runner.engine().CreateObject("Guide");
        guide->SetActive(false);
        hud->_firstGetCashAni = guide;
        // Opens the display, so it is already listening when a test adds cash to the wallet.
        runner.RunFrames(1);
    }
};

// The wallet is not handed the display, so the guide must come from the display hearing of the
// cash. The flag that keeps it to once is in the player's record, so a new record allows it again.
TEST_F(CashGuideTest, TheFirstCashShowsTheGuideForEightSecondsOncePerPlayer) {
    Economy::PlayerWallet wallet;
    wallet.AddCash(1.5f);
    EXPECT_TRUE(guide->activeSelf());
    EXPECT_TRUE(player().mIsFirstCashGeted);
    runner.RunFor(7.8);
    EXPECT_TRUE(guide->activeSelf());
    runner.RunFor(0.4);
    EXPECT_FALSE(guide->activeSelf());
    wallet.AddCash(1.5f);
    EXPECT_FALSE(guide->activeSelf());
    // The result tells whether the guide was shown, so a refusal can be seen even with the guide
    // already hidden.
    EXPECT_FALSE(hud->PlayCashGuild());

    // Another player (a fresh record) sees it once too.
    Economy::GameDataManager::Instance().mPlayerData = std::make_unique<Economy::PlayerData>();
    EXPECT_TRUE(hud->PlayCashGuild());
    EXPECT_TRUE(guide->activeSelf());
}

TEST_F(CashGuideTest, TheCashOutButtonEndsTheGuideAtOnce) {
    ASSERT_TRUE(hud->PlayCashGuild());
    hud->OnDrawCashToMoney();
    EXPECT_FALSE(guide->activeSelf());
    EXPECT_EQ(opened, std::vector<std::string>{"cashMoney"});
    // The timed close must be cancelled along with the guide, or it would still fire after the
    // guide is gone.
    EXPECT_FALSE(hud->IsInvoking("CloseGuild"));
}

}  // namespace
