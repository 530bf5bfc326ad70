// How close the shipped solutions come to the shortest: random winnable deals are made as
// `make deals` makes them (default budgets), then each stored solution is handed to a much
// larger shortest-solution search. Where that search finishes, the shortest length is known
// and the stored one is compared with it.
//
//   build/bin/shortest_bench [--draw 1|3] [--recycles 0|2|any] [--deals N] [--states N]
//                            [--seed S]
//
// Prints the time a deal takes to make, the share of deals whose shortest became known, and
// over those the mean and 90th percentile of stored length over shortest; over all deals the
// same ratio against the proved lower bound (an upper bound of the true ratio).

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Data.h"
#include "engine/DealMaker.h"
#include "engine/Random.h"
#include "engine/ShortestSolver.h"

namespace {

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double Percentile90(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(0.9 * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compares the shipped solutions with the shortest on random winnable deals."};
    int draw = 1;
    std::string recycles = "0";
    int deals = 20;
    std::int64_t states = 4'000'000;
    std::uint64_t seed = 2029;
    app.add_option("--draw", draw, "Cards per draw")->check(CLI::IsMember({1, 3}));
    app.add_option("--recycles", recycles, "0, 2 or any")->check(CLI::IsMember({"0", "2", "any"}));
    app.add_option("--deals", deals, "Random winnable deals")->check(CLI::PositiveNumber);
    app.add_option("--states", states, "Positions the exact search may store")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "First seed");
    CLI11_PARSE(app, argc, argv);
    const bool oneCard = draw == 1;
    const int limit = recycles == "any" ? -1 : std::stoi(recycles);

    SolitaireEngine::Utility::Random seeds(seed);
    std::vector<double> exact;
    std::vector<double> bounded;
    double makeMs = 0;
    for (int i = 0; i < deals; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto deal = SolitaireEngine::MakeRandomWinnableDeal(oneCard, limit, seeds.Next());
        makeMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        SolitaireEngine::ShortestBudget budget;
        budget.recycleLimit = limit;
        budget.maxStates = states;
        const auto best = SolitaireEngine::ShortestSolver::Solve(SolitaireEngine::Data(deal.deck),
                                                                 oneCard, budget, &deal.solution);
        const int least = std::max(best.lowerBound, deal.lowerBound);
        bounded.push_back(least > 0 ? double(deal.length) / least : 1.0);
        if (best.proved) exact.push_back(double(deal.length) / best.length);
    }
    std::printf(
        "draw %d, recycles %s, %d deals: %.0f ms a deal to make; shortest known for %zu "
        "(%.0f %%): stored over shortest mean %.4f, 90th percentile %.4f; all deals, stored "
        "over proved least: mean %.4f, 90th percentile %.4f\n",
        draw, recycles.c_str(), deals, makeMs / deals, exact.size(),
        100.0 * static_cast<double>(exact.size()) / deals, Mean(exact), Percentile90(exact),
        Mean(bounded), Percentile90(bounded));
    return 0;
}
