/*
 * Builds the game display in memory on a simulated clock and checks its texts and buttons. The
 * fixture's constructor builds the display and runs logic frames; each check then draws frames
 * before handing the layout in use to the text checker, since positions depend on earlier drawing.
 * The control test needs no drawing: it searches both layouts by object name and compares sprite
 * and caption.
 */
#include <gtest/gtest.h>

#include <string>

#include "TextFit.h"
#include "app/hud/HudBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/OffscreenBackend.h"
#include "settings/GameSettings.h"
#include "view/HUDController.h"

namespace App {
namespace {

using namespace Platform;

// The display alone, in memory, at a window size players use.
class HudLooksTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    // Members are built in this order, so the clock exists before the backend and engine that take
    // it.
    SimulatedClock clock;
    OffscreenBackend backend{clock, GetParam()};
    Engine engine{clock};
    HUDController* hud = nullptr;

    HudLooksTest() {
        hud = &BuildHud(engine);
        Frames(3);
    }
    // The counters space themselves by their texts as last drawn.
    void Drawn() {
        // Passes the backend, unlike Frames, so texts really are drawn and later frames can space
        // by them.
        for (int i = 0; i < 6; ++i) {
            backend.WaitForNextFrame(engine);
            engine.RunFrame(&backend);
        }
    }
    // Runs before the members are destroyed, so the engine still exists when the settings go.
    ~HudLooksTest() override { Shell::GameSettings::Release(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend.WaitForNextFrame(engine);
            engine.RunFrame(nullptr);
        }
    }
    // Picked afresh on each call; the checker reports nothing for an inactive object, so a hidden
    // layout would pass unexamined.
    GameObject& Shown() {
        return *(hud->IsPortrait() ? hud->portraitLayout : hud->landSpaceLayout);
    }
    void Expect(const char* what) {
        for (const AppTest::Misfit& m : AppTest::TextFit::Under(Shown()))
            ADD_FAILURE() << what << " at " << GetParam().x << "x" << GetParam().y << ": " << m;
    }
};

TEST_P(HudLooksTest, EveryTextOfTheDisplayAndItsReplayBarFitsItsBox) {
    Drawn();
    Expect("the display");
    // The changed layout needs its own drawn frames before it is measured.
    hud->SetSolutionLayout(true);
    Drawn();
    Expect("the replay bar");
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLooksTest, ::testing::ValuesIn(AppTest::kWindowSizes),
                         AppTest::SizeName);

// A button says what it opens or starts, in both layouts: the daily tasks show a task list
// (not the calendar of the daily challenge) and the replay and the restart carry their names.
TEST(HudControls, TheTaskButtonShowsATaskListAndSolveAndRestartAreNamedInBothLayouts) {
    SimulatedClock clock;
    OffscreenBackend backend{clock, {1280, 800}};
    Engine engine{clock};
    HUDController& hud = BuildHud(engine);
    for (GameObject* layout : {hud.portraitLayout, hud.landSpaceLayout}) {
        SCOPED_TRACE(layout->name());
        // Depth-first, last child first, and inactive objects are searched too, so a hidden layout
        // is covered.
        auto find = [&](const std::string& name) -> GameObject* {
            std::vector<GameObject*> todo{layout};
            while (!todo.empty()) {
                GameObject* o = todo.back();
                todo.pop_back();
                if (o->name() == name) return o;
                for (std::size_t i = 0; i < o->childCount(); ++i)
                    todo.push_back(&o->child(i));
            }
            return nullptr;
        };
        GameObject* tasks = find("Daily Tasks");
        ASSERT_NE(tasks, nullptr);
        EXPECT_EQ(tasks->FindChild("Icon")->GetComponent<UI::Image>()->spriteName(),
                  "hud/task_list");
        // Spelling out the first pair fixes the element type, letting the second use bare braces.
        for (auto [button, caption] : {std::pair{"Solution", "Solve"}, {"Restart", "Restart"}}) {
            GameObject* b = find(button);
            ASSERT_NE(b, nullptr) << button;
            const GameObject* text = b->FindChild("Text");
            ASSERT_NE(text, nullptr) << button << " has no caption";
            EXPECT_EQ(text->GetComponent<UI::Text>()->text, caption);
        }
    }
    Shell::GameSettings::Release();
}

}  // namespace
}  // namespace App
