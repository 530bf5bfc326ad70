// Engine benchmarks: the deal generator, and the rule queries the game makes on every tap.
//
//   build/bin/solitaire_bench                 (all)
//   build/bin/solitaire_bench --benchmark_filter=Generate

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "calendar/CalendarParser.h"
#include "calendar/DealFile.h"
#include "calendar/SolutionAsset.h"
#include "engine/DealGrade.h"
#include "engine/DealMaker.h"
#include "engine/Random.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

using SolitaireEngine::ContractCommand;
using SolitaireEngine::Data;
using SolitaireEngine::Solitaire;
using SolitaireEngine::Solver;

namespace {

// One verified winnable deal per iteration, on one core. Reports attempts (shuffles dealt per
// winnable deal), the mean solution length (moves, turns and draws; recycles count zero), the
// mean number of recycles and of bent faces per attempt.
void BM_GenerateWinnableDeal(benchmark::State& state) {
    const bool oneCard = state.range(0) == 1;
    SolitaireEngine::Utility::Random seeds(12345);
    long long deals = 0, attempts = 0, length = 0, recycles = 0, failures = 0;
    for (auto _ : state) {
        const Solitaire game(true, oneCard, seeds.Next());
        const auto report =
            SolitaireEngine::VerifySolution(game.GetStartingCards(), game.GetSolution(), oneCard);
        failures += report.ok ? 0 : 1;
        ++deals;
        attempts += game.GeneratorAttempts();
        length += report.length;
        recycles += report.recycles;
    }
    state.counters["attempts"] = double(attempts) / double(deals);
    state.counters["length"] = double(length) / double(deals);
    state.counters["recycles"] = double(recycles) / double(deals);
    state.counters["unverified"] = double(failures);
    state.counters["deals/s"] = benchmark::Counter(double(deals), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateWinnableDeal)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// How much of a deal the generator had to bend: faces swapped per successful attempt.
void BM_SolverAttempt(benchmark::State& state) {
    const bool oneCard = state.range(0) == 1;
    SolitaireEngine::Utility::Random seeds(777);
    long long tries = 0, wins = 0, bends = 0;
    for (auto _ : state) {
        const Data shuffled(seeds.Next());
        Solver solver(shuffled, oneCard, false, true, seeds.Next());
        const bool won = solver.SolveAndBuild();
        ++tries;
        if (won) {
            ++wins;
            bends += solver.Bends();
        }
    }
    state.counters["success"] = double(wins) / double(tries);
    state.counters["bends"] = wins ? double(bends) / double(wins) : 0.0;
}
BENCHMARK(BM_SolverAttempt)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// Mid-game tables: a generated deal played halfway along its own solution.
std::vector<std::unique_ptr<Solitaire>> MidGameTables(bool oneCard) {
    std::vector<std::unique_ptr<Solitaire>> games;
    SolitaireEngine::Utility::Random seeds(99);
    for (int i = 0; i < 16; ++i) {
        const Solitaire source(true, oneCard, seeds.Next());
        auto game = std::make_unique<Solitaire>(source.GetStartingCards(), source.GetSolution());
        const auto& solution = game->GetSolution();
        for (std::size_t c = 0; c < solution.size() / 2; ++c)
            SolitaireEngine::PlayCommand(*game, solution[c]);
        games.push_back(std::move(game));
    }
    return games;
}

void BM_GetHints(benchmark::State& state) {
    auto games = MidGameTables(true);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(games[i++ % games.size()]->GetHints());
}
BENCHMARK(BM_GetHints);

void BM_GetBetterPlace(benchmark::State& state) {
    auto games = MidGameTables(true);
    // Every face-up card of each table, as a player might tap it.
    std::vector<std::pair<Solitaire*, int>> taps;
    for (auto& game : games)
        for (const auto& pile : game->GetData().GetHolder())
            for (const auto& card : pile.element)
                if (card.isOpened) taps.emplace_back(game.get(), card.id);
    std::size_t i = 0;
    for (auto _ : state) {
        auto [game, id] = taps[i++ % taps.size()];
        benchmark::DoNotOptimize(game->GetBetterPlace(id));
    }
}
BENCHMARK(BM_GetBetterPlace);

void BM_HasHintInDeck(benchmark::State& state) {
    const bool oneCard = state.range(0) == 1;
    auto games = MidGameTables(oneCard);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(games[i++ % games.size()]->HasHintInDeck(oneCard));
}
BENCHMARK(BM_HasHintInDeck)->Arg(1)->Arg(3);

std::string ReadDealFile(const char* name) {
    std::ifstream in(std::string(SOLITAIRE_ASSETS_DIR) + "/deals/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Choosing a new deal from a graded file of 700 pairs, once the file's text is read: 0 splits
// the whole file into lines (the reader the game used before), 1 finds only the chosen pair
// and checks it against its deal (DealFile and PairParse, what the game does now).
void BM_ChooseDeal(benchmark::State& state) {
    const std::string text = ReadDealFile("OneCard-RecycleAny-Medium.txt");
    SolitaireEngine::Utility::Random seeds(5);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            const SolutionAsset asset(text);
            benchmark::DoNotOptimize(asset.At(seeds.Below(asset.Count())));
        } else {
            const DealFile file(text);
            const auto pair = file.At(seeds.Below(file.Count()));
            benchmark::DoNotOptimize(CalendarParser::PairParse((*pair)[0], (*pair)[1], true, -1));
        }
    }
}
BENCHMARK(BM_ChooseDeal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The rater's cost: one deal of the graded files rated by the greedy player's 40 plays.
void BM_RateDeal(benchmark::State& state) {
    const bool oneCard = state.range(0) == 1;
    const SolutionAsset asset(ReadDealFile(oneCard ? "OneCard-RecycleAny-Medium.txt"
                                                   : "ThreeCards-RecycleAny-Medium.txt"));
    int k = 0;
    for (auto _ : state) {
        const auto deck = CalendarParser::DeckParse(asset.At(k++ % asset.Count())[0]);
        benchmark::DoNotOptimize(SolitaireEngine::GreedyWinRate(
            deck.value(), oneCard, Solver::UNLIMITED_RECYCLES, SolitaireEngine::GreedyRater::PLAYS,
            SolitaireEngine::GreedyRater::SEED));
    }
}
BENCHMARK(BM_RateDeal)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// One deal of the shipped files as `make deals` makes it: plain shuffles rated by the greedy
// player, proved winnable by the complete solver and given a near-shortest solution, at the
// default budgets (Arg: draw mode, recycle limit with -1 for none). Reports the shuffles a
// deal, the stored length, the proved least length and the share proved shortest.
void BM_MakeSolvedDeal(benchmark::State& state) {
    const bool oneCard = state.range(0) == 1;
    const int limit = static_cast<int>(state.range(1));
    SolitaireEngine::Utility::Random seeds(2029);
    long long deals = 0, shuffles = 0, length = 0, least = 0, proved = 0;
    for (auto _ : state) {
        const auto deal = SolitaireEngine::MakeRandomWinnableDeal(oneCard, limit, seeds.Next());
        ++deals;
        shuffles += deal.shuffles;
        length += deal.length;
        least += deal.lowerBound;
        proved += deal.proved ? 1 : 0;
    }
    const double n = deals ? double(deals) : 1.0;
    state.counters["shuffles"] = double(shuffles) / n;
    state.counters["length"] = double(length) / n;
    state.counters["least"] = double(least) / n;
    state.counters["proved"] = double(proved) / n;
}
BENCHMARK(BM_MakeSolvedDeal)
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({1, -1})
    ->Args({3, -1})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
