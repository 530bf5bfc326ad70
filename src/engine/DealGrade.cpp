/*
 * Measures how often a greedy solver wins a deal, sorts that share into a grade, and converts
 * grades to and from text. GreedyWinRate replays one unchanged table under different seeds, and
 * GradeOfWinRate cuts the resulting share at the two bands.
 */
#include "engine/DealGrade.h"

#include "engine/Data.h"
#include "engine/Random.h"
#include "engine/Solver.h"

namespace SolitaireEngine {

std::string_view DealGradeName(DealGrade grade) {
    switch (grade) {
        case DealGrade::Easy:
            return "Easy";
        case DealGrade::Hard:
            return "Hard";
        case DealGrade::Medium:
            break;
    }
    return "Medium";
}

std::optional<DealGrade> DealGradeFromName(std::string_view name) {
    for (DealGrade grade : {DealGrade::Easy, DealGrade::Medium, DealGrade::Hard}) {
        const std::string_view shown = DealGradeName(grade);
        if (name == shown) return grade;
        if (name.size() == shown.size()) {
            bool lower = true;
            // Only the first letter may differ in case: "easy" matches "Easy", while "EASY" fails
            // at its second letter.
            for (std::size_t i = 0; i < name.size() && lower; ++i)
                lower = name[i] == (i == 0 ? static_cast<char>(shown[0] - 'A' + 'a') : shown[i]);
            if (lower) return grade;
        }
    }
    return std::nullopt;
}

DealGrade GradeOfWinRate(double rate) {
    // Both limits belong to the outer grades: of 40 plays, 30 wins is Easy, 12 is Hard and 13
    // (0.325) is Medium.
    if (rate >= DealGradeBands::EASY_AT_LEAST) return DealGrade::Easy;
    if (rate <= DealGradeBands::HARD_AT_MOST) return DealGrade::Hard;
    return DealGrade::Medium;
}

double GreedyWinRate(const std::vector<Card>& deck, bool isOneCardSet, int recycleLimit, int plays,
                     std::uint64_t seed) {
    // Also keeps the division at the end away from zero.
    if (plays <= 0) return 0.0;
    const Data table(deck);
    Utility::Random seeds(seed);
    int won = 0;
    for (int i = 0; i < plays; ++i) {
        Solver player(table, isOneCardSet, /*isAutocomplete=*/false, /*allowBending=*/false,
                      seeds.Next());
        player.SetRecycleLimit(recycleLimit);
        if (player.SolveAndBuild()) ++won;
    }
    return static_cast<double>(won) / plays;
}

}  // namespace SolitaireEngine
