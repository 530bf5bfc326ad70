// What a new player meets in the first hour of the booted game: the display and the table
// keeping out of each other's way, in both layouts.
#include "BootedTable.h"
#include "view/HideBottomPanelAnim.h"

namespace E2ETest {
namespace {

class FirstHourTest : public BootedTable {
protected:
    // The lowest card edge of every column, in screen pixels from the top.
    float LowestColumnEdge() {
        float lowest = 0;
        for (CardItem* root : View().tableuStacks) {
            const CardItem* last = root->getChildestCard();
            if (!last || last == root) continue;
            const auto* canvas = last->rect()->canvas();
            lowest = std::max(lowest, canvas->CanvasToScreen(last->rect()->WorldCorners()[0]).y);
        }
        return lowest;
    }
    static float TopOnScreen(const Platform::GameObject& o) {
        const auto* rt = o.GetComponent<Platform::UI::RectTransform>();
        return rt->canvas()->CanvasToScreen(rt->WorldCorners()[1]).y;
    }
};

TEST_F(FirstHourTest, DuringTheLandscapeReplayNoColumnRunsUnderItsControls) {
    Boot(0, 1);
    screen.SetSize({kHeight, kWidth});
    runner->RunFor(2.5);
    HUDController& hud = *HUDController::instance;
    ASSERT_FALSE(hud.IsPortrait());
    Stage().OnSolutionPressed();
    runner->RunFor(2);
    const Platform::GameObject* controls = hud.bottomPanelLandscape->solutionButtonsContainer;
    ASSERT_TRUE(controls->activeInHierarchy());
    const float controlsTop = TopOnScreen(*controls);
    EXPECT_LE(*hud.TableFloorOnScreen(), controlsTop + 0.5f) << "the columns' floor";
    EXPECT_FALSE(hud.tableFloor[1]->gameObject().activeInHierarchy())
        << "the bottom row would lie under the replay's controls";
    // The replay builds long columns; none ends under the controls once the replay is paused
    // and the spacing pass after the last landing has run.
    float lowest = 0;
    for (int i = 0; i < 40 && Shell::GameSettings::Instance().isSolutionMode; ++i) {
        runner->RunFor(1);
        Stage().OnPauseSolution();
        runner->RunFor(0.6);
        lowest = std::max(lowest, LowestColumnEdge());
        Stage().OnPlaySolution(StageManager::Speed::Solution1x);
    }
    EXPECT_GT(lowest, 0);
    EXPECT_LE(lowest, controlsTop);
}

}  // namespace
}  // namespace E2ETest
