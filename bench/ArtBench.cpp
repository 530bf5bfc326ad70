// How long the art takes to draw: the table redraws every face of the chosen set when the
// player changes skins or the screen size, so a whole set at phone resolution must be quick.
//
//   build/bin/solitaire_bench --benchmark_filter=Draw
#include <benchmark/benchmark.h>

#include <string>

#include "app/art/Art.h"

namespace {

void BM_DrawAllFacesOfASet(benchmark::State& state) {
    const int set = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                Art::Image face = Art::CardFace(set, rank, suit, 120, 168);
                benchmark::DoNotOptimize(face.Data());
            }
        }
    }
    state.SetLabel(Art::FaceSetName(set) + ", 52 faces at 120x168");
}
BENCHMARK(BM_DrawAllFacesOfASet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DrawBackground(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Art::Image table = Art::Background(index, true, 1280, 800);
        benchmark::DoNotOptimize(table.Data());
    }
    state.SetLabel(Art::BackgroundName(index) + ", 1280x800");
}
BENCHMARK(BM_DrawBackground)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The lucky wheel is painted when its window first shows it, so this is what its first frame
// pays.
void BM_DrawLuckyWheel(benchmark::State& state) {
    const std::string labels[8] = {"$\nCash", "50\nGold", "2\nUndo", "100\nGold",
                                   "1\nTips", "20\nGold", "3\nUndo", "500\nGold"};
    for (auto _ : state) {
        Art::Image wheel = Art::LuckyWheel(768, labels);
        benchmark::DoNotOptimize(wheel.Data());
    }
    state.SetLabel("768x768, as the wheel window shows it");
}
BENCHMARK(BM_DrawLuckyWheel)->Unit(benchmark::kMillisecond);

}  // namespace
