#pragma once

#include <vector>

#include "engine/Card.h"
#include "engine/ContractCommand.h"

namespace SolitaireEngine {

// Makes a winning solution shorter without changing the deal.
//
// The table moves are kept in their order and the stock is driven afresh: before a card is
// played from the waste, the stock is drawn (and turned over, within `recycleLimit`) only until
// that card shows, which removes the draws and whole passes a greedy play wastes. Then single
// moves, and pairs of moves of the same card, that the win does not need (a card sent to a
// column and on again, a column emptied for nothing) are dropped one at a time. Every candidate
// is replayed move by move with VerifySolution and kept only when it still wins within the
// limit and is shorter, so the result is never worse than `solution`.
//
// `solution` must win `deck` (checked; when it does not it comes back unchanged).
// `recycleLimit` is Solver::UNLIMITED_RECYCLES for no limit.
std::vector<ContractCommand> ShortenSolution(const std::vector<Card>& deck,
                                             const std::vector<ContractCommand>& solution,
                                             bool isOneCardSet, int recycleLimit);

}  // namespace SolitaireEngine
