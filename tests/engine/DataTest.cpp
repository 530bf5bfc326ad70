/*
 * Checks the card table itself: how a pack is dealt into piles, how an id is looked up, and how
 * moves, edits, copies and restarts change the piles. Pile ids are negative and map to an index as
 * -100 - id, so -100 is the Deck at 0, -101 to -104 the foundations at 1 to 4, and -105 to -111
 * the columns at 5 to 11. Data does not judge Klondike rules, so many moves here would be illegal
 * in play. Tests compare whole piles before and after, since a refused or undone edit must leave
 * no trace.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TableFixtures.h"
#include "engine/Data.h"

namespace SolitaireEngine {
namespace {

using namespace Testing;

// Lists the ids in stored order: from the bottom card up for a column, from the next stock card on
// for the Deck. Faces are dropped, so a test that cares about them compares the elements instead.
std::vector<int> Ids(const Conteiner& pile) {
    std::vector<int> ids;
    for (const Card& card : pile.element)
        ids.push_back(card.id);
    return ids;
}

TEST(DataLayout, FullPackFillsColumnsOneToSevenAndTheDeck) {
    const Data data(PackInOrder());
    const auto& holder = data.GetHolder();
    // Runs on across all seven columns, so the pack is dealt column by column: id 1 to the first,
    // 2 and 3 to the second, up to 28. The Deck then takes 29 to 52.
    int next = 1;
    for (int c = 0; c < 7; ++c) {
        const auto& column = holder[Data::COMMUNITY_MIN_INDEX + c];
        EXPECT_EQ(column.id, -105 - c);
        ASSERT_EQ(column.element.size(), static_cast<std::size_t>(c + 1));
        for (std::size_t k = 0; k < column.element.size(); ++k) {
            EXPECT_EQ(column.element[k].id, next++);
            // True for the last card of a column only, so in column 3 the ids 4 and 5 lie face
            // down and 6 is open.
            EXPECT_EQ(column.element[k].isOpened, k + 1 == column.element.size());
        }
    }
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(holder[Data::THRON_MIN_INDEX + f].id, -101 - f);
        EXPECT_TRUE(holder[Data::THRON_MIN_INDEX + f].element.empty());
    }
    const auto& deck = holder[Data::DECK_INDEX].element;
    ASSERT_EQ(deck.size(), 24u);
    for (std::size_t k = 0; k < deck.size(); ++k) {
        EXPECT_EQ(deck[k].id, 29 + static_cast<int>(k));
        EXPECT_FALSE(deck[k].isOpened);
    }
}

TEST(DataLayout, StartingCardsRebuildTheSameLayout) {
    const Data data(PackInOrder());
    std::vector<int> expected;
    for (int id = 1; id <= 52; ++id)
        expected.push_back(id);
    EXPECT_EQ(data.GetStartingCardsId(), expected);
    // Feeds the starting cards back in as a new deal. The element comparison covers faces as well
    // as ids, so the list must come out in the very order in which it is dealt.
    const Data rebuilt(data.GetStartingCards());
    for (int h = 0; h < Data::CONTAINER_COUNT; ++h)
        EXPECT_EQ(rebuilt.GetHolder()[h].element, data.GetHolder()[h].element) << "pile " << h;
}

TEST(DataLayout, ShortDealListBuildsNothing) {
    std::vector<Card> cards = PackInOrder();
    // Leaves 27 cards, one short of the 1 + 2 + ... + 7 = 28 that the columns need. The
    // constructor must throw; with the 28th card added it succeeds and the Deck is simply empty.
    cards.erase(cards.begin() + 27, cards.end());
    EXPECT_THROW(Data{cards}, std::invalid_argument);
    cards.push_back(CardOf(28));
    const Data smallest(cards);
    EXPECT_TRUE(smallest.GetHolder()[Data::DECK_INDEX].element.empty());
}

TEST(DataLayout, ShuffledPackHoldsEveryCardOnce) {
    const Data data(std::uint64_t{42});
    auto ids = data.GetStartingCardsId();
    // Sorting removes the shuffle, so a lost or doubled card shows up as a difference from 1 to
    // 52.
    std::sort(ids.begin(), ids.end());
    std::vector<int> all;
    for (int id = 1; id <= 52; ++id)
        all.push_back(id);
    EXPECT_EQ(ids, all);
    for (const Card& card : data.GetStartingCards()) {
        // The id is tied to suit and rank: suit 2 with rank 1 gives 13 * 2 + 1 = 27. A shuffle has
        // to move whole cards, not ids alone.
        EXPECT_EQ(card.id, 13 * card.suit + card.rank);
    }
    EXPECT_NE(Data(std::uint64_t{43}).GetStartingCardsId(), data.GetStartingCardsId());
}

// Column 1: D(1) alone; column 2: D(2) D(3); ...; Deck D(...) from 29 on (pack order).
struct IdCase {
    const char* name;
    int id;
    bool isFind, isBase, isInThronBase, isInCommunityBase, isCard, isInDeck, isInCommunity;
    // The pile's index in the holder and the card's place in that pile. A pile id has no place in
    // a pile, so it gives -1 for the second; an id that is not found gives -1 for both.
    int conteinerIndex, elementIndex;
    bool isFirst, isLast;
    // The id of the card directly beneath, or of the pile itself for the bottom card: 3 lies on 2,
    // and 2 lies on column -106.
    int parentId;
};

class IdAnalizatorTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(IdAnalizatorTest, ReportsWhereAnIdIs) {
    Data data(PackInOrder());
    const IdCase& c = GetParam();
    const IdResult r = data.IdAnalizator(c.id);
    EXPECT_EQ(r.isFind, c.isFind);
    EXPECT_EQ(r.isBase, c.isBase);
    EXPECT_EQ(r.isInThronBase, c.isInThronBase);
    EXPECT_EQ(r.isInCommunityBase, c.isInCommunityBase);
    EXPECT_EQ(r.isCard, c.isCard);
    EXPECT_EQ(r.isInDeck, c.isInDeck);
    EXPECT_EQ(r.isInCommunity, c.isInCommunity);
    // A fresh deal has no cards on the foundations, so this holds for all the cases and needs no
    // column in the table.
    EXPECT_FALSE(r.isInThron);
    EXPECT_EQ(r.conteinerIndex, c.conteinerIndex);
    EXPECT_EQ(r.elementIndex, c.elementIndex);
    EXPECT_EQ(r.isFirst, c.isFirst);
    EXPECT_EQ(r.isLast, c.isLast);
    EXPECT_EQ(r.parentId, c.parentId);
    EXPECT_EQ(r.id, c.isFind ? c.id : -1);
    if (c.isCard) {
        // Stops the test before the pointer is read. The card belongs to data, so the result is of
        // use only while data exists and the card stays where it is.
        ASSERT_NE(r.card, nullptr);
        EXPECT_EQ(r.card->id, c.id);
    } else {
        EXPECT_EQ(r.card, nullptr);
    }
}

// The Deck's own id, -100, is reported as not found although card 29 names it as its parent.
// Callers therefore cannot rely on isFind to recognise every pile id.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdAnalizatorTest,
    ::testing::Values(IdCase{"FoundationBase", -101, true, true, true, false, false, false, false,
                             1, -1, false, false, -1},
                      IdCase{"ColumnBase", -111, true, true, false, true, false, false, false, 11,
                             -1, false, false, -1},
                      IdCase{"DeckPileIsNotFound", -100, false, false, false, false, false, false,
                             false, -1, -1, false, false, -1},
                      IdCase{"WasteRootIsNotFound", -300, false, false, false, false, false, false,
                             false, -1, -1, false, false, -1},
                      IdCase{"UnknownCard", 60, false, false, false, false, false, false, false, -1,
                             -1, false, false, -1},
                      IdCase{"BottomCardLiesOnItsColumn", 2, true, false, false, false, true, false,
                             true, 6, 0, true, false, -106},
                      IdCase{"TopCardLiesOnTheCardBelow", 3, true, false, false, false, true, false,
                             true, 6, 1, false, true, 2},
                      IdCase{"SingleCardIsFirstAndLast", 1, true, false, false, false, true, false,
                             true, 5, 0, true, true, -105},
                      IdCase{"NextStockCard", 29, true, false, false, false, true, true, false, 0,
                             0, true, false, -100},
                      IdCase{"LastDeckCard", 52, true, false, false, false, true, true, false, 0,
                             23, false, true, 51}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataMove, CarriesEveryCardAboveIntoAnotherColumn) {
    Data data = TableBuilder().Column(1, {S(13), H(12), C(11), D(10)}).Column(2, {D(4)}).Build();
    // The Queen takes the Jack and Ten along in unchanged order, and the King beneath stays
    // behind. She lands on a Four, which shows that Move checks no ranks.
    ASSERT_TRUE(data.Move(H(12), -106));
    EXPECT_EQ(Ids(data.GetHolder()[5]), (std::vector<int>{S(13)}));
    EXPECT_EQ(Ids(data.GetHolder()[6]), (std::vector<int>{D(4), H(12), C(11), D(10)}));
}

TEST(DataMove, TargetCardPositionDoesNotMatter) {
    Data data = TableBuilder().Column(1, {S(5)}).Column(2, {D(9), D(4), D(3)}).Build();
    ASSERT_TRUE(data.Move(S(5), D(9)));  // D(9) lies at the bottom: the card still goes on top
    EXPECT_EQ(Ids(data.GetHolder()[6]), (std::vector<int>{D(9), D(4), D(3), S(5)}));
}

TEST(DataMove, RefusesWithoutChangingAnything) {
    struct Case {
        const char* name;
        int from, to;
    };
    for (const Case& c :
         {Case{"SameId", D(5), D(5)}, Case{"FromAPile", -105, -106}, Case{"UnknownCard", 60, -106},
          Case{"UnknownTarget", D(5), 60}, Case{"WasteRootTarget", D(5), -300}}) {
        Data data = TableBuilder().Column(1, {D(5)}).Build();
        // auto makes a copy here; a reference would follow the table and the comparison below
        // would prove nothing.
        const auto before = data.GetHolder();
        EXPECT_FALSE(data.Move(c.from, c.to)) << c.name;
        for (int h = 0; h < Data::CONTAINER_COUNT; ++h)
            EXPECT_EQ(data.GetHolder()[h].element, before[h].element) << c.name;
    }
}

TEST(DataMove, DeckPileIdTakesBackTheOnlyDeckCard) {
    // The undo of a move that emptied the Deck puts the card back on the Deck pile id.
    Data data = TableBuilder().Deck({C(7)}).Column(1, {H(8)}).Build();
    ASSERT_TRUE(data.Move(C(7), H(8)));
    EXPECT_TRUE(data.GetHolder()[Data::DECK_INDEX].element.empty());
    // The Deck is empty at this point, so there is no card id to aim at and the pile id is the
    // only possible target. Move accepts it even though IdAnalizator does not find it.
    ASSERT_TRUE(data.Move(C(7), -100));
    EXPECT_EQ(Ids(data.GetHolder()[Data::DECK_INDEX]), (std::vector<int>{C(7)}));
    EXPECT_EQ(Ids(data.GetHolder()[5]), (std::vector<int>{H(8)}));
    EXPECT_FALSE(data.IdAnalizator(-100).isFind);
}

TEST(DataMove, DeckCardCarriesEveryLaterDeckCard) {
    Data data = TableBuilder().Deck({D(1), D(2), D(3)}).Build();
    // The Deck behaves like a column here: D(3) follows D(2), and D(1) stays.
    ASSERT_TRUE(data.Move(D(2), -105));
    EXPECT_EQ(Ids(data.GetHolder()[5]), (std::vector<int>{D(2), D(3)}));
}

TEST(DataMove, CopiesKeepFaceAndPaidFlags) {
    Data data = TableBuilder().Column(1, {S(9)}).Column(2, {H(10)}).Build();
    data.IdAnalizator(S(9)).card->isMovedToThron = true;
    ASSERT_TRUE(data.Move(S(9), H(10)));
    // Looked up afresh because the move took the card out of the list that the first pointer led
    // into.
    const Card* moved = data.IdAnalizator(S(9)).card;
    EXPECT_TRUE(moved->isOpened);
    EXPECT_TRUE(moved->isMovedToThron);
}

TEST(DataDeck, FinishedPassDependsOnTheDrawMode) {
    struct Case {
        std::initializer_list<int> deck;
        std::initializer_list<int> down;
        bool open, oneFinished, threeFinished;
    };
    // The cases fix three rules. The Deck is open once a card lies face up; a one-card pass is
    // finished when there are cards and none is face down; a three-card pass also needs at least
    // three of them. In the fourth case D(1) is still undrawn, so neither pass is done.
    for (const Case& c : {
             Case{{}, {}, false, false, false},
             Case{{D(1), D(2)}, {}, true, true, false},  // two face-up cards: no three-card pass
             Case{{D(1), D(2), D(3)}, {}, true, true, true},
             Case{{D(1), D(2), D(3)}, {D(1)}, true, false, false},
             Case{{D(1), D(2), D(3)}, {D(1), D(2), D(3)}, false, false, false},
         }) {
        const Data data = TableBuilder().Deck(c.deck).Down(c.down).Build();
        EXPECT_EQ(data.IsDeckOpen(), c.open);
        EXPECT_EQ(data.IsDeckOneCardFinished(), c.oneFinished);
        EXPECT_EQ(data.IsDeckThreeCardsFinished(), c.threeFinished);
    }
}

TEST(DataRestart, RestoresTheDealtLayoutAfterAnyEdits) {
    Data data(PackInOrder());
    const auto dealt = data.GetHolder();
    // One edit of each kind: a move to another column, a turned card, a reordered Deck and a swap.
    // Restart has to undo positions, faces and order alike.
    data.Move(D(1), -111);
    data.TurnCard(D(2));
    data.MoveToEndList(29);
    data.ChangeTwoCards(30, 31);
    data.Restart();
    for (int h = 0; h < Data::CONTAINER_COUNT; ++h)
        EXPECT_EQ(data.GetHolder()[h].element, dealt[h].element) << "pile " << h;
    EXPECT_EQ(data.IdAnalizator(D(1)).conteinerIndex, 5);  // the id index follows the restart
}

TEST(DataRestart, CopyRestartsToTheStateItWasCopiedFrom) {
    Data data(PackInOrder());
    // Made before the copy, so the copy's starting point is this table and not the original deal.
    // After its own move it must go back to having D(1) on column 7.
    data.Move(D(1), -111);
    Data copy = data.Copy();
    copy.Move(D(3), -105);
    copy.Restart();
    for (int h = 0; h < Data::CONTAINER_COUNT; ++h)
        EXPECT_EQ(copy.GetHolder()[h].element, data.GetHolder()[h].element) << "pile " << h;
}

TEST(DataEdits, ChangeTwoCardsSwapsFacesAndKeepsPositionsFaceDown) {
    Data data =
        TableBuilder().Column(1, {D(5), D(6)}).Deck({S(3), S(4)}).Down({D(5), S(3)}).Build();
    data.IdAnalizator(D(5)).card->isMovedToThron = true;
    // The cards trade places, and each slot keeps its position: S(3), id 42, now lies at the
    // bottom of the column and D(5) at the front of the Deck, both face down.
    ASSERT_TRUE(data.ChangeTwoCards(D(5), S(3)));
    const Card& columnCard = data.GetHolder()[5].element[0];
    const Card& deckCard = data.GetHolder()[0].element[0];
    EXPECT_EQ(columnCard, Card(S(3), 3, 3, false));
    EXPECT_EQ(deckCard, Card(D(5), 5, 0, false));
    EXPECT_FALSE(data.ChangeTwoCards(D(6), -105));
}

TEST(DataEdits, SingleCardEditsRefuseIdsThatAreNotCards) {
    Data data = TableBuilder().Column(1, {D(5)}).Deck({S(1), S(2), S(3)}).Build();
    EXPECT_FALSE(data.SetOpenCard(-105, true));
    EXPECT_FALSE(data.MoveToEndList(-100));
    EXPECT_FALSE(data.MoveToHomeList(60));
    data.TurnCard(-105);  // changes nothing
    EXPECT_TRUE(data.GetHolder()[5].element[0].isOpened);

    // The Deck's front is the next card to draw. Sending S(1) to the end gives S(2), S(3), S(1);
    // bringing S(3) to the front then gives S(3), S(2), S(1), so S(2) is at index 1 for the turn
    // below.
    ASSERT_TRUE(data.MoveToEndList(S(1)));
    EXPECT_EQ(Ids(data.GetHolder()[0]), (std::vector<int>{S(2), S(3), S(1)}));
    ASSERT_TRUE(data.MoveToHomeList(S(3)));
    EXPECT_EQ(Ids(data.GetHolder()[0]), (std::vector<int>{S(3), S(2), S(1)}));
    data.TurnCard(S(2));
    EXPECT_FALSE(data.GetHolder()[0].element[1].isOpened);
}

TEST(CardRecord, TextFormNamesEveryField) {
    EXPECT_EQ(
        Card(13, 13, 0, true).ToString(),
        "[Card: Id=13, Rank=13, Suit=0, IsOpened=True, IsRed=True, IsAce=False, IsKing=True]");
    // Suits 0 and 1 are red, 2 and 3 black; id 27 is the Ace of suit 2.
    EXPECT_FALSE(Card(27, 1, 2).IsRed());
}

}  // namespace
}  // namespace SolitaireEngine
