// The complete solver on random deals: how long it takes to decide a deal, and how many it
// decides within the budget.
//
//   build/bin/solver_bench [--draw 1|3] [--recycles 0|2|any] [--deals N] [--budget-ms N]
//                          [--budget-states N] [--seed S] [--threads T] [--verdicts FILE]
//
// Prints, for the draw mode, the median and 90th percentile time a deal, the share decided
// within the budget, and how many deals were winnable, impossible and undecided. Each deal
// is timed on its own thread; threads only share the list of deals. A budget in positions
// (--budget-states) decides the same deals however busy the machine is, so two builds can be
// compared deal by deal; --verdicts writes one line a deal (seed, verdict, positions, ms).

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/Data.h"
#include "engine/Random.h"
#include "engine/SearchSolver.h"
#include "engine/SolutionVerifier.h"

using SolitaireEngine::SearchSolver;
using SolitaireEngine::SolveVerdict;

int main(int argc, char** argv) {
    CLI::App app{"Times the complete solver on random deals."};
    int draw = 1;
    std::string recycles = "any";
    int deals = 1000;
    std::int64_t budgetMs = 2000;
    std::uint64_t seed = 2027;
    int threads = 1;
    std::int64_t budgetStates = 0;
    std::string verdictsFile;
    app.add_option("--draw", draw, "Cards per draw")->check(CLI::IsMember({1, 3}));
    app.add_option("--recycles", recycles, "0, 2 or any")->check(CLI::IsMember({"0", "2", "any"}));
    app.add_option("--deals", deals, "Random deals to solve")->check(CLI::PositiveNumber);
    app.add_option("--budget-ms", budgetMs, "Time a deal may take")->check(CLI::PositiveNumber);
    app.add_option("--budget-states", budgetStates, "Positions a deal may reach (0: no bound)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--verdicts", verdictsFile, "File for one line a deal");
    app.add_option("--seed", seed, "First seed");
    app.add_option("--threads", threads, "Deals solved at once")->check(CLI::Range(1, 16));
    CLI11_PARSE(app, argc, argv);

    SolitaireEngine::SolveBudget budget;
    budget.recycleLimit =
        recycles == "any" ? SearchSolver::UNLIMITED_RECYCLES : std::stoi(recycles);
    budget.maxMillis = budgetMs;
    budget.maxStates = budgetStates;

    std::vector<double> millis(deals);
    std::vector<SolveVerdict> verdicts(deals);
    std::vector<char> replayed(deals, 1);
    std::vector<long long> states(deals);
    std::atomic<int> next{0};
    auto work = [&]() {
        for (int i; (i = next.fetch_add(1)) < deals;) {
            SolitaireEngine::Utility::Random seeds(seed + static_cast<std::uint64_t>(i));
            const SolitaireEngine::Data table(seeds.Next());
            const auto start = std::chrono::steady_clock::now();
            const auto result = SearchSolver::Solve(table, draw == 1, budget);
            millis[i] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            verdicts[i] = result.verdict;
            states[i] = result.states;
            if (result.verdict == SolveVerdict::Winnable) {
                const auto report = SolitaireEngine::VerifySolution(table.GetStartingCards(),
                                                                    result.solution, draw == 1);
                replayed[i] = report.ok &&
                              (budget.recycleLimit < 0 || report.recycles <= budget.recycleLimit);
                if (!replayed[i])
                    std::fprintf(stderr, "deal %d (seed %llu): %s\n", i,
                                 static_cast<unsigned long long>(seed + i), report.error.c_str());
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (auto& t : pool)
        t.join();

    if (!verdictsFile.empty()) {
        std::FILE* out = std::fopen(verdictsFile.c_str(), "w");
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", verdictsFile.c_str());
            return 2;
        }
        for (int i = 0; i < deals; ++i)
            std::fprintf(out, "%llu %s %lld %.1f\n", static_cast<unsigned long long>(seed + i),
                         verdicts[i] == SolveVerdict::Winnable     ? "winnable"
                         : verdicts[i] == SolveVerdict::Impossible ? "impossible"
                                                                   : "unknown",
                         states[i], millis[i]);
        std::fclose(out);
    }

    int won = 0, lost = 0, unknown = 0, bad = 0;
    for (int i = 0; i < deals; ++i) {
        won += verdicts[i] == SolveVerdict::Winnable;
        lost += verdicts[i] == SolveVerdict::Impossible;
        unknown += verdicts[i] == SolveVerdict::Unknown;
        bad += !replayed[i];
    }
    double rate = 0;
    double spent = 0;
    for (int i = 0; i < deals; ++i) {
        rate += double(states[i]);
        spent += millis[i];
    }
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
        return sorted[std::min<std::size_t>(sorted.size() - 1,
                                            static_cast<std::size_t>(share * sorted.size()))];
    };
    std::printf(
        "draw %d, recycles %s, %d random deals, budget %lld ms: median %.1f ms, p90 %.1f ms, "
        "max %.1f ms; decided %.2f %% (winnable %d, impossible %d, unknown %d); solutions "
        "that do not replay: %d; %.0f positions a second\n",
        draw, recycles.c_str(), deals, static_cast<long long>(budgetMs), at(0.5), at(0.9),
        sorted.back(), 100.0 * (won + lost) / deals, won, lost, unknown, bad,
        rate / (spent / 1000.0));
    return bad ? 1 : 0;
}
