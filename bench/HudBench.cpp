// What the heads-up display costs: building both layouts, a drawn frame of the display alone
// while its counters change every frame, and a frame with the score pop-up and reward icons
// flying, in memory at 1280 x 800.
#include <benchmark/benchmark.h>

#include "OffscreenStage.h"
#include "app/hud/HudBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"
#include "view/HUDController.h"

using namespace Platform;

namespace {

using Stage = OffscreenStage;

void BM_BuildHud(benchmark::State& state) {
    Stage stage;
    // The icons are drawn by the first build, outside the loop.
    stage.engine.Destroy(App::BuildHud(stage.engine).gameObject());
    for (auto _ : state) {
        HUDController& hud = App::BuildHud(stage.engine);
        benchmark::DoNotOptimize(&hud);
        state.PauseTiming();
        stage.engine.Destroy(hud.gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildHud)->Unit(benchmark::kMicrosecond);

// The time and score texts change on every frame, so they are rendered again each time.
void BM_FrameCountersChanging(benchmark::State& state) {
    Stage stage;
    HUDController& hud = App::BuildHud(stage.engine);
    stage.Frame();
    int n = 0;
    for (auto _ : state) {
        hud.SetTime(++n);
        hud.SetScore(n * 3);
        stage.Frame();
    }
}
BENCHMARK(BM_FrameCountersChanging)->Unit(benchmark::kMillisecond);

// Eight coins fly to the gold counter whenever the last ones have landed.
void BM_FrameRewardIconsFlying(benchmark::State& state) {
    Stage stage;
    HUDController& hud = App::BuildHud(stage.engine);
    stage.Frame();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 15 == 0 && hud.GetGoldRect())
            hud.ImageFly({0, 0}, "hud/coin", *hud.GetGoldRect(), nullptr, 0, 1, 0, 8);
        stage.Frame();
    }
}
BENCHMARK(BM_FrameRewardIconsFlying)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
