/*
 * Deals shuffles until one has a checked solution and, when a grade is asked for, the right greedy
 * win rate. MakeDeal runs the loop for both public functions: Easy deals come from Bent and are
 * rated afterwards, the others from Searched, which rates and solves in the same plays. A
 * candidate then passes VerifySolution, is shortened and is verified again. One random stream
 * feeds all attempts, so the number and order of draws decide which deal a seed gives.
 */
#include "engine/DealMaker.h"

#include <optional>

#include "engine/Data.h"
#include "engine/Random.h"
#include "engine/SolutionShortener.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

namespace SolitaireEngine {

namespace {

struct Found {
    std::vector<Card> deck;
    std::vector<ContractCommand> solution;
};

bool Bent(bool isOneCardSet, int recycleLimit, Utility::Random& seeds, Found& found) {
    const Data shuffled(seeds.Next());
    Solver solver(shuffled, isOneCardSet, /*isAutocomplete=*/false, /*allowBending=*/true,
                  seeds.Next());
    solver.SetRecycleLimit(recycleLimit);
    if (!solver.SolveAndBuild()) return false;
    // The deck is taken from the solver, not from `shuffled`, so that it is the deal the solution
    // was played on.
    found.deck = Data(solver.DataOriginal().GetHolder()).GetStartingCards();
    found.solution = solver.CommandStream();
    return true;
}

// Rates the shuffle with the rater's own plays, keeping the first won play as the solution;
// stops as soon as the grade is out of reach. A shuffle the rater never wins is left out: its
// winnability is unknown.
bool Searched(bool isOneCardSet, int recycleLimit, std::optional<DealGrade> grade,
              Utility::Random& seeds, Found& found, double& rate) {
    const Data shuffled(seeds.Next());
    constexpr int kPlays = GreedyRater::PLAYS;
    // With 40 plays hardMost is 12 and easyLeast is 30; adding 0.999 before the cut rounds a
    // fractional limit up.
    const int hardMost = static_cast<int>(DealGradeBands::HARD_AT_MOST * kPlays);
    const int easyLeast = static_cast<int>(DealGradeBands::EASY_AT_LEAST * kPlays + 0.999);
    auto play = [&](std::uint64_t seed) {
        Solver player(shuffled, isOneCardSet, /*isAutocomplete=*/false, /*allowBending=*/false,
                      seed);
        player.SetRecycleLimit(recycleLimit);
        if (!player.SolveAndBuild()) return false;
        if (found.solution.empty()) found.solution = player.CommandStream();
        return true;
    };
    // The play seeds come in the same order as in GreedyWinRate, so both measure with the same
    // plays.
    Utility::Random raterSeeds(GreedyRater::SEED);
    int won = 0;
    for (int i = 0; i < kPlays; ++i) {
        won += play(raterSeeds.Next()) ? 1 : 0;
        const int left = kPlays - i - 1;
        // Hard is lost at the 13th win. Medium is lost at the 30th, or when winning all the
        // remaining plays could not pass 12: after 28 straight losses, 12 are left. Without a
        // grade all 40 plays are run.
        if (grade == DealGrade::Hard && won > hardMost) return false;
        if (grade == DealGrade::Medium && (won >= easyLeast || won + left <= hardMost))
            return false;
    }
    rate = static_cast<double>(won) / kPlays;
    // A rate of 0 would count as Hard, so the empty solution is what rejects a shuffle without a
    // win.
    if ((grade && GradeOfWinRate(rate) != *grade) || found.solution.empty()) return false;
    found.deck = shuffled.GetStartingCards();
    return true;
}

GradedDeal MakeDeal(bool isOneCardSet, int recycleLimit, std::optional<DealGrade> grade,
                    std::uint64_t seed);

}  // namespace

GradedDeal MakeGradedDeal(bool isOneCardSet, int recycleLimit, DealGrade grade,
                          std::uint64_t seed) {
    return MakeDeal(isOneCardSet, recycleLimit, grade, seed);
}

// Without a grade the win rate is only recorded, never used to reject a deal.
GradedDeal MakeRandomWinnableDeal(bool isOneCardSet, int recycleLimit, std::uint64_t seed) {
    return MakeDeal(isOneCardSet, recycleLimit, std::nullopt, seed);
}

namespace {
GradedDeal MakeDeal(bool isOneCardSet, int recycleLimit, std::optional<DealGrade> grade,
                    std::uint64_t seed) {
    Utility::Random seeds(seed);
    GradedDeal deal;
    for (deal.shuffles = 1;; ++deal.shuffles) {
        // Must start empty on each attempt: Searched stores a solution only when none is there, so
        // one left from a rejected shuffle would be paired with the wrong deck.
        Found found;
        double rate = 0;
        if (grade == DealGrade::Easy) {
            if (!Bent(isOneCardSet, recycleLimit, seeds, found)) continue;
            rate = GreedyWinRate(found.deck, isOneCardSet, recycleLimit, GreedyRater::PLAYS,
                                 GreedyRater::SEED);
            if (GradeOfWinRate(rate) != *grade) continue;
        } else if (!Searched(isOneCardSet, recycleLimit, grade, seeds, found, rate)) {
            continue;
        }
        const SolutionReport before = VerifySolution(found.deck, found.solution, isOneCardSet);
        if (!before.ok) continue;
        auto shorter = ShortenSolution(found.deck, found.solution, isOneCardSet, recycleLimit);
        const SolutionReport after = VerifySolution(found.deck, shorter, isOneCardSet);
        deal.winRate = rate;
        deal.foundLength = before.length;
        deal.deck = std::move(found.deck);
        // The shortened line is kept only if it verifies on the same deck; otherwise the solution
        // found first, already verified, is returned with its own counts.
        if (after.ok) {
            deal.solution = std::move(shorter);
            deal.length = after.length;
            deal.recycles = after.recycles;
        } else {
            deal.solution = std::move(found.solution);
            deal.length = before.length;
            deal.recycles = before.recycles;
        }
        return deal;
    }
}

}  // namespace

}  // namespace SolitaireEngine
