#include <gtest/gtest.h>

#include <array>
#include <string>

#include "TableFixtures.h"
#include "engine/Logic.h"
#include "engine/Random.h"
#include "engine/SearchSolver.h"
#include "engine/SolutionVerifier.h"

namespace SolitaireEngine {
namespace {

using namespace Testing;
constexpr int kAny = SearchSolver::UNLIMITED_RECYCLES;

// Every suit home but the Spades from the Jack up, which stand in the stock in the given order.
Data SpadesInTheStock(std::initializer_list<int> stock) {
    TableBuilder table;
    const auto diamonds = Suit(D), hearts = Suit(H), clubs = Suit(C);
    Data data = table.Build();
    auto& holder = data.MutableHolder();
    for (int id : diamonds)
        holder[2].element.push_back(CardOf(id, true));
    for (int id : hearts)
        holder[1].element.push_back(CardOf(id, true));
    for (int id : clubs)
        holder[3].element.push_back(CardOf(id, true));
    for (int id : Suit(S, 1, 10))
        holder[4].element.push_back(CardOf(id, true));
    for (int id : stock)
        holder[0].element.push_back(CardOf(id));
    return data;
}

struct Case {
    const char* name;
    Data table;
    bool oneCard;
    int recycles;
    SolveVerdict expected;
};

TEST(SearchSolver, AnswersPositionsWithKnownAnswersInEveryDrawAndRecycleLimit) {
    using V = SolveVerdict;
    // The last three Spades in the stock, every other suit home and the columns empty. However
    // the stock lies, a red King can come down to an empty column to hold the Queen and the
    // King of Spades can wait in another, so each is won; the solutions show the short draws
    // and recycles of each draw mode.
    const auto jackKingQueen = [] { return SpadesInTheStock({S(11), S(13), S(12)}); };
    const auto queenKingJack = [] { return SpadesInTheStock({S(12), S(13), S(11)}); };
    const auto kingQueenJack = [] { return SpadesInTheStock({S(13), S(12), S(11)}); };
    const std::vector<Case> cases = {
        {"JackKingQueenDrawOne", jackKingQueen(), true, 0, V::Winnable},
        {"JackKingQueenDrawThree", jackKingQueen(), false, 0, V::Winnable},
        {"QueenKingJackDrawOne", queenKingJack(), true, 0, V::Winnable},
        {"QueenKingJackDrawThree", queenKingJack(), false, 2, V::Winnable},
        {"KingQueenJackDrawThree", kingQueenJack(), false, kAny, V::Winnable},
        {"DeadlockDrawOne", Deadlock(false), true, kAny, V::Impossible},
        {"DeadlockDrawThree", Deadlock(false), false, kAny, V::Impossible},
        {"DeadlockStockDrawOne", Deadlock(true), true, 0, V::Winnable},
        {"DeadlockStockDrawThree", Deadlock(true), false, kAny, V::Impossible},
    };
    for (const Case& c : cases) {
        SolveBudget budget;
        budget.recycleLimit = c.recycles;
        budget.maxStates = 100000;
        const auto result = SearchSolver::Solve(c.table, c.oneCard, budget);
        EXPECT_EQ(result.verdict, c.expected) << c.name;
        if (result.verdict != V::Winnable) continue;
        const auto report = VerifySolutionFrom(c.table.GetHolder(), result.solution, c.oneCard);
        EXPECT_TRUE(report.ok) << c.name << ": " << report.error;
        EXPECT_LE(report.recycles, c.recycles < 0 ? 99 : c.recycles) << c.name;
        EXPECT_EQ(report.length, result.length) << c.name;
    }
}

// Random deals: every solution replays as a win within the limit, and the answers under the
// three limits agree, since more recycles can only help.
TEST(SearchSolver, RandomDealsGiveReplayableSolutionsAndAnswersThatAgreeAcrossLimits) {
    for (bool oneCard : {true, false}) {
        int replayed = 0;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            Utility::Random seeds(seed);
            const Data table(seeds.Next());
            SolveVerdict verdicts[3];
            const int limits[3] = {0, 2, kAny};
            for (int k = 0; k < 3; ++k) {
                SolveBudget budget;
                budget.recycleLimit = limits[k];
                budget.maxStates = 40000;
                const auto result = SearchSolver::Solve(table, oneCard, budget);
                verdicts[k] = result.verdict;
                if (result.verdict != SolveVerdict::Winnable) continue;
                const auto report =
                    VerifySolution(table.GetStartingCards(), result.solution, oneCard);
                EXPECT_TRUE(report.ok) << "seed " << seed << ": " << report.error;
                ++replayed;
                if (limits[k] >= 0) {
                    EXPECT_LE(report.recycles, limits[k]) << "seed " << seed;
                }
            }
            for (int k = 0; k + 1 < 3; ++k) {
                // Won with fewer recycles is won with more; lost with more is lost with fewer.
                if (verdicts[k] == SolveVerdict::Winnable) {
                    EXPECT_NE(verdicts[k + 1], SolveVerdict::Impossible) << "seed " << seed;
                }
                if (verdicts[k + 1] == SolveVerdict::Impossible) {
                    EXPECT_NE(verdicts[k], SolveVerdict::Winnable) << "seed " << seed;
                }
            }
        }
        EXPECT_GT(replayed, 0) << "no deal was won to check a solution";
    }
}

// The first column holds `column` (bottom first, all but the top face down), each suit is home
// up to its rank in `home` (Diamonds, Hearts, Clubs, Spades) and every other card is in the
// stock.
Data OneColumnAndTheStock(std::vector<int> column, std::array<int, 4> home) {
    Data data = TableBuilder().Build();
    auto& holder = data.MutableHolder();
    std::vector<bool> placed(53, false);
    for (int id : column)
        placed[id] = true;
    for (int suit = 0; suit < 4; ++suit)
        for (auto& pile : holder)
            if (pile.id == Logic::ThronOfSuit(suit))
                for (int rank = 1; rank <= home[suit]; ++rank) {
                    pile.element.push_back(CardOf(13 * suit + rank, true));
                    placed[13 * suit + rank] = true;
                }
    auto& first = holder[Data::COMMUNITY_MIN_INDEX].element;
    for (std::size_t i = 0; i < column.size(); ++i)
        first.push_back(CardOf(column[i], i + 1 == column.size()));
    for (int id = 1; id <= 52; ++id)
        if (!placed[id]) holder[Data::DECK_INDEX].element.push_back(CardOf(id));
    return data;
}

// Cards that block each other for good are a proof on their own: the search answers at the
// first table. Where one of them can get away, the same table is won.
TEST(SearchSolver, ProvesATableLostWhereCardsBlockEachOtherForGood) {
    struct Blocked {
        const char* name;
        std::vector<int> column;
        std::array<int, 4> home;
        SolveVerdict expected;
    };
    using V = SolveVerdict;
    const std::vector<Blocked> cases = {
        // The Five of Hearts lies on the Four it needs to go home and on both black Sixes.
        {"FiveOnItsFourAndBothSixes", {S(6), C(6), H(4), H(5)}, {13, 3, 5, 5}, V::Impossible},
        // One black Six is in the stock, and can be put out to take the Five.
        {"OneSixInTheStock", {S(6), H(4), H(5)}, {13, 3, 5, 5}, V::Winnable},
        // The Six of Clubs is in the stock, but both red Sevens that could take it lie under the
        // Five as well.
        {"SixInTheStockWithoutItsSevens",
         {H(7), D(7), S(6), H(4), H(5)},
         {6, 3, 5, 5},
         V::Impossible},
        // One red Seven in the stock lets the Six of Clubs out.
        {"SixInTheStockWithASeven", {H(7), S(6), H(4), H(5)}, {6, 3, 5, 5}, V::Winnable},
        // The Queen of Spades lies on its Jack, and the King of Hearts on it can go to any of
        // the empty columns.
        {"KingOnTopCanLeave", {S(11), S(12), H(13)}, {13, 12, 13, 10}, V::Winnable},
    };
    for (const Blocked& c : cases) {
        const Data table = OneColumnAndTheStock(c.column, c.home);
        for (bool oneCard : {true, false}) {
            SolveBudget first;
            first.maxStates = 1;
            const auto quick = SearchSolver::Solve(table, oneCard, first);
            EXPECT_EQ(quick.verdict == V::Impossible, c.expected == V::Impossible) << c.name;
            SolveBudget full;
            full.maxStates = 200000;
            EXPECT_EQ(SearchSolver::Solve(table, oneCard, full).verdict, c.expected) << c.name;
            if (c.expected != V::Impossible) continue;
            // Without the proof the plain search must not find a way either.
            full.shortcuts = false;
            EXPECT_NE(SearchSolver::Solve(table, oneCard, full).verdict, V::Winnable) << c.name;
        }
    }
}

// A random deal with the cards of each suit up to its rank in `homeRanks` already home: a
// small position, with the rest where the deal put it, that the plain search can finish.
Data PartlySolved(std::uint64_t seed, std::array<int, 4> homeRanks) {
    Utility::Random seeds(seed);
    Data data(seeds.Next());
    auto& holder = data.MutableHolder();
    std::vector<std::vector<Card>> home(4, std::vector<Card>(14, Card(0, 0, 0)));
    for (int i = 0; i < Data::CONTAINER_COUNT; ++i) {
        auto& cards = holder[i].element;
        for (const Card& c : cards)
            if (c.rank <= homeRanks[c.suit]) home[c.suit][c.rank] = c;
        std::erase_if(cards, [&](const Card& c) { return c.rank <= homeRanks[c.suit]; });
        if (i >= Data::COMMUNITY_MIN_INDEX && !cards.empty()) cards.back().isOpened = true;
    }
    for (int suit = 0; suit < 4; ++suit)
        for (auto& pile : holder)
            if (pile.id == Logic::ThronOfSuit(suit))
                for (int rank = 1; rank <= homeRanks[suit]; ++rank) {
                    home[suit][rank].isOpened = true;
                    pile.element.push_back(home[suit][rank]);
                }
    return data;
}

// The proofs and move orders that narrow the search must never turn a win into a loss: on
// small positions the search with them and the plain one never answer winnable against
// impossible, in every draw mode and recycle limit, and every solution replays.
TEST(SearchSolver, ShortcutsNeverContradictThePlainSearchOnSmallPositions) {
    int impossible = 0;
    int winnable = 0;
    for (std::uint64_t seed = 1; seed <= 48; ++seed) {
        // Suits home to different heights, some all the way, so that cards come back down.
        const auto rank = [&](int k) { return static_cast<int>((seed * 7 + k * 5) % 14); };
        const Data table = PartlySolved(seed, {rank(0), rank(1), rank(2), rank(3)});
        for (bool oneCard : {true, false}) {
            for (int limit : {0, 2, kAny}) {
                SolveVerdict verdicts[2];
                for (bool shortcuts : {true, false}) {
                    SolveBudget budget;
                    budget.recycleLimit = limit;
                    budget.maxStates = 60000;
                    budget.shortcuts = shortcuts;
                    const auto result = SearchSolver::Solve(table, oneCard, budget);
                    verdicts[shortcuts] = result.verdict;
                    if (result.verdict != SolveVerdict::Winnable) continue;
                    const auto report =
                        VerifySolutionFrom(table.GetHolder(), result.solution, oneCard);
                    EXPECT_TRUE(report.ok) << "seed " << seed << ": " << report.error;
                }
                const std::string what = "seed " + std::to_string(seed) + " draw " +
                                         (oneCard ? "one" : "three") + " limit " +
                                         std::to_string(limit);
                if (verdicts[1] == SolveVerdict::Impossible) {
                    ++impossible;
                    EXPECT_NE(verdicts[0], SolveVerdict::Winnable) << what;
                }
                if (verdicts[1] == SolveVerdict::Winnable) {
                    ++winnable;
                    EXPECT_NE(verdicts[0], SolveVerdict::Impossible) << what;
                }
            }
        }
    }
    // Both answers must come up for the check to mean anything.
    EXPECT_GT(impossible, 0);
    EXPECT_GT(winnable, 0);
}

TEST(SearchSolver, StopsWithUnknownWhenTheBudgetOrTheStopFlagEndsIt) {
    Utility::Random seeds(2048);
    const Data table(seeds.Next());
    SolveBudget tiny;
    tiny.maxStates = 50;
    EXPECT_EQ(SearchSolver::Solve(table, true, tiny).verdict, SolveVerdict::Unknown);
    std::atomic<bool> stop{true};
    SolveBudget open;
    EXPECT_EQ(SearchSolver::Solve(table, true, open, &stop).verdict, SolveVerdict::Unknown);
}

}  // namespace
}  // namespace SolitaireEngine
