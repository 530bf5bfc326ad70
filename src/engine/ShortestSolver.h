#pragma once

#include <cstdint>
#include <vector>

#include "engine/ContractCommand.h"
#include "engine/Data.h"

namespace SolitaireEngine {

// How far a shortest-solution search may go.
struct ShortestBudget {
    // How often the waste may be turned over: 0, 2, ... or ShortestSolver::UNLIMITED_RECYCLES.
    int recycleLimit = -1;
    // Positions the search may store before it gives up proving (0: no bound). States, not
    // time, so that the same deal always gets the same answer on any machine.
    std::int64_t maxStates = 0;
};

struct ShortestResult {
    // The best solution known at the end: the search's own when it found one shorter than the
    // `known` solution it was given, else a copy of `known` (empty when there was none).
    std::vector<ContractCommand> solution;
    // `solution`'s length as the solution checker counts it (moves, turns and draws; recycles
    // count zero); 0 when there is no solution.
    int length = 0;
    // No winning line from the position is shorter than this. Equal to `length` when the
    // search finished (the solution is a shortest one); when it ran out of budget, the least
    // length any line it had not yet looked at could still reach.
    int lowerBound = 0;
    // The search looked at every line that could be shorter, so `length` is the shortest
    // (or, with no solution, none exists within the limit).
    bool proved = false;
    std::int64_t states = 0;
};

// An A* search for a winning line of the fewest commands, counted as stored solutions count
// them: a move, a turn of a face-down column card and a draw each cost one, a recycle costs
// nothing. A move from the waste folds in the draws (and the one recycle) that bring its card
// up, and pays for them; a move that uncovers a face-down card pays for its turn.
//
// The bound is admissible: every card not yet home needs its move home, every face-down
// column card its turn, every card still in the stock a draw (a third of one drawing three),
// and a column in which a card lies above a lower card of its own suit needs one more move off
// that column before that card can go home. So when the cheapest open line costs no less than
// the best solution found, that solution is a shortest one.
//
// Only pruning that cannot make a line longer: a card no other card can still need goes home
// from a column top at once (it has to go home some time, and nothing is lost by going now);
// columns without face-down cards are interchangeable; a King alone in its column never moves
// to an empty one; a foundation card comes back down only where some card could want it.
//
// The search runs in passes, each looking only for lines shorter than the best one known:
// first best-first passes that weigh the bound more than the cost so far (and try only the
// column moves that uncover a card, empty a column or free a card for its foundation), which
// find shorter and shorter lines cheaply; then plain A* over every move with what is left of
// the budget, which proves the best line shortest or, when the budget ends first, gives the
// least length any line it had not looked at could still reach.
//
// `known`, when given, must be a winning solution from `table` within the limit: the search
// then only looks for shorter lines, which makes it much cheaper, and returns `known` when
// there is none (or the budget runs out first). Pure: usable on any thread.
class ShortestSolver {
public:
    static constexpr int UNLIMITED_RECYCLES = -1;

    static ShortestResult Solve(const Data& table, bool isOneCardSet, const ShortestBudget& budget,
                                const std::vector<ContractCommand>* known = nullptr);
};

}  // namespace SolitaireEngine
