// What getting the game's sound ready costs, and what of it the start-up still pays: rendering
// every clip (the start-up used to wait for the music loop with a sound device), loading them
// from the cache in the data folder, and making the sound service on an audible player.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/core/AppContext.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/storage/DataFolder.h"
#include "settings/Sound.h"
#include "settings/SoundLibrary.h"
#include "sound/ClipCache.h"
#include "sound/Sound.h"

namespace {

std::vector<Sound::ClipId> AllClips() {
    std::vector<Sound::ClipId> all;
    for (int i = 0; i < Sound::CLIP_COUNT; ++i)
        all.push_back(static_cast<Sound::ClipId>(i));
    return all;
}

std::filesystem::path FreshFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Every clip rendered, nothing cached: a first run, or a run after the synthesiser changed.
void BM_RenderEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        Shell::SoundLibrary library(AllClips(), Sound::MakeClip, {});
        library.WaitUntilDone();
        benchmark::DoNotOptimize(library.TakeFinished());
    }
}
BENCHMARK(BM_RenderEveryClip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Every clip read back from the cache a first run left in the data folder.
void BM_LoadEveryClipFromCache(benchmark::State& state) {
    const auto dir = FreshFolder("solitaire-sound-bench");
    Shell::SoundLibrary(AllClips(), Sound::MakeClip, dir).WaitUntilDone();
    for (auto _ : state) {
        Shell::SoundLibrary library(AllClips(), Sound::MakeClip, dir);
        library.WaitUntilDone();
        benchmark::DoNotOptimize(library.TakeFinished());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadEveryClipFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the start-up pays on the main thread when it first uses the sound and starts the
// music, with a sound device (SDL's dummy one) and an empty data folder: the clips are made
// behind it.
void BM_SoundServiceOnTheStartUpPath(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Platform::AudioPlayer audio;
    if (audio.IsSilent()) {
        state.SkipWithError(audio.SilentReason().c_str());
        return;
    }
    const auto dir = FreshFolder("solitaire-sound-bench-start");
    Platform::DataFolder data(dir);
    Frame::AppContext context;
    context.audio = &audio;
    context.data = &data;
    Frame::AppContext::Install(&context);
    for (auto _ : state) {
        Shell::Sound& sound = Shell::Sound::Instance();
        sound.OpenBGM();
        state.PauseTiming();
        // The next iteration starts from an empty folder again; waiting for the worker is
        // not the start-up's.
        sound.WaitUntilPrepared();
        Shell::Sound::Release();
        for (Sound::ClipId id : AllClips())
            data.Remove(Sound::CacheFileName(id));
        state.ResumeTiming();
    }
    Frame::AppContext::Install(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SoundServiceOnTheStartUpPath)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
