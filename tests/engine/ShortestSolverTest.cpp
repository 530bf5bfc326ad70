#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixtures.h"
#include "engine/Logic.h"
#include "engine/Random.h"
#include "engine/SearchSolver.h"
#include "engine/ShortestSolver.h"
#include "engine/SolutionVerifier.h"

namespace SolitaireEngine {
namespace {

using namespace Testing;
constexpr int kAny = ShortestSolver::UNLIMITED_RECYCLES;

// Every card home but those named: the columns (bottom first, ids in `down` face down) and
// the stock (next to draw first) hold the rest.
Data AllHomeBut(std::vector<std::vector<int>> columns, std::vector<int> stock,
                std::vector<int> down = {}) {
    std::vector<int> away = stock;
    for (const auto& column : columns)
        away.insert(away.end(), column.begin(), column.end());
    Data data = TableBuilder().Build();
    auto& holder = data.MutableHolder();
    for (int id = 1; id <= 52; ++id) {
        const Card card = CardOf(id, true);
        // A suit's cards go home up to the first one that is away.
        bool below = true;
        for (int other : away)
            below = below && !(CardOf(other).suit == card.suit && CardOf(other).rank <= card.rank);
        if (below) holder[-100 - Logic::ThronOfSuit(card.suit)].element.push_back(card);
    }
    for (std::size_t k = 0; k < columns.size(); ++k)
        for (int id : columns[k])
            holder[Data::COMMUNITY_MIN_INDEX + k].element.push_back(
                CardOf(id, std::find(down.begin(), down.end(), id) == down.end()));
    for (int id : stock)
        holder[Data::DECK_INDEX].element.push_back(CardOf(id));
    return data;
}

// Positions whose shortest line is worked out by hand: a move, a turn and a draw cost one.
TEST(ShortestSolver, FindsTheShortestLineOfPositionsWithKnownLengths) {
    struct Case {
        const char* name;
        Data table;
        bool oneCard;
        int recycles;
        int shortest;
    };
    const std::vector<Case> cases = {
        // Draw the Jack, home; draw the King and the Queen, both home: six.
        {"StockJackKingQueenDrawOne", AllHomeBut({}, {S(11), S(13), S(12)}), true, kAny, 6},
        // One draw shows the Queen over the King over the Jack. The King of Hearts comes down
        // to hold the Queen, the King of Spades steps into an empty column, then all go home:
        // eight, and no recycle helps.
        {"StockJackKingQueenDrawThree", AllHomeBut({}, {S(11), S(13), S(12)}), false, 0, 8},
        {"StockJackKingQueenDrawThreeAny", AllHomeBut({}, {S(11), S(13), S(12)}), false, kAny, 8},
        // Three draws bring the Jack up over the King over the Queen; the King steps aside:
        // seven without a recycle.
        {"StockQueenKingJackDrawOne", AllHomeBut({}, {S(12), S(13), S(11)}), true, 0, 7},
        // The Queen of Hearts lies on the face-down Jack: it steps onto the King of Spades,
        // the Jack is turned and all four go home: six.
        {"QueenOverItsJack", AllHomeBut({{H(11), H(12)}, {S(13)}, {H(13)}}, {}, {H(11)}), true, 0,
         6},
        // Kings alone in their columns go home: one move each.
        {"KingsOnly", AllHomeBut({{D(13)}, {H(13)}, {C(13)}, {S(13)}}, {}), false, 0, 4},
    };
    for (const Case& c : cases) {
        ShortestBudget budget;
        budget.recycleLimit = c.recycles;
        budget.maxStates = 200000;
        const auto result = ShortestSolver::Solve(c.table, c.oneCard, budget);
        EXPECT_TRUE(result.proved) << c.name;
        EXPECT_EQ(result.length, c.shortest) << c.name;
        EXPECT_EQ(result.lowerBound, c.shortest) << c.name;
        const auto report = VerifySolutionFrom(c.table.GetHolder(), result.solution, c.oneCard);
        EXPECT_TRUE(report.ok) << c.name << ": " << report.error;
        EXPECT_EQ(report.length, result.length) << c.name;
        EXPECT_LE(report.recycles, c.recycles < 0 ? 99 : c.recycles) << c.name;
    }
}

// No line exists (two columns hold each other's Aces): the search says so rather than handing
// back an empty "solution" as a win.
TEST(ShortestSolver, ALostPositionHasNoSolutionAndIsProvedSo) {
    for (bool oneCard : {true, false}) {
        ShortestBudget budget;
        budget.maxStates = 100000;
        const auto result = ShortestSolver::Solve(Deadlock(false), oneCard, budget);
        EXPECT_TRUE(result.proved);
        EXPECT_TRUE(result.solution.empty());
        EXPECT_EQ(result.length, 0);
    }
}

// Random deals in both draw modes and every limit: the line found is never longer than the
// complete solver's it was given, replays as a win within the limit, and its proved lower
// bound never exceeds it (equal when the search finished).
TEST(ShortestSolver, NeverLongerThanTheLineItIsGivenAndAlwaysReplays) {
    for (bool oneCard : {true, false})
        for (int limit : {0, 2, kAny}) {
            int checked = 0;
            // Drawing three without a recycle, about one shuffle in six can be won.
            for (std::uint64_t seed = 1; seed <= 60 && checked < 2; ++seed) {
                SCOPED_TRACE(std::string(oneCard ? "draw one" : "draw three") + " limit " +
                             std::to_string(limit) + " seed " + std::to_string(seed));
                Utility::Random seeds(seed);
                const Data table(seeds.Next());
                SolveBudget solveBudget;
                solveBudget.recycleLimit = limit;
                solveBudget.maxStates = 40000;
                const auto solved = SearchSolver::Solve(table, oneCard, solveBudget);
                if (solved.verdict != SolveVerdict::Winnable) continue;
                ++checked;
                ShortestBudget budget;
                budget.recycleLimit = limit;
                budget.maxStates = 60000;
                const auto result = ShortestSolver::Solve(table, oneCard, budget, &solved.solution);
                const auto report =
                    VerifySolution(table.GetStartingCards(), result.solution, oneCard);
                ASSERT_TRUE(report.ok) << report.error;
                EXPECT_EQ(report.length, result.length);
                EXPECT_LE(result.length, solved.length);
                if (limit >= 0) {
                    EXPECT_LE(report.recycles, limit);
                }
                EXPECT_LE(result.lowerBound, result.length);
                EXPECT_GT(result.lowerBound, 52);
                if (result.proved) {
                    EXPECT_EQ(result.lowerBound, result.length);
                }
            }
            EXPECT_GT(checked, 0) << "no winnable deal to shorten, draw " << (oneCard ? 1 : 3)
                                  << " limit " << limit;
        }
}

// A line that is already a shortest one comes back as it was, proved; the search does not
// trade it for another of the same length.
TEST(ShortestSolver, AShortestLineGivenComesBackProved) {
    const Data table = AllHomeBut({}, {S(12), S(13), S(11)});
    ShortestBudget budget;
    budget.recycleLimit = 0;
    const auto first = ShortestSolver::Solve(table, true, budget);
    ASSERT_TRUE(first.proved);
    const auto again = ShortestSolver::Solve(table, true, budget, &first.solution);
    EXPECT_TRUE(again.proved);
    EXPECT_EQ(again.solution, first.solution);
    EXPECT_EQ(again.lowerBound, first.length);
}

}  // namespace
}  // namespace SolitaireEngine
