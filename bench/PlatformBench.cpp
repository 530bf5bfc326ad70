// The engine's frame loop and the cost of the storage the game leans on every minute.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/events/Event.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

using namespace Platform;

namespace {

// A component with a little per-frame work, like a card item easing towards its target.
class Mover : public Component {
public:
    float x = 0, target = 100;

protected:
    void Update() override { x += (target - x) * static_cast<float>(engine().time().deltaTime()); }
};

Routine Ticker(int* counter) {
    while (true) {
        ++*counter;
        co_await NextFrame{};
    }
}

// A scene of `objects` objects (in a shallow tree: 40 parents of 49 children and themselves),
// each with one updating component, `routines` routines resumed every frame and `calls`
// repeating delayed calls due every frame: a frame here does more than any frame of the game.
void BM_FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    const int calls = static_cast<int>(state.range(2));
    HeadlessRunner runner(30);
    Engine& engine = runner.engine();
    std::vector<Mover*> movers;
    GameObject* parent = nullptr;
    for (int i = 0; i < objects; ++i) {
        GameObject& o =
            engine.CreateObject("item" + std::to_string(i), i % 50 == 0 ? nullptr : parent);
        if (i % 50 == 0) parent = &o;
        movers.push_back(&o.AddComponent<Mover>());
    }
    int ticks = 0, invoked = 0;
    for (int i = 0; i < routines; ++i)
        movers[i % movers.size()]->StartRoutine(Ticker(&ticks));
    for (int i = 0; i < calls; ++i)
        movers[(i * 7) % movers.size()]->InvokeRepeating("tick", 0.0, runner.frameInterval(),
                                                         [&invoked] { ++invoked; });
    runner.RunFrames(2);  // everything started
    for (auto _ : state)
        runner.RunFrames(1);
    state.counters["routine_steps_per_frame"] = benchmark::Counter(
        static_cast<double>(ticks) / static_cast<double>(state.iterations() + 3));
    state.counters["calls_per_frame"] = benchmark::Counter(
        static_cast<double>(invoked) / static_cast<double>(state.iterations() + 2));
    state.SetLabel("per frame");
}
BENCHMARK(BM_FrameLoop)->Args({2000, 500, 200})->Args({200, 50, 20})->Unit(benchmark::kMicrosecond);

void BM_EventInvoke(benchmark::State& state) {
    Event<int> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        event.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state)
        event.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventInvoke)->Arg(8);

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX");
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One preference write followed by a flush (a durable commit): what a settings change costs.
void BM_PreferencesWriteAndFlush(benchmark::State& state) {
    TempFolder dir;
    auto prefs = Preferences::Open(dir.path() / "prefs.sqlite");
    const std::string record(static_cast<std::size_t>(state.range(0)), 'x');
    int i = 0;
    for (auto _ : state) {
        prefs->SetString("Setting", record);
        prefs->SetInt("launchCount", ++i);
        prefs->Flush();
    }
}
BENCHMARK(BM_PreferencesWriteAndFlush)->Arg(512)->Unit(benchmark::kMicrosecond);

// A move's write and flush while another program holds the database's write lock: after the
// first short wait the store does not try again until its pause is over, so a move costs what
// a write to memory does, not a wait for the lock.
void BM_PreferencesFlushUnderALock(benchmark::State& state) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.sqlite";
    auto prefs = Preferences::Open(file);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x', 1)", nullptr, nullptr,
                 nullptr);
    const std::string record(512, 'x');
    int i = 0;
    for (auto _ : state) {
        prefs->SetString("Setting", record);
        prefs->SetInt("launchCount", ++i);
        prefs->Flush();
    }
    sqlite3_close(other);
    prefs->RetryNow();
    prefs->Flush();
    StorageHealth::Release();
}
BENCHMARK(BM_PreferencesFlushUnderALock)->Unit(benchmark::kMicrosecond);

// The same writes without the flush: they wait in memory.
void BM_PreferencesWriteOnly(benchmark::State& state) {
    TempFolder dir;
    auto prefs = Preferences::Open(dir.path() / "prefs.sqlite");
    const std::string record(512, 'x');
    int i = 0;
    for (auto _ : state) {
        prefs->SetString("Setting", record);
        prefs->SetInt("launchCount", ++i);
    }
    prefs->Flush();
}
BENCHMARK(BM_PreferencesWriteOnly)->Unit(benchmark::kMicrosecond);

// An atomic document write (temporary file, fsync, backup link, rename, folder fsync).
void BM_DataFolderAtomicWrite(benchmark::State& state) {
    TempFolder dir;
    DataFolder folder(dir.path());
    const std::string document(static_cast<std::size_t>(state.range(0)), '{');
    for (auto _ : state)
        folder.WriteTextAtomic("PlayerData.dat", document);
}
BENCHMARK(BM_DataFolderAtomicWrite)->Arg(8192)->Unit(benchmark::kMicrosecond);

// A deal file read whole, as a new deal reads its file: kept as text (0, the source tree) and
// gzip-compressed (1, the install).
void BM_LoadDealFile(benchmark::State& state) {
    TempFolder dir;
    const std::string name = "deals/OneCard-RecycleAny-Medium";
    const Resources shipped(SOLITAIRE_ASSETS_DIR);
    const std::string text = shipped.LoadText(name).value_or("");
    std::filesystem::create_directories(dir.path() / "deals");
    if (state.range(0) == 0) {
        std::ofstream(dir.path() / (name + ".txt"), std::ios::binary) << text;
    } else {
        gzFile out = gzopen((dir.path() / (name + ".txt.gz")).c_str(), "wb9");
        gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
        gzclose(out);
    }
    const Resources resources(dir.path());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto loaded = resources.LoadText(name);
        bytes += loaded ? loaded->size() : 0;
        benchmark::DoNotOptimize(loaded);
    }
    if (bytes == 0) state.SkipWithError("no deal file");
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_LoadDealFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
