#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/ContractCommand.h"
#include "engine/Data.h"

namespace SolitaireEngine {

// What a search from a position found out.
enum class SolveVerdict {
    Winnable,    // a winning line was found; it is in SolveResult::solution
    Impossible,  // every line was searched and none wins
    Unknown,     // the budget ran out (or the search was stopped) before either was shown
};

// How far one search may go. A limit of 0 means no limit of that kind.
struct SolveBudget {
    // How often the waste may still be turned over: 0, 2, ... or UNLIMITED_RECYCLES.
    int recycleLimit = -1;
    std::int64_t maxStates = 0;
    std::int64_t maxMillis = 0;
    // Off, the search keeps to the rules of the game, the transpositions and the safe moves
    // home, without the proofs and move orders that narrow it further; slower, and there to
    // check those against.
    bool shortcuts = true;
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    // Commands in the form of a stored solution (turns, draws of the draw mode, recycles and
    // moves) that win from the searched position; empty unless Winnable.
    std::vector<ContractCommand> solution;
    // Distinct positions the search reached.
    std::int64_t states = 0;
    // Moves, turns and draws in `solution` (recycles count zero), as the solution checker
    // counts them.
    int length = 0;
};

// A complete search over Klondike with every card known (the table as `Data` holds it, face
// down cards included): it either finds a winning line, or proves that none exists, or runs out
// of budget and says so.
//
// Only pruning that cannot hide a win is used, so Impossible is a proof:
// - positions are compared in a canonical form (columns without face-down cards are
//   interchangeable) in a transposition table; a position seen again with no fewer recycles
//   spent is not searched again. Positions are keyed by a 128-bit hash, whose collisions are
//   too rare to matter;
// - a card that no other card can still need (both foundations of the other colour at least at
//   its rank less one, the other foundation of its colour at its rank less two) goes home at
//   once, from a column top or, in draw one, the waste top; for the same reason such a card
//   never comes back down from its foundation;
// - draws are never searched on their own: they commute with every other move, so each waste
//   card the stock can bring up (by draws of the draw mode, across at most one recycle) is a
//   move of its own, with the draws and the recycle folded in;
// - a King that fills an empty column from another column it alone fills is never moved, and
//   no card is moved straight back where it came from;
// - drawing three, the stock counts a fresh pass stops at are one position, told apart only by
//   how far the stock has gone (draws lead from one to the other);
// - a move whose only gain is what the next move does with one card is searched together with
//   that use: a run moved off a face-up card onto its twin (the other card of that rank and
//   colour) with the card it showed, and, drawing one with no limit on recycles, a waste card
//   put on a column with the card put on it, or sent home (unless nothing needs it) with the
//   next card of its suit (the stock gives it at any time);
// - a table where a set of column cards can never move, each waiting for another of the set
//   (its lower card of the suit, its holders lying under the set, no column that can empty
//   for a King), is lost at once.
//
// Pure: no globals and no shared state, so searches may run on any thread at once. `stop`,
// when given, is polled; setting it ends the search with Unknown.
class SearchSolver {
public:
    static constexpr int UNLIMITED_RECYCLES = -1;

    static SolveResult Solve(const Data& table, bool isOneCardSet, const SolveBudget& budget,
                             const std::atomic<bool>* stop = nullptr);
};

}  // namespace SolitaireEngine
