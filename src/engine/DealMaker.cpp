/*
 * Deals seeded shuffles until one passes the rater, the solver and the checker, then returns it
 * with its measurements. RateFor drops shuffles of the wrong grade and hands back a few won lines,
 * which MakeGradedDeal may use as further starting points for a shorter solution. Shuffles are
 * seeded from the argument and greedy plays from GreedyRater::SEED, so neither depends on the
 * clock.
 */
#include "engine/DealMaker.h"

#include <algorithm>

#include "engine/Data.h"
#include "engine/Random.h"
#include "engine/SearchSolver.h"
#include "engine/ShortestSolver.h"
#include "engine/SolutionShortener.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

namespace SolitaireEngine {

namespace {

// The greedy rater's rate as GreedyWinRate gives it, or nullopt as soon as the plays left
// cannot bring it into `grade`. The lines of the first few won plays go to `wins`.
std::optional<double> RateFor(const Data& table, bool isOneCardSet, int recycleLimit,
                              std::optional<DealGrade> grade,
                              std::vector<std::vector<ContractCommand>>& wins) {
    constexpr std::size_t kKeptWins = 4;
    constexpr int kPlays = GreedyRater::PLAYS;
    const int hardMost = static_cast<int>(DealGradeBands::HARD_AT_MOST * kPlays);
    // With 40 plays hardMost is 0 and easyLeast is 30. Adding 0.999 before the cast rounds a
    // fraction up, so a share just under the band does not count as Easy.
    const int easyLeast = static_cast<int>(DealGradeBands::EASY_AT_LEAST * kPlays + 0.999);
    // The generator starts afresh for each table, so every shuffle is rated with the same 40 play
    // seeds.
    Utility::Random seeds(GreedyRater::SEED);
    int won = 0;
    for (int i = 0; i < kPlays; ++i) {
        Solver player(table, isOneCardSet, /*isAutocomplete=*/false, /*allowBending=*/false,
                      seeds.Next());
        player.SetRecycleLimit(recycleLimit);
        const bool wonThis = player.SolveAndBuild();
        won += wonThis ? 1 : 0;
        if (wonThis && wins.size() < kKeptWins) wins.push_back(player.CommandStream());
        const int left = kPlays - i - 1;
        // Hard ends at the first win, Easy at the eleventh loss, when at most 29 wins are left to
        // reach, and Medium at the thirtieth win or after forty losses. Without a grade all 40
        // plays are made.
        if (grade == DealGrade::Hard && won > hardMost) return std::nullopt;
        if (grade == DealGrade::Medium && (won >= easyLeast || won + left <= hardMost))
            return std::nullopt;
        if (grade == DealGrade::Easy && won + left < easyLeast) return std::nullopt;
    }
    return static_cast<double>(won) / kPlays;
}

}  // namespace

GradedDeal MakeGradedDeal(bool isOneCardSet, int recycleLimit, std::optional<DealGrade> grade,
                          std::uint64_t seed, const DealSearchBudget& budget) {
    Utility::Random seeds(seed);
    GradedDeal deal;
    // The number of shuffles has no cap: the budget bounds the searches on one shuffle, not the
    // whole call.
    for (deal.shuffles = 1;; ++deal.shuffles) {
        // One seed is drawn per pass, whichever test ends it, so the sequence of tables is the
        // same for each grade.
        const Data table(seeds.Next());
        std::vector<std::vector<ContractCommand>> wins;
        const auto rate = RateFor(table, isOneCardSet, recycleLimit, grade, wins);
        if (!rate) continue;
        SolveBudget solveBudget;
        solveBudget.recycleLimit = recycleLimit;
        solveBudget.maxStates = budget.solveStates;
        const SolveResult solved = SearchSolver::Solve(table, isOneCardSet, solveBudget);
        if (solved.verdict != SolveVerdict::Winnable) {
            ++(solved.verdict == SolveVerdict::Impossible ? deal.lost : deal.undecided);
            continue;
        }
        const std::vector<Card> deck = table.GetStartingCards();
        const SolutionReport found = VerifySolution(deck, solved.solution, isOneCardSet);
        if (!found.ok) continue;
        auto shorter = ShortenSolution(deck, solved.solution, isOneCardSet, recycleLimit);
        // Drawing one with recycles the solver's line spends the most on passes of the stock,
        // and a won greedy play, shortened, is often the shorter line to start from.
        if (isOneCardSet && recycleLimit != 0) {
            int best = VerifySolution(deck, shorter, isOneCardSet).length;
            // For a Hard deal this list is empty, since a single win would have failed the rating.
            for (const auto& line : wins) {
                auto candidate = ShortenSolution(deck, line, isOneCardSet, recycleLimit);
                const SolutionReport report = VerifySolution(deck, candidate, isOneCardSet);
                if (!report.ok || report.length >= best ||
                    (recycleLimit > 0 && report.recycles > recycleLimit))
                    continue;
                best = report.length;
                shorter = std::move(candidate);
            }
        }
        ShortestBudget shortestBudget;
        shortestBudget.recycleLimit = recycleLimit;
        shortestBudget.maxStates = budget.shortestStates;
        const ShortestResult shortest =
            ShortestSolver::Solve(table, isOneCardSet, shortestBudget, &shorter);
        SolutionReport stored = VerifySolution(deck, shortest.solution, isOneCardSet);
        const bool fits = stored.ok && (recycleLimit < 0 || stored.recycles <= recycleLimit);
        // Only a line the checker accepts ships; the searches' lines are checked as they come.
        deal.solution = fits ? shortest.solution : shorter;
        // The measurements must describe the line that is stored, so the fallback is checked
        // again.
        if (!fits) stored = VerifySolution(deck, shorter, isOneCardSet);
        if (!stored.ok || (recycleLimit >= 0 && stored.recycles > recycleLimit)) continue;
        deal.deck = deck;
        deal.winRate = *rate;
        deal.foundLength = found.length;
        deal.length = stored.length;
        // A solution of the stored length exists, so the bound may not exceed it. The search's
        // proof speaks for its own line and is dropped when the fallback is stored.
        deal.lowerBound = std::min(shortest.lowerBound, stored.length);
        deal.proved = fits && shortest.proved;
        deal.recycles = stored.recycles;
        deal.solverStates = solved.states;
        return deal;
    }
}

GradedDeal MakeRandomWinnableDeal(bool isOneCardSet, int recycleLimit, std::uint64_t seed,
                                  const DealSearchBudget& budget) {
    return MakeGradedDeal(isOneCardSet, recycleLimit, std::nullopt, seed, budget);
}

}  // namespace SolitaireEngine
