/*
 * Checks on headless engines how the safe area is computed and how loading is shown and brought to
 * an end. Progress messages go through the controller to the loading window, while the loading
 * cover and the safe-area wait depend on static flags that are polled or set as frames run. Those
 * flags and the singletons outlive a single test, so fixtures reset them and the plain tests
 * release them at the end. Objects created in an engine are used only while its runner lives.
 */
#include <gtest/gtest.h>

#include "boot/GameApp.h"
#include "boot/GameMode.h"
#include "boot/LoadingScene.h"
#include "boot/LoadingUI.h"
#include "boot/SingleSceneManager.h"
#include "boot/StageHorizontalMode.h"
#include "frame/core/Controller.h"
#include "frame/core/Message.h"
#include "frame/core/StageMatching.h"
#include "frame/core/UpdateComponentManager.h"
#include "frame/windows/GUIManager.h"
#include "platform/core/HeadlessRunner.h"
#include "view/AdjustRectTransformForSafeArea.h"

namespace {

class SafeAreaTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner;
    // The initialiser uses the runner, so the runner must stay declared above it. The component
    // belongs to the engine, and this reference is valid only as long as that engine is.
    AdjustRectTransformForSafeArea& area =
        runner.engine().CreateObject("SafeArea").AddComponent<AdjustRectTransformForSafeArea>();
    // The flag is static, and the placing test expects to find it false when it starts.
    ~SafeAreaTest() override { Frame::StageMatching::mMatchingEnd = false; }
};

TEST_F(SafeAreaTest, RatioClassesPickTheirBannerAndAdditions) {
    area.adjustForBannerAd = true;
    area.bannerHeightMobile = 10;
    area.bannerHeightLarge2 = 20;
    area.bannerHeightTable = 30;
    area.addWidthScreenTablet = 1;
    area.addWidthScreenNormal = 2;
    area.addWidthScreenEqual2 = 3;
    area.addWidthScreenRatioLarge2 = 4;
    struct Case {
        glm::vec2 screen;
        float banner;
        float widthSafe;  // the unsafe extent is 40 pixels in every case
    };
    // The ratio is height over width: 2048 / 1536 is about 1.33, 1920 / 1080 about 1.78, and 2050
    // / 1000 is 2.05. Only the normal class scales its addition, so 2 becomes about 3.56 and the
    // total 43.56.
    const Case cases[] = {
        {{1536, 2048}, 30, 40 + 1},               // 4:3 tablet
        {{1080, 1920}, 10, 40 + 2 * (16.f / 9)},  // normal, scaled by the ratio
        {{1000, 2000}, 20, 40 + 3},               // exactly 2
        {{1000, 2050}, 20, 40 + 4},               // above 2
    };
    for (const auto& c : cases) {
        area.screenSize = c.screen;
        area.safeArea = {{0, 0}, {c.screen.x, c.screen.y - 40}};
        area.Compute();
        EXPECT_FLOAT_EQ(area.bannerHeight, c.banner) << c.screen.y;
        EXPECT_NEAR(area.widthSafe, c.widthSafe, 1e-3) << c.screen.y;
    }
    area.adjustForBannerAd = false;
    area.cutouts = {{{0, 0}, {80, 30}}};
    area.Compute();
    EXPECT_FLOAT_EQ(area.bannerHeight, 0);
    // The last case's 1000 by 2050 screen is still set, which gives 40 + 4. The cutout adds its
    // height of 30, not its width of 80, for 74 in all.
    EXPECT_FLOAT_EQ(area.widthSafe, 40 + 4 + 30);
}

TEST_F(SafeAreaTest, PlacingTheRectangleReleasesTheLoadingWait) {
    area.screenSize = {1000, 2000};
    area.safeArea = {{0, 60}, {1000, 1900}};
    area.ratio = 2;
    EXPECT_FALSE(Frame::StageMatching::mMatchingEnd);
    runner.RunFrames(1);
    EXPECT_TRUE(Frame::StageMatching::mMatchingEnd);
    // The offsets are equal at both ends, 50 each, although the safe area itself starts 60 from
    // the edge.
    EXPECT_FLOAT_EQ(area.layout.OffsetMax().y, -50);  // portrait: the top gives way
    EXPECT_FLOAT_EQ(area.layout.OffsetMin().y, 50);

    // Cleared by hand, so that the frames below would show it if the flag were set again.
    Frame::StageMatching::mMatchingEnd = false;
    area.ratio = 0;  // nothing placed, the wait is never released
    runner.RunFrames(2);
    EXPECT_FALSE(Frame::StageMatching::mMatchingEnd);
}

TEST(LoadingUITest, ProgressMessagesMoveTheTargetAndTheShownValueFollows) {
    Platform::HeadlessRunner runner;
    {
        Frame::LoadingUI& ui = Frame::LoadingUI::Show();
        auto send = [](float p) {
            Frame::Controller::Instance().ExecuteCommand(
                Frame::Message("LoadProgress", Frame::typeLoadInfo{p, "", ""}));
        };
        send(0.5f);
        EXPECT_FLOAT_EQ(ui.totalProcess(), 0.5f);
        ui.UpdateM(0, 0, 0);
        // One update moves the shown value by at most 0.3. The second stops at the target of 0.5
        // and does not run on to 0.6.
        EXPECT_FLOAT_EQ(ui.displayProcess(), 0.3f);
        ui.UpdateM(0, 0, 0);
        EXPECT_FLOAT_EQ(ui.displayProcess(), 0.5f);
        send(100);
        EXPECT_FLOAT_EQ(ui.totalProcess(), 100);
        // At 100 the shown value jumps to the target at once, with no UpdateM call in between.
        EXPECT_FLOAT_EQ(ui.displayProcess(), 100);
        Frame::LoadingUI::CloseAll();
        runner.RunFrames(1);
        EXPECT_EQ(Frame::LoadingUI::Current(), nullptr);
    }
    // The window is closed before the singletons go, and the runner is declared outside the block
    // so that the engine is still alive here.
    Frame::Controller::Release();
    Frame::UpdateComponentManager::Release();
    Frame::GameApp::Release();
}

}  // namespace

namespace {

class LoadingCoverTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner{30};
    Platform::GameObject& cover = runner.engine().CreateObject("LoadingScene");
    bool resume = false;
    LoadingCoverTest() {
        cover.AddComponent<Frame::LoadingScene>();
        // The hook is static but captures this fixture, so the destructor has to replace it before
        // the fixture is gone. It reads the field on each call, which lets a test change the
        // answer midway.
        Frame::LoadingScene::resumeExists = [this] { return resume; };
    }
    ~LoadingCoverTest() override {
        Frame::LoadingScene::resumeExists = [] { return false; };
        Frame::LoadingScene::loadSuccess = false;
    }
    // Looks the cover up by name, because the reference held above must not be used once the
    // object has been destroyed.
    bool Gone() { return runner.engine().Find("LoadingScene") == nullptr; }
};

TEST_F(LoadingCoverTest, GoesOnTheFrameTheResumeReportsSuccess) {
    resume = true;
    runner.RunFor(1);
    // A resume alone does not remove the cover; the success flag has to be set too.
    EXPECT_FALSE(Gone());
    Frame::LoadingScene::loadSuccess = true;
    runner.RunFrames(1);
    EXPECT_TRUE(Gone());
}

TEST_F(LoadingCoverTest, AfterFiveSecondsTheResumeCountsAsLoaded) {
    runner.RunFor(4.9);
    EXPECT_FALSE(Frame::LoadingScene::loadSuccess);
    // 4.9 and 0.2 add up to 5.1 seconds, just past the limit.
    runner.RunFor(0.2);
    EXPECT_TRUE(Frame::LoadingScene::loadSuccess);
    EXPECT_FALSE(Gone());  // no resume yet: the cover stays until there is one
    resume = true;
    runner.RunFrames(1);
    EXPECT_TRUE(Gone());
}

}  // namespace

namespace {

TEST(SceneLoadingTest, AsyncLoadReportsStartProgressAndEndAndTheModeKeepsTheSceneName) {
    Platform::HeadlessRunner runner{30};
    runner.engine().scenes().Register("Next", [](Platform::Engine& e) { e.CreateObject("Table"); });
    auto& scenes = Frame::SingleSceneManager::Instance();
    std::vector<std::string> heard;
    scenes.LoadingStartFunc.Subscribe([&] { heard.push_back("start"); });
    scenes.UpdateLoadingFunc.Subscribe([&](float p, const std::string& hint, const std::string&) {
        // The progress is logged in whole tenths, cut off and not rounded: 0.57 becomes "5",
        // followed by the hint.
        heard.push_back(std::to_string(static_cast<int>(p * 10)) + " " + hint);
    });
    scenes.LoadingEndFunc.Subscribe([&](const std::string& n) { heard.push_back("end " + n); });
    Frame::GameMode::ChangeGameMode<Frame::StageHorizontalMode>();  // listens while enabled
    scenes.LoadMap("Next");
    runner.RunFrames(4);
    // The number of progress reports in between is left open, so only the first two entries and
    // the last are compared. The first report, at zero, arrives before the start event.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "0 正在进入");
    EXPECT_EQ(heard[1], "start");
    EXPECT_EQ(heard.back(), "end Next");
    EXPECT_TRUE(scenes.isLoadCompleted());
    EXPECT_EQ(scenes.GetSceneName(), "Next");
    EXPECT_NE(runner.engine().Find("Table"), nullptr);
    EXPECT_NE(runner.engine().Find("StageHorizontalMode"), nullptr);  // survived the load

    // The routine host was made on demand and survives the load as well.
    EXPECT_NE(runner.engine().Find("GameAppRoutineHost"), nullptr);
    // The subscriptions refer to the local list of heard events, so the scene manager has to be
    // released before the test returns.
    runner.engine().Shutdown();
    Frame::SingleSceneManager::Release();
    Frame::GameMode::ResetStatics();
    Frame::GameApp::Release();
}

}  // namespace

TEST(LoadingUITest, TheLoadingWindowIsTheWindowManagersOneStackedWindow) {
    Platform::HeadlessRunner runner;
    {
        Frame::LoadingUI& ui = Frame::LoadingUI::Show();
        EXPECT_EQ(&Frame::LoadingUI::Show(), &ui);  // one at a time
        Frame::GUIManager& gui = Frame::GUIManager::Instance();
        // Still one after the second Show(), so the repeated call did not stack another window.
        EXPECT_EQ(gui.stackSize(), 1u);
        EXPECT_EQ(gui.GetTopUIObj(), &ui.gameObject());
        // The window has to stay up while the scene beneath it is replaced.
        EXPECT_TRUE(ui.gameObject().survivesSceneLoad());
        Frame::LoadingUI::CloseAll();
        // Closing takes effect at once: no frame is run before the stack and the current window
        // are checked.
        EXPECT_EQ(gui.stackSize(), 0u);
        EXPECT_EQ(Frame::LoadingUI::Current(), nullptr);
    }
    Frame::Controller::Release();
    Frame::UpdateComponentManager::Release();
    Frame::GameApp::Release();
}
