// What keeping the match costs: the save after a card lands (the table read from the card
// objects, both texts built and written, the commit to disk included) with a short and a long
// step list; and a start of the whole game, headless, from the first frame to a resumed table
// that takes input (simulated time: the restore's fixed waits pass at once, so this is the work
// the machine does, not the wait a player sees).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "app/stage/TableScene.h"
#include "boot/GameRuntime.h"
#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/Solitaire.h"
#include "match/ContinueModeGame.h"
#include "match/LostPairSearch.h"
#include "match/StageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/net/IHttpTransport.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/time/SimulatedClock.h"
#include "platform/window/OffscreenBackend.h"
#include "settings/GameSettings.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StageView.h"

using namespace Platform;

namespace {

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("match-save-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// range(0): steps on the list.
void BM_SaveAfterLanding(benchmark::State& state) {
    Log::Logger().set_level(spdlog::level::warn);
    SimulatedClock clock;
    OffscreenBackend backend(clock, glm::ivec2(1280, 800), 45);
    Engine engine{clock};
    Shell::GameSettings::Release();
    App::TableScene scene = App::BuildTable(engine);
    scene.view->links.loadSuccess = true;
    StageView stage(scene.view, scene.deck);
    const Resources resources(SOLITAIRE_ASSETS_DIR);
    const SolutionAsset asset(resources.LoadText("deals/OneCard.txt").value_or(""));
    const auto pair = asset.At(0);
    SolitaireEngine::Solitaire game(CalendarParser::DeckParse(pair[0]).value(),
                                    CalendarParser::SolutionCommandsParse(pair[1]).value());
    const auto holders = game.GetStackHolderId();
    stage.Init(holders.NULL_CARD(), holders.DECK_STACK_HOLDER(),
               {holders.foundationStackHolder.begin(), holders.foundationStackHolder.end()},
               {holders.tableauStackHolder.begin(), holders.tableauStackHolder.end()},
               game.GetStartingCards(), StageManager().dealContract);
    for (int i = 0; i < 150; ++i) {
        clock.Advance(1.0 / 45);
        engine.RunFrame(&backend);
    }

    const auto dir = TempDir("save");
    {
        auto prefs = Preferences::Open(dir / Preferences::kFileName);
        auto& save = engine.CreateObject("save").AddComponent<ContinueModeGame>();
        save.store = prefs.get();
        save.findCardItem = [view = scene.view](std::int32_t id) {
            return view->FindCardItemObject(id);
        };
        for (int i = 0; i < state.range(0); ++i)
            save.AddDataStep(i % 52 + 1, -105 - i % 7, i % 52 + 2, i % 2 == 0, eCardType::none);
        for (auto _ : state)
            benchmark::DoNotOptimize(save.SaveDataCardInMatch(false, nullptr, nullptr));
        state.counters["bytes"] = static_cast<double>(prefs->GetString("DataInMatch").size() +
                                                      prefs->GetString("ClickCard").size());
    }
    engine.Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAfterLanding)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

// One start of the game over `dir`, headless, until the table takes input. Returns false when
// it never does.
bool BootUntilPlayable(const std::filesystem::path& dir, std::optional<int> deal,
                       const std::function<void(StageManager&)>& then = nullptr) {
    HeadlessRunner runner(30);
    auto options = App::GameOptions(dir.string(), {.deal = deal, .draw = 1});
    options.audio = false;
    auto game = std::make_unique<Frame::GameRuntime>(runner.engine(), std::move(options));
    if (!game->Start()) return false;
    const bool ready = runner.RunUntil(
        [] {
            const auto& table = App::ScriptPlayer::Table();
            return table.ready && table.ready() && !table.busy();
        },
        60);
    if (ready && then) then(*StageManager::Instance());
    game.reset();
    return ready;
}

void BM_StartToResumedTable(benchmark::State& state) {
    Log::Logger().set_level(spdlog::level::warn);
    const auto dir = TempDir("boot");
    // A match of a few moves to resume: draws, each stored as a landing does.
    const bool played = BootUntilPlayable(dir, 0, [](StageManager& sm) {
        for (int i = 0; i < 10; ++i)
            sm.OnClickDeck();
        if (ContinueModeGame::instance)
            ContinueModeGame::instance->SaveDataCardInMatch(false, nullptr, nullptr);
    });
    if (!played) {
        state.SkipWithError("the first start never became playable");
        return;
    }
    std::size_t resumed = 0;
    for (auto _ : state) {
        if (!BootUntilPlayable(dir, std::nullopt, [&](StageManager& sm) {
                resumed = sm.executor.executedCommands.size();
            })) {
            state.SkipWithError("the resumed table never became playable");
            break;
        }
    }
    // The undo stack the resumed table came back with (the ten draws).
    state.counters["steps"] = static_cast<double>(resumed);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToResumedTable)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The search for a stored match's lost deal pair over every shipped deal file, as a start pays
// it once: arg 1 with the steps (found by replaying them in the first file read), arg 0 with
// the layout alone (every file is read to be sure no other deal fits).
void BM_LostPairSearch(benchmark::State& state) {
    Log::Logger().set_level(spdlog::level::err);
    const Resources resources(SOLITAIRE_ASSETS_DIR);
    const std::string first = "deals/OneCard-RecycleAny-Medium";
    const SolutionAsset asset(resources.LoadText(first).value_or(""));
    const auto pair = asset.At(4);
    auto parsed = CalendarParser::PairParse(pair[0], pair[1], true, -1);
    if (!parsed) {
        state.SkipWithError("the shipped pair does not parse");
        return;
    }
    SolitaireEngine::Solitaire e(parsed.value().deck, parsed.value().solution);
    std::vector<DataCardResume> steps;
    // Two draws from the stock.
    for (int i = 0; i < 2; ++i) {
        e.ShiftDeck();
        steps.push_back({-99, -99, 1, false, 0});
    }
    const auto layout = ContinueModeGame::EngineLayoutOf(e);
    if (state.range(0) == 0) steps.clear();
    const auto sources = ManagerUtils::LostPairSearch::Sources(true, first, "deals/OneCard",
                                                               "deals/ThreeCards");
    for (auto _ : state) {
        auto found = ManagerUtils::LostPairSearch::Find(
            layout, steps, sources, [&](const std::string& p) { return resources.LoadText(p); });
        if (!found || found->index != 4) state.SkipWithError("the deal was not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LostPairSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
