/*
 * Maps the scoring flags to a recycle limit and builds deal file paths from it, for the current
 * settings or for the combinations LostPairSearch tries.
 */
#include "match/DealChoice.h"

#include "match/ManagerLogic.h"

namespace ManagerUtils {

int RecycleLimit(const Shell::GameSettings& s) {
    if (s.isStandardSet) return -1;
    // The same reading of the mode flags as the stock's own refusal (ManagerLogic::HasDeckTurn).
    const bool cumulative = s.isCumulativeVegasSet && !s.isVegasSet;
    // With both Vegas flags set, or neither, the plain Vegas limit applies.
    return cumulative ? ManagerLogic::DECK_TURN_LIMIT_VEGAS_CUMULATIVE
                      : ManagerLogic::DECK_TURN_LIMIT;
}

std::string DealFilePath(bool isOneCardSet, int recycleLimit,
                         Shell::GameSettings::DealGrade grade) {
    std::string path = isOneCardSet ? "deals/OneCard" : "deals/ThreeCards";
    path += "-Recycle";
    // Zero is a real limit, giving "Recycle0"; only negatives become "Any".
    path += recycleLimit < 0 ? "Any" : std::to_string(recycleLimit);
    path += "-";
    path += std::string(SolitaireEngine::DealGradeName(grade));
    return path;
}

std::string DealFilePath(const Shell::GameSettings& settings) {
    return DealFilePath(settings.isOneCardSet, RecycleLimit(settings), settings.dealGrade);
}

}  // namespace ManagerUtils
