// The booted game's answer to a tap: how many frames pass from the frame that sees the finger
// lift to the first frame in which the tapped card has moved, and what those frames cost. A tap
// after which the card does not move within a second and a half fails the benchmark.
//
//     build/bin/stage_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/art/Art.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "engine/Solitaire.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "match/GameFlowDispatcher.h"
#include "match/StageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/net/IHttpTransport.h"
#include "platform/ui/RectTransform.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/HUDController.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {

// Set by --start-windows: the first start's guide stays over the table, so a tap cannot reach a
// card (this is how the benchmark's own failure is checked).
bool gStartWindows = false;
bool gFailed = false;

struct Game {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "solitaire-stage-bench";
    Platform::HeadlessRunner runner{30};
    std::unique_ptr<Platform::Renderer> renderer = Platform::Renderer::Offscreen(720, 1280);
    std::unique_ptr<Platform::FontLibrary> fonts = std::make_unique<Platform::FontLibrary>();
    Platform::Screen screen{renderer.get(), fonts.get(), {720, 1280}};
    std::unique_ptr<Frame::GameRuntime> game;

    Game() {
        std::filesystem::remove_all(dir);
        Frame::GameRuntime::Options o =
            App::GameOptions(dir.string(), {.deal = 0, .draw = 1, .startWindows = gStartWindows});
        o.audio = false;
        o.getenv = [](const char*) -> const char* { return nullptr; };
        game = std::make_unique<Frame::GameRuntime>(runner.engine(), std::move(o));
        game->Start();
        Settle();
        // From 30 s on the gift box flies over the table and takes the taps that start under
        // it; two hundred taps outlast that, so it stays on the ground here.
        if (HUDController::instance) HUDController::instance->_flyGiftAni = nullptr;
    }
    ~Game() {
        game.reset();
        std::filesystem::remove_all(dir);
        Art::ReleaseCaches();
    }
    static const App::ScriptTable& Table() { return App::ScriptPlayer::Table(); }
    bool Settle() {
        return runner.RunUntil([] { return Table().ready && Table().ready() && !Table().busy(); },
                               30);
    }
    // A window a move opened by itself (a special card's reward, the day's offer after a
    // win) would take the next tap: closed as a player would, and the table settles again.
    // Under --start-windows the guide stays: the benchmark must fail there.
    void CloseWindows() {
        if (gStartWindows) return;
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        for (int i = 0; i < 8 && popUp && popUp->animator && popUp->animator->windowsCount() > 0;
             ++i) {
            popUp->Close();
            runner.RunUntil([popUp] { return !popUp->animator->isAnimating; }, 3);
        }
        Settle();
    }
    // A face-up column top that has somewhere to go, or null.
    CardItem* MovableCard() {
        auto* view = SolitaireStageViewHelperClass::instance();
        auto* sm = StageManager::Instance();
        for (CardItem* root : view->GetTableuStacks()) {
            CardItem* top = root;
            while (top->childCard())
                top = top->childCard();
            if (!top->isRoot && top->isOppened && sm->solitaire->HasBetterPlace(top->Id))
                return top;
        }
        return nullptr;
    }
};

constexpr int kFrameLimit = 60;

void BM_TapToFirstMovingFrame(benchmark::State& state) {
    Game g;
    int deal = 0;
    double frames = 0, taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.CloseWindows();
        CardItem* card = nullptr;
        while (!(card = g.MovableCard())) {
            StageManager::Instance()->dealPairIndex = ++deal % 2000;
            Shell::GameSettings::Instance().calendarData = {"", ""};
            GameFlowDispatcher::Instance()->NewGame();
            g.runner.RunFrames(2);
            g.Settle();
        }
        const auto at = g.Table().screenPointOf(card->Id);
        auto* rt = card->gameObject().GetComponent<Platform::UI::RectTransform>();
        const glm::vec2 before = rt->position();
        const double now = g.runner.engine().time().realtimeSinceStartup();
        g.runner.Schedule(now + 0.5 * g.runner.frameInterval(),
                          Platform::InputEvent::PointerDown(at->x, at->y));
        g.runner.Schedule(now + 1.5 * g.runner.frameInterval(),
                          Platform::InputEvent::PointerUp(at->x, at->y));
        g.runner.RunFrames(1);  // the press
        state.ResumeTiming();
        int n = 0;
        do {
            g.runner.RunFrames(1);
            ++n;
        } while (rt->position() == before && n < kFrameLimit);
        state.PauseTiming();
        if (rt->position() == before) {
            // Counting idle frames up to the limit would report a figure for a tap that did
            // nothing (a window over the table, a tap off the card).
            state.SkipWithError("the tapped card never moved");
            gFailed = true;
            return;
        }
        frames += n;
        taps += 1;
        g.Settle();
        state.ResumeTiming();
    }
    // 1 means the card moves in the very frame that sees the finger lift.
    state.counters["frames_to_move"] = frames / taps;
}
BENCHMARK(BM_TapToFirstMovingFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--start-windows")
            gStartWindows = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gFailed) {
        std::fprintf(stderr, "stage_bench: failed: the tapped card never moved\n");
        return 1;
    }
    return 0;
}
