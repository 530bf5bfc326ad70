// What the windows cost: building the stage's pop-up object from the templates, opening and
// closing a dialog, and a drawn frame while the result window slides, at 1280 x 800 in memory.
#include <benchmark/benchmark.h>

#include "OffscreenStage.h"
#include "app/windows/WindowTemplates.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UIBasePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/SimulatedClock.h"
#include "platform/window/OffscreenBackend.h"

using namespace Platform;

namespace {

using Stage = OffscreenStage;

void DestroyPopUpRoots(Engine& engine) {
    for (const char* name : {Frame::PopUpManager::kObjectName, Frame::kWindowContainerName})
        if (GameObject* o = engine.Find(name)) engine.Destroy(*o);
}

void BM_BuildPopUpWindow(benchmark::State& state) {
    Stage stage;
    App::BuildPopUpWindow(stage.engine);  // the pictures are drawn once, outside the loop
    DestroyPopUpRoots(stage.engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&App::BuildPopUpWindow(stage.engine));
        state.PauseTiming();
        DestroyPopUpRoots(stage.engine);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPopUpWindow)->Unit(benchmark::kMicrosecond);

void BM_DialogOpenClose(benchmark::State& state) {
    Stage stage;
    App::BuildPopUpWindow(stage.engine);
    Frame::PopUpManager& popUp = *Frame::PopUpManager::Instance();
    for (auto _ : state) {
        popUp.ShowDialog("Start a new deal?", "The cards of this deal are put away.",
                         {{"New deal"}, {"Keep playing", 4}});
        popUp.Close();
    }
}
BENCHMARK(BM_DialogOpenClose)->Unit(benchmark::kMicrosecond);

// Every frame is drawn: the result window is always on its way in or out.
void BM_FrameSlidingResult(benchmark::State& state) {
    Stage stage;
    App::BuildPopUpWindow(stage.engine);
    Frame::PopUpManager& popUp = *Frame::PopUpManager::Instance();
    Frame::PopUpAnimator& animator = *popUp.animator;
    const Color ink{0.15f, 0.18f, 0.2f, 1};
    auto show = [&] {
        popUp.ShowResult("You won!",
                         {{"1250", ink, false, "2400", ink},
                          {"03:12", ink, true, "02:40", ink},
                          {"87", ink, false, "64", ink}},
                         false, {{"New Game"}, {"Replay", 1}});
    };
    for (int i = 0; i < 3; ++i)
        stage.Frame();
    for (auto _ : state) {
        if (!animator.isAnimating) {
            if (animator.windowsCount() == 0)
                show();
            else
                popUp.Close();
        }
        stage.Frame();
    }
    state.counters["drawn"] = static_cast<double>(stage.backend.framesDrawn());
}
BENCHMARK(BM_FrameSlidingResult)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
