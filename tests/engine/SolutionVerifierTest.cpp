#include <gtest/gtest.h>

#include "TableFixtures.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"

namespace SolitaireEngine {
namespace {

using namespace Testing;
using State = ContractCommand::State;
using Commands = std::vector<ContractCommand>;

// Pack order with a few cards put where a case needs them. Pack order deals column k's top as
// card k(k+1)/2 (1, 3, 6, 10, 15, 21, 28) and the stock from 29 on.
std::vector<Card> Deal(std::initializer_list<std::pair<int, int>> placeAt,
                       std::initializer_list<int> open = {}) {
    std::vector<Card> deal = PackInOrder();
    // Positions count from 0, so column k's top is at k(k+1)/2 - 1. Swapping keeps the pack free
    // of duplicates, but a later pair can displace a card placed by an earlier one. The id must be
    // in the pack, because the search result is dereferenced directly.
    for (auto [position, id] : placeAt) {
        // The init capture is needed because C++17 lambdas cannot capture a structured binding by
        // name.
        auto other =
            std::find_if(deal.begin(), deal.end(), [id = id](const Card& c) { return c.id == id; });
        std::swap(deal[static_cast<std::size_t>(position)], *other);
    }
    for (int id : open)
        for (Card& card : deal)
            if (card.id == id) card.isOpened = true;
    return deal;
}

ContractCommand Move(int from, int to) {
    return ContractCommand(State::Move, from, to);
}
ContractCommand Turn(int id) {
    return ContractCommand(State::TurnCard, id);
}
ContractCommand Draw(State s = State::ShiftDeckOnece) {
    return ContractCommand(s);
}

struct Case {
    const char* name;
    std::vector<Card> deal;
    Commands solution;
    bool oneCard;
    const char* error;  // a piece of the expected message
};

TEST(SolutionVerifier, RefusesEachKindOfBrokenSolution) {
    // Column 2 holds S(10) face up under H(9); column 3's top is C(10).
    const auto pack = PackInOrder();
    // Indexes 1 and 2 are column 2 from the bottom up, and index 5 is column 3's top. H(9) fits
    // both black tens, and S(10) is face up, so going back breaks no rule of fit.
    const auto runs = Deal({{1, S(10)}, {2, H(9)}, {5, C(10)}}, {S(10)});
    // The columns take 1 + 2 + ... + 7 = 28 cards, so a deal of 30 leaves a stock of 2 and a deal
    // of 20 cannot fill them. Pile ids -105 to -111 are columns 1 to 7.
    const std::vector<Case> cases = {
        {"WrongColour", Deal({{0, D(5)}, {2, H(6)}}), {Move(D(5), H(6))}, true, "does not fit"},
        {"FaceDownCard", PackInOrder(), {Move(D(2), -111)}, true, "face down"},
        {"CoveredTarget", Deal({{0, S(8)}, {1, H(9)}}), {Move(S(8), H(9))}, true, "covered"},
        {"NonKingToEmptyColumn",
         PackInOrder(),
         {Move(D(1), -102), Move(D(3), -105)},
         true,
         "only a King"},
        {"WrongFoundation", PackInOrder(), {Move(D(1), -101)}, true, "its Ace"},
        {"UncoveredTurn", PackInOrder(), {Turn(D(4))}, true, "covered"},
        {"TurnNotBeforeItsMove", PackInOrder(), {Turn(D(2)), Draw()}, true, "covered"},
        {"LongerDrawThanTheStockHolds",
         std::vector<Card>(pack.begin(), pack.begin() + 30),
         {Draw(State::ShiftDeckThird)},
         true,
         "draw of 3 from a stock of 2"},
        {"OneCardDrawInThreeCardPlay",
         PackInOrder(),
         {Draw(State::ShiftDeckOnece)},
         false,
         "draw of 1"},
        {"ShortDrawInThreeCardPlay",
         PackInOrder(),
         {Draw(State::ShiftDeckTwice)},
         false,
         "draw of 2"},
        {"RecycleWithAStock",
         PackInOrder(),
         {ContractCommand(State::ReverseDeck)},
         true,
         "still holds"},
        {"MoveTakenBack", runs, {Move(H(9), C(10)), Move(H(9), S(10))}, true, "takes back"},
        {"UnknownAction",
         PackInOrder(),
         {ContractCommand(static_cast<State>(9))},
         true,
         "unknown action"},
        {"StopsShort", PackInOrder(), {Draw()}, true, "ends before"},
        {"ShortDeal", std::vector<Card>(pack.begin(), pack.begin() + 20), {}, true, "laid out"},
    };
    for (const Case& c : cases) {
        const auto report = VerifySolution(c.deal, c.solution, c.oneCard);
        EXPECT_FALSE(report.ok) << c.name;
        // Matching the message shows that the intended rule refused the case, not some other one.
        EXPECT_NE(report.error.find(c.error), std::string::npos) << c.name << ": " << report.error;
    }
}

TEST(SolutionVerifier, CardPutBackOnTheCardItUncoveredIsNotATakenBackMove) {
    // Column 2 holds S(8) face down under H(7); column 3's top is C(8). Once S(8) is turned,
    // H(7) going back onto it is a new table, not the move undone.
    const auto deal = Deal({{1, S(8)}, {2, H(7)}, {5, C(8)}});
    const Commands solution = {Turn(S(8)), Move(H(7), C(8)), Move(H(7), S(8))};
    const auto report = VerifySolution(deal, solution, true);
    EXPECT_NE(report.error.find("ends before"), std::string::npos) << report.error;
    // With nothing turned in between, the same pair of moves is still refused.
    const auto runs = Deal({{1, S(8)}, {2, H(7)}, {5, C(8)}}, {S(8)});
    const auto back = VerifySolution(runs, {Move(H(7), C(8)), Move(H(7), S(8))}, true);
    EXPECT_NE(back.error.find("takes back"), std::string::npos) << back.error;
}

TEST(SolutionVerifier, AcceptsAGeneratedSolutionAndSkipsNothingCommands) {
    const Solitaire generated(true, false, 4);
    Commands solution = generated.GetSolution();
    const auto plain = VerifySolution(generated.GetStartingCards(), solution, false);
    ASSERT_TRUE(plain.ok) << plain.error;
    // The bound is read again as the list grows, and i may equal the size, which appends. With 12
    // commands, insertions go in at 0, 7 and 14, the last one at the end.
    for (std::size_t i = 0; i <= solution.size(); i += 7)
        solution.insert(solution.begin() + static_cast<std::ptrdiff_t>(i), ContractCommand());
    const auto padded = VerifySolution(generated.GetStartingCards(), solution, false);
    EXPECT_TRUE(padded.ok) << padded.error;
    EXPECT_EQ(padded.length, plain.length);
}

TEST(SolutionVerifier, ThreeCardSolutionAlsoWinsInOneCardPlay) {
    // The draw method may change while a deal is on the table; three single draws show the
    // same waste top as one draw of three.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        // Generated for three-card draws, then verified with the one-card flag set.
        const Solitaire generated(true, false, seed);
        const auto report =
            VerifySolution(generated.GetStartingCards(), generated.GetSolution(), true);
        EXPECT_TRUE(report.ok) << report.error;
    }
}

TEST(SolutionVerifier, CountsDrawsTurnsAndMovesButNotRecycles) {
    const Solitaire generated(true, true, 8);
    const auto report = VerifySolution(generated.GetStartingCards(), generated.GetSolution(), true);
    ASSERT_TRUE(report.ok) << report.error;
    // Recycles are counted from the commands themselves, independently of the report.
    int recycles = 0;
    for (const auto& command : generated.GetSolution())
        recycles += command.action == State::ReverseDeck ? 1 : 0;
    EXPECT_EQ(report.recycles, recycles);
    EXPECT_EQ(report.length, static_cast<int>(generated.GetSolution().size()) - recycles);
}

}  // namespace
}  // namespace SolitaireEngine
