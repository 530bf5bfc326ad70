/*
 * Exercises the manager that puts windows on screen: which canvas a window is parented to, when it
 * joins the stack, how that stack is unwound, and what remains when a template is missing or
 * unusable. The fixture registers templates under "GUI/" paths while the tests ask for the bare
 * name, and ShowUI hands the new window back through a callback. The stack, the template cache and
 * the two canvases belong to one shared manager instance, so the order of the calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "WindowsFixture.h"
#include "frame/windows/GUIManager.h"
#include "platform/gfx/Screen.h"

namespace {

class PlainWindow : public Frame::UIBase {};
// Reports the TOP type, which sends it to the top layer instead of the window stack.
class TopWindow : public Frame::UIBase {
public:
    UIType GetUIType() const override { return UIType::TOP; }
};
// Counts the hook calls, so a test can tell set-up that happens once from listener hooks that
// follow each enabling.
class CountingWindow : public Frame::UIBase {
public:
    int inits = 0, adds = 0, removes = 0;
    void InitUI() override { ++inits; }
    void OnAddListener() override { ++adds; }
    void OnRemoveListener() override { ++removes; }
};

class GUIManagerFixture : public WindowsTest::WindowsFixture {
protected:
    Frame::GUIManager& gui = Frame::GUIManager::Instance();
    GUIManagerFixture() {
        Template("GUI/Plain", [](Platform::GameObject& o) { o.AddComponent<PlainWindow>(); });
        Template("GUI/Other", [](Platform::GameObject& o) { o.AddComponent<PlainWindow>(); });
        Template("GUI/Top", [](Platform::GameObject& o) { o.AddComponent<TopWindow>(); });
        Template("GUI/TopCanvas", [](Platform::GameObject& o) {
            o.AddComponent<Platform::UI::Canvas>();
            o.AddComponent<TopWindow>();
        });
    }
    // Relies on ShowUI running the callback before it returns. The pointer stays null when no
    // window was shown, and the failure tests check exactly that.
    PlainWindow* Show(const std::string& name, bool pop = false, bool hide = false) {
        PlainWindow* shown = nullptr;
        gui.ShowUI<PlainWindow>(name, pop, hide, [&](PlainWindow& w) { shown = &w; });
        return shown;
    }
};

TEST_F(GUIManagerFixture, TheManagerSurvivesSceneLoadsWithItsTwoLayers) {
    EXPECT_EQ(&Frame::GUIManager::Instance(), &gui);
    EXPECT_EQ(gui.gameObject().name(), "_GUIManager");
    EXPECT_TRUE(gui.gameObject().survivesSceneLoad());
    ASSERT_NE(gui.rootCanvas(), nullptr);
    ASSERT_NE(gui.topCanvas(), nullptr);
    EXPECT_EQ(gui.rootCanvas()->gameObject().name(), "RootCanvas");
    EXPECT_EQ(gui.topCanvas()->gameObject().name(), "TopCanvas");
    EXPECT_EQ(gui.rootCanvas()->scaler.referenceResolution, glm::vec2(1920, 1080));
}

TEST_F(GUIManagerFixture, AWindowWithoutTemplateIsNotShownAndNotAnnounced) {
    PlatformTest::LogCapture log;
    EXPECT_EQ(Show("Missing"), nullptr);
    EXPECT_EQ(gui.stackSize(), 0u);
    // The name is recorded even though the load failed.
    EXPECT_EQ(gui.lastLoadingUIName(), "Missing");
    EXPECT_FALSE(gui.IsCached("Missing"));
    EXPECT_TRUE(log.Contains("LoadUI Missing"));
}

TEST_F(GUIManagerFixture, AStackedWindowGoesUnderTheRootCanvasAndItsTemplateIsKept) {
    PlainWindow* w = Show("Plain");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject().parent(), &gui.rootCanvas()->gameObject());
    EXPECT_EQ(gui.FindUI("Plain"), &w->gameObject());
    EXPECT_EQ(gui.GetTopUIObj(), &w->gameObject());
    EXPECT_TRUE(gui.IsCached("Plain"));
    // From the cache even when the template has gone away since.
    Frame::UITemplates::Unregister("GUI/Plain");
    EXPECT_NE(Show("Plain"), nullptr);
    // Showing a name twice stacks two windows; an entry is not merged with an earlier one of the
    // same name.
    EXPECT_EQ(gui.stackSize(), 2u);
}

TEST_F(GUIManagerFixture, PopDestroysTheStackAndHideOnlyHidesTheTop) {
    // Between frames a destroy takes effect at once: hold the windows by handle.
    Platform::Handle<Platform::GameObject> first = Show("Plain")->gameObject().handle();
    // The last argument hides the window underneath: the first one turns inactive but keeps its
    // place, so the stack holds 2.
    Platform::Handle<Platform::GameObject> second =
        Show("Other", false, true)->gameObject().handle();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(gui.stackSize(), 2u);
    gui.PopUI();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(gui.stackSize(), 1u);
    gui.PopUI();  // the last one stays
    EXPECT_EQ(gui.stackSize(), 1u);
    // With pop set, the new window replaces what was stacked: the old one is destroyed and the
    // size stays 1 instead of growing to 2.
    Show("Other", true);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(gui.stackSize(), 1u);
}

TEST_F(GUIManagerFixture, ShowRootUIKeepsOnlyTheFirstWindow) {
    PlainWindow* first = Show("Plain");
    Show("Other", false, true);
    Show("Other");
    // Three windows are stacked here and the first is hidden. Going back to the root must drop the
    // two above it and also switch the first on again.
    gui.ShowRootUI();
    EXPECT_EQ(gui.stackSize(), 1u);
    EXPECT_EQ(gui.GetTopUIObj(), &first->gameObject());
    EXPECT_TRUE(first->gameObject().activeSelf());
    // Unlike PopUI, this removes the last window too, and it forgets the cached templates.
    gui.ClearM();
    EXPECT_EQ(gui.stackSize(), 0u);
    EXPECT_FALSE(gui.IsCached("Plain"));
}

TEST_F(GUIManagerFixture, TopWindowsJoinTheTopLayerUnstacked) {
    TopWindow* top = nullptr;
    gui.ShowUI<TopWindow>("Top", false, false, [&](TopWindow& w) { top = &w; });
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject().parent(), &gui.topCanvas()->gameObject());
    EXPECT_EQ(gui.stackSize(), 0u);

    TopWindow* own = nullptr;
    gui.ShowUI<TopWindow>("TopCanvas", false, false, [&](TopWindow& w) { own = &w; });
    ASSERT_NE(own, nullptr);
    // A window with its own canvas must not sit under another canvas, or it is drawn twice.
    EXPECT_EQ(own->gameObject().parent(), &gui.gameObject());
    // One step above the top canvas, so the window is drawn over that layer although it is not its
    // child.
    EXPECT_EQ(own->gameObject().GetComponent<Platform::UI::Canvas>()->sortingOrder,
              gui.topCanvas()->sortingOrder + 1);
}

TEST_F(GUIManagerFixture, ATemplateWithoutTheWindowComponentIsDropped) {
    Template("GUI/Empty", [](Platform::GameObject&) {});
    PlatformTest::LogCapture log;
    EXPECT_EQ(Show("Empty"), nullptr);
    EXPECT_EQ(gui.stackSize(), 0u);
    EXPECT_TRUE(log.Contains("no window component"));
}

TEST_F(GUIManagerFixture, UIBaseInitialisesOnceAndHooksListenersWhileEnabled) {
    Template("GUI/Counting", [](Platform::GameObject& o) { o.AddComponent<CountingWindow>(); });
    CountingWindow* w = nullptr;
    gui.ShowUI<CountingWindow>("Counting", false, false, [&](CountingWindow& c) { w = &c; });
    ASSERT_NE(w, nullptr);
    runner.RunFrames(1);
    EXPECT_EQ(w->inits, 1);
    EXPECT_TRUE(w->mIsInit);
    // Closing with false only disables the window, so w stays valid and can be enabled again
    // below.
    w->CloseM(false);
    EXPECT_EQ(w->removes, 1);
    w->gameObject().SetActive(true);
    runner.RunFrames(1);
    EXPECT_EQ(w->inits, 1);
    // One hook from the first showing and one from enabling it again make 2, while the
    // initialisation still counts 1.
    EXPECT_EQ(w->adds, 2);
    // Closing with true destroys the window, so w must not be used after this.
    w->CloseM(true);
    runner.RunFrames(1);
    EXPECT_EQ(gui.GetTopUIObj(), nullptr);
}

}  // namespace

namespace {

TEST_F(GUIManagerFixture, BothLayersKeepTheWholeReferenceOnScreen) {
    // The smaller ratio sets the scale: 2400 / 1920 is 1.25 and 1080 / 1080 is 1, so the scale is
    // 1 and the canvas measures 2400 x 1080 units.
    Platform::Screen screen(nullptr, nullptr, {2400, 1080});
    runner.RunFrames(2);
    // A wide phone: the height decides, so the 1080 units fit top to bottom.
    EXPECT_NEAR(gui.rootCanvas()->canvasSize().y, 1080, 0.5f);
    EXPECT_GE(gui.topCanvas()->canvasSize().x, 1920);
    // A tall screen turns the choice round: 1536 / 1920 is 0.8 and 2048 / 1080 is about 1.9. At
    // 0.8 the canvas is 1920 units wide and 2560 high.
    screen.SetSize({1536, 2048});
    runner.RunFrames(2);
    EXPECT_NEAR(gui.rootCanvas()->canvasSize().x, 1920, 0.5f);
    EXPECT_GE(gui.rootCanvas()->canvasSize().y, 1080);
}

}  // namespace
