/*
 * Checks the rules, hints and stock handling of Logic on small hand-built tables. A test wraps a
 * Data in Table, may call data.Move to reach the position it wants, and then asks logic, which
 * sees the change because its reader looks at the same data. Card ids run from 1 to 52 as 13 *
 * suit + rank, while negative ids name piles: -100 is the deck, -101 to -104 the foundations and
 * -105 to -111 the columns. The deck pile holds stock and waste together, told apart by whether a
 * card is face up.
 */
#include <gtest/gtest.h>

#include <set>

#include "TableFixtures.h"
#include "engine/DataTableReader.h"
#include "engine/Logic.h"

namespace SolitaireEngine {
namespace {

using namespace Testing;
using State = ContractCommand::State;

// A table with its rules reading the table itself.
struct Table {
    // Members are initialised in the order they are declared, so data must stay ahead of reader,
    // and reader ahead of logic. The table comes in by value, which lets a test move cards while
    // the const case it was built from stays as it was.
    explicit Table(Data d) : data(std::move(d)), reader(data), logic(data, reader) {}
    Data data;
    DataTableReader reader;
    Logic logic;
};

// Gives the ids from front to back, since draws and undo show up as a change of order. Faces are
// left out, so the tests check isOpened separately.
std::vector<int> DeckIds(const Data& data) {
    std::vector<int> ids;
    for (const Card& card : data.GetHolder()[Data::DECK_INDEX].element)
        ids.push_back(card.id);
    return ids;
}

// Suit 1 gives 14 to 26, Ace to King, the order in which a foundation is filled.
std::vector<int> FullSuit(int suit) {
    std::vector<int> ids;
    for (int rank = 1; rank <= 13; ++rank)
        ids.push_back(13 * suit + rank);
    return ids;
}

// The card to move need not be the top of its pile: the King of Spades may go to the empty column
// -110 with the Queen of Clubs lying on it. A foundation is stricter and refuses H(2) while D(6)
// covers it. Id 60 is above 52, the highest card, and must simply give false.
TEST(LogicRules, CanAttachFollowsKlondike) {
    struct Case {
        const char* name;
        int from, to;
        bool expected;
    };
    Table t(TableBuilder()
                .Column(1, {H(5)})
                .Column(2, {S(6)})
                .Column(3, {C(6), D(2)})  // C(6) is covered
                .Column(4, {S(13)})
                .Column(5, {D(1)})
                .Column(6, {C(12)})
                .Column(7, {H(2), D(6)})
                .Thron(-101, {H(1)})
                .Build());
    // Free a column for the King and Queen cases.
    t.data.Move(C(12), S(13));
    for (const Case& c : {
             Case{"RedFiveOnBlackSixColumnTop", H(5), S(6), true},
             Case{"RedOnRed", H(5), D(6), false},
             Case{"OnCoveredCard", H(5), C(6), false},
             Case{"AceOfDiamondsOnItsFoundation", D(1), -102, true},
             Case{"AceOfDiamondsOnHeartFoundation", D(1), -101, false},
             Case{"KingOnEmptyColumn", S(13), -110, true},
             Case{"QueenOnEmptyColumn", C(12), -110, false},
             Case{"KingOnOccupiedColumnRoot", S(13), -105, false},
             Case{"NextHeartOnFoundation", H(2), H(1), false},  // D(6) lies on H(2)
             Case{"UnknownIds", 60, -105, false},
         }) {
        EXPECT_EQ(t.logic.CanAttach(c.from, c.to), c.expected) << c.name;
    }
}

// S(6) is black and one rank above H(5), so rank and colour alone would allow the move. The two
// narrower checks must refuse it as well as CanAttach, because it fits neither a column nor a
// foundation.
TEST(LogicRules, FoundationTopIsNotAColumnTop) {
    // The black Six on a foundation takes no red Five: foundations follow suit.
    Table t(
        TableBuilder().Column(1, {H(5)}).Thron(-104, {S(1), S(2), S(3), S(4), S(5), S(6)}).Build());
    EXPECT_FALSE(t.logic.CanAttach(H(5), S(6)));
    EXPECT_FALSE(t.logic.CanPutCardToCommunityCards(H(5), S(6)));
    EXPECT_FALSE(t.logic.CanPutCardToThronCards(H(5), S(6)));
}

TEST(LogicRules, FoundationTakesTheNextCardOfItsSuitAlone) {
    Table t(TableBuilder().Column(1, {H(2)}).Column(2, {C(2), H(1)}).Thron(-101, {}).Build());
    // Moving the Ace also uncovers C(2), so both Twos are now column tops one rank above H(1) and
    // the suit alone decides between them.
    t.data.Move(H(1), -101);
    EXPECT_TRUE(t.logic.CanAttach(H(2), H(1)));
    EXPECT_FALSE(t.logic.CanAttach(C(2), H(1)));
}

// Columns 3 and 6 are both empty, yet FindAllPlaces lists only -107, the leftmost. GetBetterPlace
// can pick at random among places, so it is asked fifty times to show that the King's answer does
// not vary.
TEST(LogicPlaces, KingGoesToTheFirstEmptyColumn) {
    Table t(TableBuilder()
                .Column(1, {D(3)})
                .Column(2, {D(4)})
                .Column(4, {D(5)})
                .Column(5, {D(6)})
                .Column(7, {S(5), H(13)})
                .Build());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(t.logic.GetBetterPlace(H(13)), -107);
    EXPECT_EQ(t.logic.FindAllPlaces(H(13)), (std::vector<int>{-107}));
}

TEST(LogicPlaces, CardChoosesAtRandomAmongColumnsButAFoundationWins) {
    Table t(TableBuilder().Column(1, {S(9)}).Column(2, {H(10)}).Column(5, {D(10)}).Build());
    // The set gathers the distinct answers of 200 calls. If the two columns are chosen about
    // evenly, the chance of missing one is near 2 in 2^200, so the test does not fail by bad luck.
    std::set<int> targets;
    for (int i = 0; i < 200; ++i)
        targets.insert(t.logic.GetBetterPlace(S(9)));
    EXPECT_EQ(targets, (std::set<int>{H(10), D(10)}));

    Table withThron(TableBuilder()
                        .Column(1, {S(9)})
                        .Column(2, {H(10)})
                        .Column(5, {D(10)})
                        .Thron(-104, {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8)})
                        .Build());
    // The answer names the foundation by its top card S(8), not by its root -104. The two red Tens
    // are still open to the Nine, so a single random pick among the columns would break this loop.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(withThron.logic.GetBetterPlace(S(9)), S(8));
}

TEST(LogicPlaces, NothingForRootsAcesAtHomeAndUnplayableCards) {
    Table t(TableBuilder().Column(1, {C(5)}).Column(2, {D(1)}).Build());
    // The move sends the Ace home and empties column 2. C(5) still finds no place among the empty
    // columns, since only a King may start one.
    t.data.Move(D(1), -102);
    EXPECT_TRUE(t.logic.FindAllPlaces(-105).empty());
    EXPECT_TRUE(t.logic.FindAllPlaces(-100).empty());
    EXPECT_TRUE(t.logic.FindAllPlaces(D(1)).empty());
    EXPECT_EQ(t.logic.GetBetterPlace(C(5)), Logic::NULL_CARD);
    EXPECT_FALSE(t.logic.HasBetterPlace(C(5)));
    EXPECT_EQ(t.logic.GetBetterPlace(60), Logic::NULL_CARD);
}

// Taking H(6) away would uncover the face-down S(7), so that is the card to turn. A card with
// nothing beneath it and a root id both give NULL_CARD.
TEST(LogicPlaces, ShouldOpenDownCardNamesTheCardBelow) {
    Table t(TableBuilder().Column(1, {S(7), H(6)}).Column(2, {D(9)}).Down({S(7)}).Build());
    EXPECT_EQ(t.logic.ShouldOpenDownCard(H(6)), S(7));
    EXPECT_EQ(t.logic.ShouldOpenDownCard(D(9)), Logic::NULL_CARD);
    EXPECT_EQ(t.logic.ShouldOpenDownCard(-105), Logic::NULL_CARD);
}

TEST(LogicPlaces, SolverPlacesSkipPointlessMoves) {
    Table t(TableBuilder()
                .Column(1, {C(13)})        // a King alone in its column
                .Column(2, {D(3), S(13)})  // a King on a hidden card
                .Column(3, {C(8), H(7)})   // a Seven on a face-up Eight
                .Column(4, {D(8)})
                .Column(5, {S(2), D(7)})  // a Seven on a hidden card
                .Column(6, {C(9)})
                .Down({D(3), S(2)})
                .Build());
    t.data.Move(D(8), C(9));  // column 4 is empty now; C(9) D(8) lie in column 6
    // A King at the bottom of its column would only swap one empty column for another, so it is
    // offered no place.
    EXPECT_TRUE(t.logic.FindSolverPlace(C(13)).empty());
    // This King uncovers D(3) by leaving, which makes the move worthwhile. Columns 4 and 7 are
    // both empty, and only the left one, -108, is returned.
    EXPECT_EQ(t.logic.FindSolverPlace(S(13)), (std::vector<int>{-108}));
    EXPECT_TRUE(t.logic.FindSolverPlace(H(7)).empty());
    EXPECT_TRUE(t.logic.FindSolverPlace(D(7)).empty());  // red on red Eight: no place at all
    EXPECT_TRUE(t.logic.FindSolverPlace(D(8)).empty());  // lies on a face-up card
}

struct HintCase {
    const char* name;
    Data table;
    std::vector<ContractCommand> expected;
};

// A waste card that can go to a foundation wins over the columns. The columns then count from the
// left: S(1) in column 2 beats the waste move to column 4, but the waste move to column 1 beats
// S(1) in column 3. In the run case S(8) could go on D(9), and D(9) on C(10), yet the run starting
// at H(9) is named. The last two cases have legal moves and still expect an empty list, so no hint
// does not mean no move.
TEST(LogicHints, FirstRuleThatFiresGivesTheOnlyHint) {
    const std::vector<HintCase> cases = {
        {"WasteAceGivesNoHint", TableBuilder().Deck({D(1)}).Column(1, {C(9)}).Build(), {}},
        {"WasteToFoundationComesFirst",
         TableBuilder().Deck({H(2)}).Thron(-101, {H(1)}).Column(1, {C(1)}).Build(),
         {ContractCommand(State::Move, H(2), H(1))}},
        {"ColumnAceBeforeAWasteMoveOfALaterColumn",
         TableBuilder().Deck({D(6)}).Column(2, {S(1)}).Column(4, {C(7)}).Build(),
         {ContractCommand(State::Move, S(1), -104)}},
        {"WasteMoveOfAnEarlierColumnBeforeTheAce",
         TableBuilder().Deck({D(6)}).Column(1, {C(7)}).Column(3, {S(1)}).Build(),
         {ContractCommand(State::Move, D(6), C(7))}},
        {"LongestRunFirst",
         TableBuilder()
             .Column(1, {D(12), H(9), S(8)})
             .Column(2, {C(10)})
             .Column(3, {D(9)})
             .Down({D(12)})
             .Build(),
         {ContractCommand(State::Move, H(9), C(10))}},
        {"NoColumnCardToAFoundation",
         TableBuilder().Column(1, {H(2)}).Thron(-101, {H(1)}).Build(),
         {}},
        {"NoKingToAnEmptyColumn", TableBuilder().Column(1, {D(4), S(13)}).Down({D(4)}).Build(), {}},
    };
    for (const HintCase& c : cases) {
        Table t(c.table);
        EXPECT_EQ(t.logic.GetHints(), c.expected) << c.name;
    }
}

// A draw rotates the pile: the front card goes to the back and turns face up, so the face-down
// cards stay in front. After three draws the order is D(1), D(2), D(3) again, and only the faces
// tell that the stock is used up.
TEST(LogicStock, DrawMovesTheFrontCardToTheBackFaceUp) {
    Table t(TableBuilder().Deck({D(1), D(2), D(3)}).Down({D(1), D(2), D(3)}).Build());
    EXPECT_EQ(t.logic.DeckRestCardsCount(), 3);
    EXPECT_EQ(t.logic.GetNextDeckCard(), D(1));
    EXPECT_EQ(DeckIds(t.data), (std::vector<int>{D(2), D(3), D(1)}));
    EXPECT_TRUE(t.data.GetHolder()[0].element.back().isOpened);
    EXPECT_EQ(t.logic.DeckRestCardsCount(), 2);
    EXPECT_EQ(t.logic.GetLastClosedCardInDeck(), D(3));
    t.logic.GetNextDeckCard();
    t.logic.GetNextDeckCard();
    EXPECT_TRUE(t.logic.IsDeckEmpty());
    EXPECT_EQ(t.logic.GetLastClosedCardInDeck(), Logic::DECK_STACK_HOLDER);
    // Undo in reverse order brings the stock back as it was.
    for (int i = 0; i < 3; ++i)
        t.logic.UndoShiftDeck();
    // Each undo brings the back card to the front, face down: the order goes through D(3), D(1),
    // D(2) and D(2), D(3), D(1) before it is back at the start.
    EXPECT_EQ(DeckIds(t.data), (std::vector<int>{D(1), D(2), D(3)}));
    EXPECT_EQ(t.logic.DeckRestCardsCount(), 3);
}

// With one card the order cannot change, so its face is the only trace of the draw. IsDeckEmpty
// means that no face-down card is left, and is true while C(4) still lies in the pile.
TEST(LogicStock, SingleCardStaysInPlaceAndUndoTurnsItDown) {
    Table t(TableBuilder().Deck({C(4)}).Down({C(4)}).Build());
    EXPECT_EQ(t.logic.GetNextDeckCard(), C(4));
    EXPECT_EQ(DeckIds(t.data), (std::vector<int>{C(4)}));
    EXPECT_TRUE(t.data.GetHolder()[0].element[0].isOpened);
    EXPECT_TRUE(t.logic.IsDeckEmpty());
    t.logic.UndoShiftDeck();
    EXPECT_FALSE(t.data.GetHolder()[0].element[0].isOpened);
    EXPECT_FALSE(t.logic.IsDeckEmpty());
}

TEST(LogicStock, EmptyDeckDrawsNothingAndRecycleKeepsOrder) {
    Table empty(TableBuilder().Build());
    EXPECT_EQ(empty.logic.GetNextDeckCard(), Logic::NULL_CARD);
    empty.logic.UndoShiftDeck();  // nothing to put back
    EXPECT_EQ(empty.logic.GetLastClosedCardInDeck(), Logic::DECK_STACK_HOLDER);

    Table t(TableBuilder().Deck({D(1), D(2), D(3)}).Build());
    // The builder left these cards face up, as a waste with nothing to draw. Passing false turns
    // them face down in the same order, so D(1) would be drawn first again; passing true turns
    // them face up.
    t.logic.ReverseDeck(false);
    EXPECT_EQ(DeckIds(t.data), (std::vector<int>{D(1), D(2), D(3)}));
    EXPECT_EQ(t.logic.DeckRestCardsCount(), 3);
    t.logic.ReverseDeck(true);
    EXPECT_TRUE(t.logic.IsDeckEmpty());
}

// The result is the smaller of the draw size and the stock, and not below zero: three-card play
// with 2 cards left turns 2, and a stock of -2 turns 0.
TEST(LogicStock, DrawCountTakesOneOrUpToThreeAndNothingFromAnEmptyStock) {
    struct Case {
        bool oneCard;
        int stock;
        int turned;
    };
    const Case cases[] = {
        {true, 24, 1}, {true, 1, 1},  {true, 0, 0},  {false, 24, 3}, {false, 4, 3},  {false, 3, 3},
        {false, 2, 2}, {false, 1, 1}, {false, 0, 0}, {true, -1, 0},  {false, -2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Logic::DrawCount(c.oneCard, c.stock), c.turned)
            << (c.oneCard ? "draw one" : "draw three") << ", stock of " << c.stock;
}

TEST(DrawCommand, ADrawOfOneToThreeCardsHasItsOwnActionAndNothingElseIsADraw) {
    struct Case {
        int cards;
        State action;
    };
    const Case draws[] = {{1, State::ShiftDeckOnece}, {2, State::ShiftDeckTwice},
                          {3, State::ShiftDeckThird}, {0, State::Nothing},
                          {4, State::Nothing},        {-1, State::Nothing}};
    for (const Case& c : draws) {
        EXPECT_EQ(ContractCommand::DrawState(c.cards), c.action) << c.cards << " cards";
        // DrawnCards reverses DrawState for one to three cards only. A count of 4 has become
        // Nothing by now, so it comes back as 0.
        EXPECT_EQ(ContractCommand::DrawnCards(c.action), c.action == State::Nothing ? 0 : c.cards);
    }
    for (const State notADraw : {State::Move, State::TurnCard, State::ReverseDeck})
        EXPECT_EQ(ContractCommand::DrawnCards(notADraw), 0) << static_cast<int>(notADraw);
}

TEST(LogicStock, HasHintInDeckLooksWhereDrawsShowCards) {
    // Seven stock cards, only one of which (an Ace) has a place; three-card play shows the
    // cards at positions 2, 5 and 6.
    for (int position = 0; position < 7; ++position) {
        std::vector<int> ids{C(5), C(6), C(7), C(8), C(9), C(10), C(11)};
        ids[static_cast<std::size_t>(position)] = D(1);
        TableBuilder builder;
        Data::Holder holder = builder.Build().GetHolder();
        for (int id : ids)
            holder[0].element.push_back(CardOf(id, false));
        // The braces matter: with parentheses this line would declare a function named t that
        // takes a Data parameter called holder.
        Table t{Data(holder)};
        // Three-card draws turn positions 0 to 2, then 3 to 5, then 6 alone, and only the last
        // card turned can be played. Drawing one at a time shows each position, so there the Ace
        // is found wherever it lies.
        const bool shown = position == 2 || position == 5 || position == 6;
        EXPECT_EQ(t.logic.HasHintInDeck(false), shown) << position;
        EXPECT_TRUE(t.logic.HasHintInDeck(true)) << position;
    }
    Table empty(TableBuilder().Build());
    EXPECT_FALSE(empty.logic.HasHintInDeck(true));
}

TEST(LogicCompletion, CompleteExactlyWhenEveryFoundationEndsInItsKing) {
    Data::Holder holder = TableBuilder().Build().GetHolder();
    const int throns[] = {-101, -102, -103, -104};
    const int suits[] = {1, 0, 2, 3};
    // A pile's index is -100 minus its id, so -102 is index 2 and takes suit 0, ids 1 to 13. The
    // suits array is needed because the foundations stand in a different order from the suit
    // numbers.
    for (int i = 0; i < 4; ++i)
        for (int id : FullSuit(suits[i]))
            holder[static_cast<std::size_t>(-100 - throns[i])].element.push_back(CardOf(id, true));
    Table full{Data(holder)};
    EXPECT_TRUE(full.logic.IsComplete());

    // Index 4 is the Spades foundation and index 5 the first column. The King stays on the table
    // face up, so only where it lies makes the game incomplete.
    holder[4].element.pop_back();
    holder[5].element.push_back(CardOf(S(13), true));
    Table missingKing{Data(holder)};
    EXPECT_FALSE(missingKing.logic.IsComplete());
}

// A face-up waste card is enough to refuse, so the deck pile must hold nothing at all, not just no
// stock. A table without column cards is refused too, although nothing on it is hidden.
TEST(LogicCompletion, AutoCompleteNeedsOpenColumnsAndAnEmptyDeck) {
    struct Case {
        const char* name;
        Data table;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"AllOpen", TableBuilder().Column(1, {S(13), H(12)}).Column(3, {D(5)}).Build(), true},
        {"OneCardOnTheWaste", TableBuilder().Column(1, {S(13)}).Deck({D(2)}).Build(), false},
        {"OneCardInTheStock", TableBuilder().Column(1, {S(13)}).Deck({D(2)}).Down({D(2)}).Build(),
         false},
        {"HiddenColumnCard", TableBuilder().Column(1, {S(13), H(12)}).Down({S(13)}).Build(), false},
        {"NoColumnCards", TableBuilder().Thron(-101, {H(1)}).Build(), false},
    };
    for (const Case& c : cases) {
        Table t(c.table);
        EXPECT_EQ(t.logic.IsCommunityHasAllOpenCard(), c.expected) << c.name;
    }
}

// C(2) lies only in the engine's deck, so drawing it shows that stock calls use the Data passed
// in. They change it in place, which is why the last check looks at engine itself.
TEST(LogicReading, RulesReadTheGivenReaderAndStockOpsTheData) {
    // The engine's table and the table the rules are shown differ on purpose: the rules must
    // judge what they are shown, as they judge the view in the game.
    Data engine = TableBuilder().Column(1, {H(5)}).Column(2, {D(6)}).Deck({C(2)}).Build();
    const Data shown = TableBuilder().Column(1, {H(5)}).Column(2, {S(6)}).Build();
    const DataTableReader shownReader(shown);
    Logic logic(engine, shownReader);
    EXPECT_TRUE(logic.CanAttach(H(5), S(6)));
    EXPECT_FALSE(logic.CanAttach(H(5), D(6)));
    EXPECT_EQ(logic.GetNextDeckCard(), C(2));
    EXPECT_TRUE(engine.GetHolder()[0].element[0].isOpened);
}

}  // namespace
}  // namespace SolitaireEngine
