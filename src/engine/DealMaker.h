#pragma once

#include <cstdint>
#include <vector>

#include "engine/Card.h"
#include "engine/ContractCommand.h"
#include "engine/DealGrade.h"

namespace SolitaireEngine {

// One deal of the shipped files: the deal list, its shortened solution and what was measured.
struct GradedDeal {
    std::vector<Card> deck;
    std::vector<ContractCommand> solution;
    // The greedy rater's win rate (GreedyRater settings) that put the deal in its grade.
    double winRate = 0;
    // Solution length (VerifySolution's count) as found and after shortening.
    int foundLength = 0;
    int length = 0;
    int recycles = 0;
    // Shuffles dealt before this one qualified.
    int shuffles = 0;
};

// Makes a winnable deal of `grade` whose solution turns the stock over at most `recycleLimit`
// times (Solver::UNLIMITED_RECYCLES for none). One seed, one deal.
//
// Medium and Hard deals are plain shuffles: the rater's own plays are the search, and the
// shuffle is kept when at least one of them wins and their rate puts it in the grade. A Hard
// deal is thus one the greedy player rarely wins although a winning line exists. Easy deals come
// from the bending generator, whose deals suit the greedy player. Every kept solution is shortened
// (ShortenSolution) and checked.
GradedDeal MakeGradedDeal(bool isOneCardSet, int recycleLimit, DealGrade grade, std::uint64_t seed);

// A plain shuffle that the rater wins at least once, whatever its grade: the sample of random
// winnable deals the grades are compared with.
GradedDeal MakeRandomWinnableDeal(bool isOneCardSet, int recycleLimit, std::uint64_t seed);

}  // namespace SolitaireEngine
