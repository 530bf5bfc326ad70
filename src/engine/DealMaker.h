#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Card.h"
#include "engine/ContractCommand.h"
#include "engine/DealGrade.h"

namespace SolitaireEngine {

// How much search one shuffle may cost. Counted in positions, not time, so that the same seed
// makes the same deal on any machine.
struct DealSearchBudget {
    // The complete solver's positions to prove a shuffle winnable; a shuffle it leaves
    // undecided is passed over.
    std::int64_t solveStates = 150'000;
    // The shortest-solution search's positions.
    std::int64_t shortestStates = 300'000;
};

// One deal of the shipped files: the deal list, its solution and what was measured.
struct GradedDeal {
    std::vector<Card> deck;
    std::vector<ContractCommand> solution;
    // The greedy rater's win rate (GreedyRater settings) that put the deal in its grade.
    double winRate = 0;
    // Solution length (VerifySolution's count) as the complete solver found it, and stored.
    int foundLength = 0;
    int length = 0;
    // No solution within the limit is shorter than this; equal to `length` when `proved`.
    int lowerBound = 0;
    bool proved = false;
    int recycles = 0;
    // Positions the complete solver searched to find its first solution.
    std::int64_t solverStates = 0;
    // Shuffles dealt before this one qualified (this one included), and of them how many the
    // solver proved lost or left undecided within its budget.
    int shuffles = 0;
    int lost = 0;
    int undecided = 0;
};

// Makes a winnable deal from plain shuffles: each is rated by the greedy player first (cheap),
// and one whose rate fits `grade` (any rate when nullopt) is handed to the complete solver
// (SearchSolver), which must prove it winnable turning the stock over at most `recycleLimit`
// times (Solver::UNLIMITED_RECYCLES for none). So no deal is left out for being too hard for
// one player. The solver's line is then shortened (ShortenSolution) and handed to the
// shortest-solution search (ShortestSolver) as the line to beat; the result is checked with
// VerifySolution. One seed, one deal.
GradedDeal MakeGradedDeal(bool isOneCardSet, int recycleLimit, std::optional<DealGrade> grade,
                          std::uint64_t seed, const DealSearchBudget& budget = {});

// A winnable shuffle whatever its grade: the sample of random winnable deals the grades are
// compared with, and the daily challenge's deals.
GradedDeal MakeRandomWinnableDeal(bool isOneCardSet, int recycleLimit, std::uint64_t seed,
                                  const DealSearchBudget& budget = {});

}  // namespace SolitaireEngine
