#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFit.h"
#include "app/gallery/GalleryScene.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UIBasePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Button.h"
#include "platform/window/OffscreenBackend.h"
#include "shell/GameSettings.h"

namespace App {
namespace {

using namespace Platform;

// Every window the gallery opens, at the window sizes players use, in memory: no text may be
// wider than its box, leave its plate, touch its button's sides or run under a picture.
class WindowTextFitTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    SimulatedClock clock;
    OffscreenBackend backend{clock, GetParam()};
    Engine engine{clock};

    WindowTextFitTest() {
        RegisterGalleryScene(engine, "Windows");
        engine.scenes().LoadScene(kGallerySceneName);
        Frames(2);
    }
    ~WindowTextFitTest() override { Shell::GameSettings::Release(); }

    // Frames of logic only: the checker measures texts itself, so nothing needs drawing.
    void Frames(int n) {
        for (int i = 0; i < n && !engine.isShutDown(); ++i) {
            backend.WaitForNextFrame(engine);
            engine.RunFrame(nullptr);
        }
    }
    void Press(GameObject& o) {
        if (auto* button = o.GetComponent<UI::Button>()) button->onClick.Invoke();
        Frames(20);  // past the slide
    }
    std::vector<GameObject*> DemoButtons() {
        std::vector<GameObject*> out;
        GameObject* panel = engine.Find("Gallery Canvas/Safe Area/Page/Windows");
        if (!panel) return out;
        for (std::size_t i = 0; i < panel->childCount(); ++i) {
            GameObject& c = panel->child(i);
            const std::string& n = c.name();
            if (n.size() > 7 && n.compare(n.size() - 7, 7, " Button") == 0) out.push_back(&c);
        }
        return out;
    }
    // The shown windows: each is drawn over the ones before it, so each is checked alone.
    std::vector<GameObject*> ShownWindows() {
        std::vector<GameObject*> out;
        for (const std::string layer : {std::string(Frame::PopUpManager::kObjectName) + "/Holder",
                                        std::string(Frame::PopUpManager::kObjectName) + "/Top Root",
                                        std::string(Frame::kWindowContainerName)})
            if (GameObject* o = engine.Find(layer))
                for (std::size_t i = 0; i < o->childCount(); ++i)
                    if (o->child(i).activeSelf()) out.push_back(&o->child(i));
        return out;
    }
    void CloseAll() {
        Frame::PopUpManager* p = Frame::PopUpManager::Instance();
        for (int guard = 0; p && p->animator && p->animator->windowsCount() > 0 && guard < 8;
             ++guard) {
            p->Close();
            Frames(20);
        }
        // What shows itself outside the window stack (the fixed dialog, the gift box, toasts).
        for (GameObject* w : ShownWindows())
            w->SetActive(false);
    }
    void Expect(const std::string& where) {
        for (GameObject* window : ShownWindows())
            for (const AppTest::Misfit& m : AppTest::TextFit::Under(*window))
                ADD_FAILURE() << where << " at " << GetParam().x << "x" << GetParam().y << ": "
                              << m;
    }
};

TEST_P(WindowTextFitTest, EveryTextOfEveryWindowFitsItsBox) {
    const std::vector<GameObject*> demos = DemoButtons();
    ASSERT_GT(demos.size(), 20u);
    for (GameObject* demo : demos) {
        Press(*demo);
        Expect(demo->name());
        CloseAll();
    }
}

// The dialogs the settings window opens carry the longest heads of the game.
TEST_P(WindowTextFitTest, TheSettingsDialogsFitTheirBoxes) {
    for (const char* path : {"Reset Cumulative", "Scoring Vegas", "Draw Draw 3"}) {
        for (GameObject* demo : DemoButtons())
            if (demo->name() == "Settings Button") Press(*demo);
        Frame::PopUpManager* p = Frame::PopUpManager::Instance();
        ASSERT_NE(p, nullptr);
        GameObject* settings = p->settingScreen.Get();
        ASSERT_NE(settings, nullptr);
        GameObject* button = nullptr;
        std::vector<GameObject*> todo{settings};
        while (!todo.empty() && !button) {
            GameObject* o = todo.back();
            todo.pop_back();
            if (o->name() == path) button = o;
            for (std::size_t i = 0; i < o->childCount(); ++i)
                todo.push_back(&o->child(i));
        }
        ASSERT_NE(button, nullptr) << path;
        Press(*button);
        Expect(std::string("Settings/") + path);
        CloseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowTextFitTest, ::testing::ValuesIn(AppTest::kWindowSizes),
                         AppTest::SizeName);

}  // namespace
}  // namespace App
