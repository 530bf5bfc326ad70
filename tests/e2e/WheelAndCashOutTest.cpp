// The lucky wheel and the cash-out screens in the booted game, reached through taps on the
// display as a player reaches them.
#include <filesystem>
#include <string>

#include "BootedTable.h"
#include "economy/LuckTrunPanel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"
#include "view/StatusBar.h"

namespace E2ETest {
namespace {

class WheelAndCashOutTest : public BootedTable {
protected:
    ~WheelAndCashOutTest() override { Economy::LuckTrunPanel::drawPrize = nullptr; }
    static HUDController& Hud() { return *HUDController::instance; }
    // The shown button object named `name` under `root`.
    static Platform::GameObject* ShownButton(Platform::GameObject& root, const std::string& name) {
        if (!root.activeInHierarchy()) return nullptr;
        if (root.name() == name && root.GetComponent<Platform::UI::Button>()) return &root;
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (Platform::GameObject* found = ShownButton(root.child(i), name)) return found;
        return nullptr;
    }
    void Press(Platform::GameObject& root, const std::string& name) {
        Platform::GameObject* button = ShownButton(root, name);
        ASSERT_NE(button, nullptr) << "no button " << name << " shows";
        const auto at = Middle(button);
        ASSERT_TRUE(at);
        TapAt(*at);
    }
    static Platform::GameObject& Window(
        Platform::Handle<Platform::GameObject> Frame::PopUpManager::*w) {
        return *(Frame::PopUpManager::Instance()->*w).Get();
    }
    void AtRest() {
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        runner->RunFrames(3);
    }
    std::string GoldShown() {
        for (StatusBar* bar : Hud().widgets().statusBars)
            if (bar->mGoldText && bar->mGoldText->gameObject().activeInHierarchy())
                return bar->mGoldText->text;
        return "";
    }
};

TEST_F(WheelAndCashOutTest, TheWheelButtonSpinsAndTheTakenPrizeReachesTheCounter) {
    Boot(0, 1);
    // Fixes the draw, so the exact gain can be checked below.
    Economy::LuckTrunPanel::drawPrize = [] { return Economy::ResourceType::item8; };
    const std::int64_t gold = Economy::GameDataManager::Instance().mPlayerData->mGold;
    Press(Hud().gameObject(), "Wheel");
    Platform::GameObject& wheel = Window(&Frame::PopUpManager::LuckPanelScreen);
    ASSERT_TRUE(wheel.activeInHierarchy()) << "the wheel button opens the wheel";
    AtRest();
    Platform::GameObject* disc = wheel.FindChild("Panel/Wheel");
    ASSERT_NE(disc, nullptr);
    // Measured once the window rests, so movement from its opening does not count as drift.
    const glm::vec2 middle = *Middle(disc);
    Press(wheel, "Spin");
    auto* panel = wheel.GetComponent<Economy::LuckTrunPanel>();
    // Checked before the wait for the end, which would pass at once if the spin had never begun.
    EXPECT_TRUE(panel->IsPlay());
    // It turns in its place: its middle stays under the pointer's line all the way.
    for (int i = 0; i < 8; ++i) {
        // Eight samples 0.4 apart follow the first 3.2 seconds of the spin.
        runner->RunFor(0.4);
        const glm::vec2 now = *Middle(disc);
        EXPECT_NEAR(now.x, middle.x, 1.0f) << "at " << i;
        EXPECT_NEAR(now.y, middle.y, 1.0f) << "at " << i;
    }
    ASSERT_TRUE(runner->RunUntil([&] { return !panel->IsPlay(); }, 6)) << "the wheel never stopped";
    runner->RunFrames(3);  // the result panel lays its buttons out
    Press(wheel, "Take");
    Platform::GameObject& reward = Window(&Frame::PopUpManager::ShowRewardScreen);
    ASSERT_TRUE(reward.activeInHierarchy());
    AtRest();
    Press(reward, "Get");
    runner->RunFor(2);
    // The prize is checked as a gain in both the record and the display: from 1000, mGold must be
    // 1150 and the counter must read "1150".
    EXPECT_EQ(Economy::GameDataManager::Instance().mPlayerData->mGold, gold + 150);
    EXPECT_EQ(GoldShown(), std::to_string(gold + 150));
    EXPECT_EQ(Economy::GameDataManager::Instance().mPlayerData->freeLuckTurn, 1);
}

// After the free spins a spin costs a video: on a default install the stand-in plays it and
// the wheel turns once it was watched; with videos off there is no such spin, and a prize
// offers no tripling.
TEST_F(WheelAndCashOutTest, ASpinAfterTheFreeOnesGoesThroughTheVideoAndIsGoneWithoutVideos) {
    for (const char* video : {"", "off"}) {
        SCOPED_TRACE(*video ? video : "default install");
        Boot(0, 1, video);
        Economy::LuckTrunPanel::drawPrize = [] { return Economy::ResourceType::item8; };
        Economy::GameDataManager::Instance().mPlayerData->freeLuckTurn = 0;
        Press(Hud().gameObject(), "Wheel");
        Platform::GameObject& wheel = Window(&Frame::PopUpManager::LuckPanelScreen);
        AtRest();
        auto* panel = wheel.GetComponent<Economy::LuckTrunPanel>();
        EXPECT_FALSE(ShownButton(wheel, "Spin")) << "a free spin with none left";
        if (*video) {
            EXPECT_FALSE(ShownButton(wheel, "Spin Video")) << "a video spin with videos off";
            // A free spin's prize: its Take and no "Get X 3".
            Economy::GameDataManager::Instance().mPlayerData->freeLuckTurn = 1;
            panel->Refresh();
            Press(wheel, "Spin");
            ASSERT_TRUE(runner->RunUntil([&] { return !panel->IsPlay(); }, 8));
            runner->RunFrames(3);
            EXPECT_TRUE(ShownButton(wheel, "Take"));
            EXPECT_FALSE(ShownButton(wheel, "Multiple"));
        } else {
            Press(wheel, "Spin Video");
            EXPECT_FALSE(panel->IsPlay()) << "the spin came before its video";
            ASSERT_TRUE(Video().IsShowing()) << "no video for the spin";
            WatchVideo();
            EXPECT_TRUE(panel->IsPlay()) << "the watched video did not spin the wheel";
        }
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
}

// Quitting while the wheel turned or its prize showed lost the spin and the prize, and a kill
// gave the spin back, so a player could kill and spin again. The spin, its prize and its payout
// are one stored step: after a quit or a kill at any phase the prize drawn is paid, once.
TEST_F(WheelAndCashOutTest, ASpinsPrizeIsPaidOnceWhateverEndsTheGameAtAnyPhase) {
    enum class Phase { Turning, Stopping, Shown, RewardWindow, Taken, TurnedDown };
    struct Case {
        const char* name;
        Phase phase;
    };
    const Case phases[] = {
        {"while the wheel turns", Phase::Turning},
        {"in the half second after it stops", Phase::Stopping},
        {"with the prize shown", Phase::Shown},
        {"with the reward window open", Phase::RewardWindow},
        {"after the prize was taken", Phase::Taken},
        {"after the prize was turned down", Phase::TurnedDown},
    };
    for (const Case& c : phases) {
        for (const bool kill : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (kill ? ", killed" : ", quit"));
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                std::filesystem::remove_all(entry.path());
            Boot(0, 1);
            Economy::LuckTrunPanel::drawPrize = [] { return Economy::ResourceType::item8; };
            const std::int64_t gold = Player().mGold;
            Press(Hud().gameObject(), "Wheel");
            Platform::GameObject& wheel = Window(&Frame::PopUpManager::LuckPanelScreen);
            AtRest();
            auto* panel = wheel.GetComponent<Economy::LuckTrunPanel>();
            Press(wheel, "Spin");
            ASSERT_TRUE(panel->IsPlay());
            if (c.phase == Phase::Turning) runner->RunFor(2);
            if (c.phase == Phase::Stopping)
                runner->RunFor(Economy::LuckTrunPanel::kSpinSeconds + 0.2);
            if (c.phase >= Phase::Shown) {
                ASSERT_TRUE(runner->RunUntil([&] { return !panel->IsPlay(); }, 6));
                runner->RunFrames(3);
            }
            if (c.phase == Phase::RewardWindow || c.phase == Phase::Taken) {
                Press(wheel, "Take");
                AtRest();
            }
            if (c.phase == Phase::Taken) {
                Press(Window(&Frame::PopUpManager::ShowRewardScreen), "Get");
                runner->RunFor(1);
            }
            if (c.phase == Phase::TurnedDown) panel->CloseRewardPanel();
            if (kill)
                KillKeepingTheDisk();
            else
                Restart();
            const std::int64_t paid = c.phase == Phase::TurnedDown ? gold : gold + 150;
            for (const char* start : {"the next start", "the one after"}) {
                SCOPED_TRACE(start);
                Boot(std::nullopt, std::nullopt);
                EXPECT_EQ(Player().mGold, paid);
                EXPECT_EQ(Player().freeLuckTurn, 1) << "the spin was given back";
                EXPECT_EQ(Player().luckTurnPrize, 0);
                Restart();
            }
        }
    }
}

TEST_F(WheelAndCashOutTest, TheCountersOpenTheCashOutScreensAndTheCloseMarksShutThem) {
    // Set before Boot, so the value is in place when the game starts.
    config[Frame::AppConfig::kInstallStatus] = "Non-organic";
    Boot(0, 1);
    for (auto [pill, window] : {std::pair{"Gold", &Frame::PopUpManager::DrawGoldToMoneyScreen},
                                std::pair{"Cash", &Frame::PopUpManager::DrawCashToMoneyScreen}}) {
        SCOPED_TRACE(pill);
        Press(Hud().gameObject(), pill);
        Platform::GameObject& w = Window(window);
        ASSERT_TRUE(w.activeInHierarchy());
        AtRest();
        Press(w, "Close");
        AtRest();
        // activeSelf is the window's own switch, so a hidden parent alone cannot satisfy this.
        EXPECT_FALSE(w.activeSelf());
    }
}

// The windows are built at start and stay hidden; the largest pictures any of them shows (the
// wheel is 2.3 MB) used to be painted then and held by a game that never opened them.
TEST_F(WheelAndCashOutTest, HiddenWindowsPaintedTheirPicturesAtStart) {
    Boot(0, 1);
    Platform::SpriteRegistry& sprites = Platform::Screen::Instance()->sprites();
    for (const char* name : {"wheel/disc", "wheel/pointer", "settings/switch_on",
                             "settings/switch_off", "skin/back/0", "skin/face/0"}) {
        SCOPED_TRACE(name);
        // Has proves the name is registered, so the next check is about a known picture.
        EXPECT_TRUE(sprites.Has(name));
        EXPECT_TRUE(sprites.WaitsForPaint(name));
    }
    Press(Hud().gameObject(), "Wheel");
    ASSERT_TRUE(Window(&Frame::PopUpManager::LuckPanelScreen).activeInHierarchy());
    AtRest();
    // The fixture's frames draw nothing; building the list looks up the shown pictures, which gets
    // them painted.
    Platform::UI::DrawList list;
    Platform::UI::Canvas::BuildAll(list);
    for (const char* name : {"wheel/disc", "wheel/pointer"}) {
        SCOPED_TRACE(name);
        // Asked before Find, because a lookup can itself bring on the paint.
        EXPECT_FALSE(sprites.WaitsForPaint(name)) << "the shown wheel was never painted";
        EXPECT_TRUE(sprites.Find(name));
    }
    EXPECT_TRUE(sprites.WaitsForPaint("skin/back/0")) << "opening the wheel paints only its own";
}

}  // namespace
}  // namespace E2ETest
