#pragma once

#include <algorithm>
#include <vector>

#include "engine/ContractCommand.h"
#include "engine/Data.h"
#include "engine/ITableReader.h"
#include "engine/PileId.h"
#include "engine/Utils.h"

namespace SolitaireEngine {

// The Klondike rules of the engine: where a card may go, where a tapped card goes, the
// player's hint, the stock draw, recycle and un-draw, and the win and auto-complete tests.
//
// Each foundation takes one fixed suit: -101 Heart, -102 Diamonds, -103 Clubs, -104 Spades.
//
// The rule tests, place searches, hints and completion tests read the table through `reader`
// (the view on screen, or the engine's own table); the stock operations, FindSolverPlace,
// HasHintInDeck and GetLastClosedCardInDeck read `data`. Neither is owned.
class Logic {
public:
    static constexpr int NULL_CARD = Data::NULL_CARD;
    static constexpr int DECK_STACK_HOLDER = PileId::Stock;
    static constexpr int WASTE_ROOT = PileId::Waste;

    Logic(Data& data, const ITableReader& reader) : data_(&data), reader_(&reader) {}
    void SetReader(const ITableReader& reader) { reader_ = &reader; }

    Utility::Utils utils;

    // ----- rule tests: may card idFrom be put on object idTo? ---------------------------------
    bool CanPutCardToCommunityBase(int idFrom, int idTo) const;
    bool CanPutCardToThronBase(int idFrom, int idTo) const;
    bool CanPutCardToCommunityCards(int idFrom, int idTo) const;
    bool CanPutCardToThronCards(int idFrom, int idTo) const;
    bool CanAttach(int idFrom, int idTo) const;

    // The suit a foundation accepts, or -1 for an id that is not a foundation.
    static int ThronSuit(int thronId);
    // The foundation that accepts a suit.
    static int ThronOfSuit(int suit);

    // ----- place searches ----------------------------------------------------------------------
    // Where the card may go, in the order of the rules: an Ace only to its foundation, a card
    // that fits a foundation only there, a King only to the first empty column, else every
    // column top that takes it. Empty for roots and Deck roots.
    std::vector<int> FindAllPlaces(int id) const;
    std::vector<int> FindPlacesInThronBase(int id) const;
    std::vector<int> FindPlacesInThron(int id) const;
    std::vector<int> FindPlacesInCommunityBase(int id) const;
    std::vector<int> FindPlacesInCommunity(int id) const;
    std::vector<int> FindUserPlace(int id);
    // The places worth playing, judged on the engine's own table.
    std::vector<int> FindSolverPlace(int id);
    bool HasBetterPlace(int id);
    // The target of a tap: a random place of FindUserPlace, or NULL_CARD.
    int GetBetterPlace(int id);
    // The card that moving `id` leaves uncovered, or NULL_CARD when it lies on a root.
    int ShouldOpenDownCard(int id) const;

    // ----- hints ---------------------------------------------------------------------------------
    std::vector<ContractCommand> GetFirstAndLastOpenCommunityCardHints() const;
    std::vector<ContractCommand> GetHints() const;
    bool HasHintInDeck(bool isOneCardSet);

    // ----- stock -----------------------------------------------------------------------------
    // How many cards one tap on the stock turns when it holds `stockCards` face down: one in
    // one-card play, three in three-card play while there are three, else what is left; none
    // from an empty stock (it is recycled first).
    static constexpr int DrawCount(bool isOneCardSet, int stockCards) {
        return std::clamp(stockCards, 0, isOneCardSet ? 1 : THREE_CARD_DEAL);
    }
    static constexpr int THREE_CARD_DEAL = 3;
    int GetNextDeckCard();
    void UndoShiftDeck();
    void ReverseDeck(bool isOpenCard);
    bool IsDeckEmpty() const;
    int DeckRestCardsCount() const;
    int GetLastClosedCardInDeck() const;

    // ----- table edits, forwarded to data --------------------------------------------------------
    bool Move(int idFrom, int idTo) { return data_->Move(idFrom, idTo); }
    void TurnCard(int id) { data_->TurnCard(id); }
    bool SetOpenCard(int id, bool value) { return data_->SetOpenCard(id, value); }

    // ----- completion ----------------------------------------------------------------------------
    bool IsComplete() const;
    bool IsCommunityHasAllOpenCard() const;

private:
    static bool ColoursDiffer(const TableItem& a, const TableItem& b) {
        return a.isRedSuit() != b.isRedSuit() && (a.isRedSuit() || a.isBlackSuit()) &&
               (b.isRedSuit() || b.isBlackSuit());
    }
    // The top object of a root, as an item (the root itself when empty).
    std::optional<TableItem> Top(int rootId) const;

    Data* data_;
    const ITableReader* reader_;
};

}  // namespace SolitaireEngine
