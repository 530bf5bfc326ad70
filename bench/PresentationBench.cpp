// What a frame costs to update and draw: the 52 cards of a table over a full screen of widgets,
// on the software renderer at 1280 x 800, in memory and (when there is a display) in a window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/gallery/GalleryPages.h"
#include "app/ui/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ShapeRaster.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/OffscreenBackend.h"
#include "platform/window/SdlWindowBackend.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// The gallery's widget page in landscape with 52 card-sized pictures dealt over it: seven
// fanned columns, the stock and the four foundations.
struct Table {
    std::vector<RectTransform*> cards;

    Table(Engine& engine, Screen& screen) {
        App::RegisterUiSprites(screen.sprites());
        ShapeRaster::RoundedRectStyle face;
        face.radius = 10;
        face.borderWidth = 2;
        face.border = {0.6f, 0.6f, 0.6f, 1};
        screen.sprites().Register("bench/card", ShapeRaster::RoundedRect(120, 168, face));
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = engine.CreateObject("Canvas");
        auto& canvas = root.AddComponent<Canvas>();
        canvas.scaler.referenceResolution = {1920, 1080};
        canvas.scaler.matchWidthOrHeight = 1;
        canvas.Sync();
        RectTransform& background = App::UiKit::Fill(root, "Background");
        background.gameObject().AddComponent<UI::Image>().SetSprite("ui/felt");
        RectTransform& page = App::UiKit::Fill(root, "Page", 30);
        App::GalleryPageContext context{engine, page.gameObject(), page.rect().size, false};
        App::BuildWidgetsPage(context);
        for (int i = 0; i < 52; ++i) {
            RectTransform& card = App::UiKit::Rect(root, "Card", 0, 0, 168, 235);
            auto& image = card.gameObject().AddComponent<UI::Image>();
            image.SetSprite("bench/card");
            cards.push_back(&card);
        }
        Deal(0);
    }
    // Puts the cards where a table has them, shifted by `wobble` units so that every frame
    // differs from the last and must really be drawn.
    void Deal(float wobble) {
        int n = 0;
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row <= column; ++row, ++n)
                App::UiKit::Place(*cards[n], 300 + column * 200 + wobble, 330 + row * 50, 168, 235);
        for (int i = 0; n < 52; ++n, ++i)
            App::UiKit::Place(*cards[n], i < 4 ? 700 + i * 200 + wobble : 60 + (i - 4) * 2, 60, 168,
                              235);
    }
};

// `moving`: 0 nothing changes, 1 all 52 cards move, 2 one card flies (a typical move).
void Run(benchmark::State& state, DrawingBackend& backend, Engine& engine, IClock&,
         const std::function<void()>& advance, int moving) {
    Table table(engine, backend.screen());
    for (int i = 0; i < 3; ++i) {  // text and layout settle; the first frame is drawn
        advance();
        engine.RunFrame(&backend);
    }
    const long drawnBefore = backend.framesDrawn();
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble > 0 ? 0.0f : 1.0f;
        if (moving == 1) table.Deal(wobble);
        if (moving == 2) App::UiKit::Place(*table.cards[27], 700 + wobble * 9, 500, 168, 235);
        advance();
        engine.RunFrame(&backend);
    }
    state.counters["drawn"] = static_cast<double>(backend.framesDrawn() - drawnBefore);
    state.counters["in_part"] = static_cast<double>(backend.framesDrawnInPart());
}

// In memory: the renderer the headless runs and screenshots use.
void BM_FrameOffscreen(benchmark::State& state) {
    SimulatedClock clock;
    OffscreenBackend backend(clock, {1280, 800});
    Engine engine(clock);
    Run(
        state, backend, engine, clock, [&] { clock.Advance(1.0 / 30); },
        static_cast<int>(state.range(0)));
    engine.Shutdown();
}
BENCHMARK(BM_FrameOffscreen)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->ArgName("moving")
    ->Unit(benchmark::kMillisecond);

// In a real window (under Xvfb here): the software renderer, presented. Skipped without a
// display.
void BM_FrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    SimulatedClock clock;
    WindowSettings settings;
    settings.size = {1280, 800};
    settings.renderer =
        state.range(1) != 0 ? Renderer::Kind::Accelerated : Renderer::Kind::Software;
    SdlWindowBackend backend(settings);
    state.SetLabel(backend.renderer().BackendName());
    Engine engine(clock);
    Run(
        state, backend, engine, clock, [&] { clock.Advance(1.0 / 30); },
        static_cast<int>(state.range(0)));
    engine.Shutdown();
}
BENCHMARK(BM_FrameWindow)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({0, 1})
    ->ArgNames({"moving", "accelerated"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
