#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Card.h"

namespace SolitaireEngine {

// How hard a winnable deal plays, measured by how often a simple greedy player wins it.
enum class DealGrade { Easy = 0, Medium = 1, Hard = 2 };

// The grade's name as files and the display show it: "Easy", "Medium", "Hard".
std::string_view DealGradeName(DealGrade grade);
// The grade named `name` (case as above, or all lower case), or nullopt.
std::optional<DealGrade> DealGradeFromName(std::string_view name);

// The greedy player's win rate that puts a deal in a grade. An Easy deal is won at least three
// times in four; a Hard one never, although the complete solver proves a win: most winnable
// deals are such deals (half of them drawing one, most drawing three), so Hard is no easier
// than a random winnable deal by the rate or by the measures that follow it (solution length,
// solver effort).
struct DealGradeBands {
    static constexpr double EASY_AT_LEAST = 0.75;
    static constexpr double HARD_AT_MOST = 0.0;
};
DealGrade GradeOfWinRate(double rate);

// The rater: plays the deal `plays` times with the engine's greedy solver (no bending, the
// stock turned over at most `recycleLimit` times, Solver::UNLIMITED_RECYCLES for no limit),
// each play seeded from `seed`, and returns the share of plays won (0..1). The same arguments
// always give the same rate. `deck` is a deal list as the game lays it out.
double GreedyWinRate(const std::vector<Card>& deck, bool isOneCardSet, int recycleLimit, int plays,
                     std::uint64_t seed);

// The rater's settings every shipped file is graded with.
struct GreedyRater {
    static constexpr int PLAYS = 40;
    static constexpr std::uint64_t SEED = 0x5eed'9a7e'd0d1ULL;
};

}  // namespace SolitaireEngine
