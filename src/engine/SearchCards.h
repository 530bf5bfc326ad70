#pragma once

#include "engine/Card.h"
#include "engine/Data.h"

// The card numbering the two searches (SearchSolver, ShortestSolver) use inside: 13 * suit +
// rank - 1, so 0..51, with the suits in the engine's order (the red ones first).
namespace SolitaireEngine::SearchCards {

constexpr int kCards = 52;
constexpr int kColumns = Data::COMMUNITY_SLOTS_COUNT;

constexpr int RankOf(int c) {
    return c % 13 + 1;
}
constexpr int SuitOf(int c) {
    return c / 13;
}
constexpr bool IsRedCard(int c) {
    return SuitOf(c) <= Card::RED_SUIT_RANGE;
}

}  // namespace SolitaireEngine::SearchCards
