#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "TableFixtures.h"
#include "engine/DataTableReader.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"

namespace SolitaireEngine {
namespace {

using namespace Testing;
using State = ContractCommand::State;

void ExpectSameTable(const Data& a, const Data& b, const char* what) {
    for (int h = 0; h < Data::CONTAINER_COUNT; ++h)
        EXPECT_EQ(a.GetHolder()[h].element, b.GetHolder()[h].element) << what << ", pile " << h;
}

class GeneratedDeal : public ::testing::TestWithParam<bool> {};

TEST_P(GeneratedDeal, SolutionWinsFromTheDealtLayout) {
    const bool oneCard = GetParam();
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const Solitaire generated(true, oneCard, seed);
        // The deal travels as a plain deal list, as the deal files carry it.
        Solitaire game(generated.GetStartingCards(), generated.GetSolution());
        EXPECT_EQ(game.GetStartingCardsId(), generated.GetStartingCardsId());
        for (const ContractCommand& command : game.GetSolution())
            PlayCommand(game, command);
        EXPECT_TRUE(game.IsComplete()) << "seed " << seed;
        const auto report =
            VerifySolution(generated.GetStartingCards(), generated.GetSolution(), oneCard);
        EXPECT_TRUE(report.ok) << "seed " << seed << ": " << report.error;
        EXPECT_LE(report.recycles, 2) << "seed " << seed;
    }
}

TEST_P(GeneratedDeal, SeedReproducesTheDealAndItsSolution) {
    const bool oneCard = GetParam();
    const Solitaire a(true, oneCard, 77), b(true, oneCard, 77), c(true, oneCard, 78);
    EXPECT_EQ(a.GetStartingCardsId(), b.GetStartingCardsId());
    EXPECT_EQ(a.GetSolution(), b.GetSolution());
    EXPECT_NE(a.GetStartingCardsId(), c.GetStartingCardsId());
    const Solitaire clockSeeded(true, oneCard);
    EXPECT_NE(clockSeeded.GetStartingCardsId(), a.GetStartingCardsId());
}

TEST_P(GeneratedDeal, ThreeCardDrawsAreShortOnlyAtTheEndOfAPass) {
    const bool oneCard = GetParam();
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Solitaire generated(true, oneCard, seed);
        Solitaire game(generated.GetStartingCards(), generated.GetSolution());
        for (const ContractCommand& command : game.GetSolution()) {
            if (command.action == State::ShiftDeckOnece ||
                command.action == State::ShiftDeckTwice) {
                if (!oneCard) {
                    const int size = static_cast<int>(command.action) - 2;
                    EXPECT_EQ(game.DeckRestCardsCount(), size) << "seed " << seed;
                }
            }
            if (oneCard) {
                EXPECT_NE(command.action, State::ShiftDeckTwice);
                EXPECT_NE(command.action, State::ShiftDeckThird);
            }
            PlayCommand(game, command);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DrawModes, GeneratedDeal, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DrawOne" : "DrawThree"; });

TEST(SolitaireFacade, UnsolvedGeneratorDealsAShuffleWithoutSolution) {
    const Solitaire game(false, true, 5);
    EXPECT_TRUE(game.GetSolution().empty());
    EXPECT_EQ(game.GetStartingCardsId().size(), 52u);
}

TEST(SolitaireFacade, RestartBringsBackTheDealtLayout) {
    const Solitaire generated(true, true, 9);
    Solitaire game(generated.GetStartingCards(), generated.GetSolution());
    const Data dealt = game.GetData();
    const auto& solution = game.GetSolution();
    for (std::size_t i = 0; i < solution.size() / 2; ++i)
        PlayCommand(game, solution[i]);
    game.Restart();
    EXPECT_EQ(game.GetStartingCardsId(), generated.GetStartingCardsId());
    ExpectSameTable(game.GetData(), dealt, "after restart");
}

TEST(SolitaireFacade, PaidFlagsAndPlaceQueries) {
    Solitaire game(PackInOrder(), {});
    EXPECT_FALSE(game.GetThronCardMove(D(1)));
    game.SetThronCardMove(D(1), true);
    EXPECT_TRUE(game.GetThronCardMove(D(1)));
    game.SetCommunityCardMove(D(2), true);
    EXPECT_TRUE(game.GetCommunityCardMove(D(2)));
    game.SetThronCardMove(-101, true);  // not a card: nothing to mark
    EXPECT_FALSE(game.GetThronCardMove(-101));

    game.Move(D(1), -102);
    EXPECT_TRUE(game.IsIdInThronOrThronBase(D(1)));
    EXPECT_TRUE(game.IsIdInThronOrThronBase(-104));
    EXPECT_FALSE(game.IsIdInThronOrThronBase(D(2)));
    EXPECT_TRUE(game.IsIdInCommunityOrCommunityBase(D(2)));
    EXPECT_TRUE(game.IsIdInCommunityOrCommunityBase(-105));
    EXPECT_FALSE(game.IsIdInCommunityOrCommunityBase(29));
    EXPECT_EQ(game.GetParentID(D(3)), D(2));
    EXPECT_EQ(game.GetParentID(D(2)), -106);
}

TEST(SolitaireFacade, RulesReadTheViewOnceItIsHandedOver) {
    Solitaire game(PackInOrder(), {});
    // Pack order deals D(1) alone in column 1 and D(3) on top of column 2: red on red.
    EXPECT_FALSE(game.CanAttach(D(1), D(3)));
    const Data view = TableBuilder().Column(1, {D(1)}).Column(2, {S(2)}).Build();
    const DataTableReader viewReader(view);
    game.SetTableReader(&viewReader);
    EXPECT_TRUE(game.CanAttach(D(1), S(2)));
    game.SetTableReader(nullptr);
    EXPECT_FALSE(game.CanAttach(D(1), S(2)));
}

TEST(SolitaireFacade, DebugListingNamesZonesAndRuns) {
    Solitaire game(PackInOrder(), {});
    game.ShiftDeck();
    game.ShiftDeck();
    const auto cards = game.GetAllCards();
    ASSERT_EQ(cards.size(), 52u);
    // Deck list first: 22 stock cards, then the two drawn cards on the waste.
    EXPECT_EQ(cards[0].id, 31);
    EXPECT_EQ(cards[0].zone, IDebugCardInfo::Zone::Deck);
    EXPECT_EQ(cards[0].zoneIndex, 0);
    EXPECT_EQ(cards[21].cardIndexInStack, 21);
    EXPECT_EQ(cards[22].id, 29);
    EXPECT_EQ(cards[22].zoneIndex, 1);
    EXPECT_EQ(cards[22].cardIndexInStack, 0);
    EXPECT_EQ(cards[23].cardIndexInStack, 1);
    // Then the columns: the last card listed is the top of column 7.
    EXPECT_EQ(cards[51].zone, IDebugCardInfo::Zone::Tableu);
    EXPECT_EQ(cards[51].zoneIndex, 6);
    EXPECT_EQ(cards[51].cardIndexInStack, 6);
    EXPECT_EQ(
        cards[51].ToString(),
        "Card Id: 28 Open: True Rank: Two Suit: Clubs Zone: Tableu ZoneIndex: 6 InStackIndex: 6");
}

// A facade whose table is arranged by hand (Data::Move checks no rule, but carries the cards
// above the moved one, so cards are only ever taken from the end of the Deck list): Ace to
// `upTo` of every suit on its foundation, the higher cards of suit s in column s + 1 from the
// King down, all face up, the Deck empty. `swapTop` puts the next Heart under the Queen.
std::unique_ptr<Solitaire> EndGame(int upTo, bool swapTop) {
    const int throns[] = {-102, -101, -103, -104};  // the foundation of suits 0..3
    std::vector<std::pair<int, int>> placements;    // card, destination, in order
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= upTo; ++rank)
            placements.emplace_back(13 * suit + rank, throns[suit]);
        std::vector<int> column;
        for (int rank = 13; rank > upTo; --rank)
            column.push_back(13 * suit + rank);
        if (swapTop && suit == 1) std::swap(column[column.size() - 1], column[column.size() - 2]);
        for (int id : column)
            placements.emplace_back(id, -105 - suit);
    }
    // Once every column is moved onto the Deck list, the list must read the placements backwards.
    std::vector<int> deckList;
    for (auto it = placements.rbegin(); it != placements.rend(); ++it)
        deckList.push_back(it->first);
    std::vector<Card> deal;
    for (std::size_t i = 24; i < 52; ++i)
        deal.push_back(CardOf(deckList[i]));
    for (std::size_t i = 0; i < 24; ++i)
        deal.push_back(CardOf(deckList[i]));
    auto game = std::make_unique<Solitaire>(deal, std::vector<ContractCommand>{});
    for (int column = 0, first = 0; column < 7; first += ++column)
        game->Move(deal[static_cast<std::size_t>(first)].id, -100);
    for (const auto& [card, destination] : placements)
        game->Move(card, destination);
    for (const auto& pile : game->GetData().GetHolder())
        for (const Card& card : pile.element)
            if (!card.isOpened) game->TurnCard(card.id);
    return game;
}

TEST(SolitaireCurrentSolution, FinishesAnOpenTableWithFoundationMovesOnly) {
    auto game = EndGame(10, false);
    ASSERT_TRUE(game->IsCommunityHasAllOpenCard());
    const Data before = game->GetData();
    const auto solution = game->GetCurrentSolution(true);
    ExpectSameTable(game->GetData(), before, "after searching");
    ASSERT_EQ(solution.size(), 12u);
    for (const ContractCommand& command : solution) {
        EXPECT_EQ(command.action, State::Move);
        EXPECT_TRUE(game->IsIdInThronOrThronBase(command.idTo));
        PlayCommand(*game, command);
    }
    EXPECT_TRUE(game->IsComplete());
}

TEST(SolitaireCurrentSolution, FindsTheWayRoundWhenFoundationMovesCannotFinish) {
    // The Jack of Hearts lies under the Queen: the other suits go home, the King of Spades
    // comes back down to an empty column to hold the Queen, and the Hearts follow.
    auto game = EndGame(10, true);
    const Data before = game->GetData();
    const auto solution = game->GetCurrentSolution(true);
    ExpectSameTable(game->GetData(), before, "after searching");
    ASSERT_FALSE(solution.empty());
    const auto report = VerifySolutionFrom(before.GetHolder(), solution, true);
    EXPECT_TRUE(report.ok) << report.error;
}

TEST(SolitaireCurrentSolution, NeverBendsTheFacesOfARealTable) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const Solitaire generated(false, true, seed);
        Solitaire game(generated.GetStartingCards(), {});
        const Data before = game.GetData();
        const auto solution = game.GetCurrentSolution(seed % 2 == 0);
        ExpectSameTable(game.GetData(), before, "after searching");
        // Whatever it returns must be true of the table as it is.
        if (!solution.empty()) {
            const auto report = VerifySolution(game.GetStartingCards(), solution, seed % 2 == 0);
            EXPECT_TRUE(report.ok) << report.error;
        }
    }
}

}  // namespace
// Where a tapped card goes when several places take it is the rules' own draw: with a seed, the
// same seed makes the same choices, so a seeded game repeats its taps; another seed does not.
TEST(SolitaireSeed, TheRulesChoicesFollowTheSeed) {
    auto choices = [](const Solitaire& dealt, std::uint64_t seed) {
        Solitaire game(dealt.GetStartingCards(), dealt.GetSolution(), seed);
        std::vector<int> out;
        for (int round = 0; round < 20; ++round)
            for (int id = 1; id <= 52; ++id)
                out.push_back(game.HasBetterPlace(id) ? game.GetBetterPlace(id) : -1);
        return out;
    };
    bool anotherSeedDiffers = false;
    for (std::uint64_t deal = 1; deal <= 10; ++deal) {
        const Solitaire dealt(true, true, deal);
        const std::vector<int> first = choices(dealt, 7);
        EXPECT_EQ(first, choices(dealt, 7)) << "deal " << deal;
        anotherSeedDiffers = anotherSeedDiffers || first != choices(dealt, 8);
    }
    EXPECT_TRUE(anotherSeedDiffers);
}

}  // namespace SolitaireEngine
