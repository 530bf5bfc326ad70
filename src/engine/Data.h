#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Card.h"
#include "engine/ConstantContainer.h"
#include "engine/Conteiner.h"
#include "engine/IdResult.h"
#include "engine/PileId.h"
#include "engine/Utils.h"

namespace SolitaireEngine {

// The table of one deal: twelve piles (the Deck, four foundations, seven columns), the layout
// as dealt, and the primitive edits. No game rule is checked here; the rules live in Logic.
//
// Holder indexes: 0 the Deck (stock and waste), 1..4 the foundations (-101..-104), 5..11 the
// columns (-105..-111).
class Data {
public:
    static constexpr int NULL_CARD = -1;
    static constexpr int THRON_SLOTS_COUNT = 4;
    static constexpr int COMMUNITY_SLOTS_COUNT = 7;
    static constexpr int DECK_INDEX = 0;
    static constexpr int THRON_MIN_INDEX = 1;
    static constexpr int THRON_MAX_INDEX = 4;
    static constexpr int COMMUNITY_MIN_INDEX = 5;
    static constexpr int COMMUNITY_MAX_INDEX = 11;
    static constexpr int CONTAINER_COUNT = 12;
    // The fewest cards a deal list can hold: one for each place of the seven columns.
    static constexpr int DEALT_CARDS_COUNT = 28;

    using Holder = std::array<Conteiner, CONTAINER_COUNT>;

    // Lays out a deal list: the first 28 cards go to the columns (column 1 one card, column 2
    // the next two bottom first, ...), the rest become the Deck list in the same order; every
    // column's top card is turned face up. Throws std::invalid_argument, building nothing, when
    // the list holds fewer than 28 cards.
    explicit Data(std::vector<Card> deck);
    // A freshly shuffled pack, clock-seeded (used by the deal generator only).
    Data();
    // A freshly shuffled pack from a reproducible seed.
    explicit Data(std::uint64_t seed);
    // A table whose current and starting layouts are both copies of `holder`.
    explicit Data(const Holder& holder);

    Data(const Data&) = default;
    Data& operator=(const Data&) = default;

    int DECK_PIVOT = PileId::Stock;
    std::array<int, THRON_SLOTS_COUNT> THRON_PIVOTS{};
    std::array<int, COMMUNITY_SLOTS_COUNT> COMMUNITY_PIVOTS{};
    Utility::Utils utils;

    int DeckIndex() const { return DECK_INDEX; }
    int ThronMin() const { return THRON_MIN_INDEX; }
    int ThronMax() const { return THRON_MAX_INDEX; }
    int CommunityMin() const { return COMMUNITY_MIN_INDEX; }
    int CommunityMax() const { return COMMUNITY_MAX_INDEX; }

    // The current table. The mutable accessor may change any pile, so it forgets the id index.
    const Holder& GetHolder() const { return holder_; }
    Holder& MutableHolder();
    // The table as it stood when this Data was built; never changes.
    const Holder& FixHolder() const { return fixHolder_; }

    // The 52 cards in id order (suits 0..3 outer, ranks 1..13 inner), ids from the counter,
    // all face down, then shuffled with ShuffleList.
    std::vector<Card> CreateTotalDeck();
    static Holder CopyHolder(const Holder& piles) { return piles; }
    ConstantContainer GetStackHolderId() const;

    // Copies of the dealt columns 1..7 (each bottom to top), then of the dealt Deck list front
    // to back: a deal list that rebuilds this very layout.
    std::vector<Card> GetStartingCards() const;
    std::vector<int> GetStartingCardsId() const;

    // Where an id is: a foundation or column pile id (the Deck pile id -100 is not matched) or a
    // card anywhere on the table. The card pointer of the result is stale after any edit.
    IdResult IdAnalizator(int id);
    int GetCountElementsInHolder(int index) const;

    // Moves card idFrom with every card above it (in a Deck list: every later card) to the end
    // of the pile that holds or is named by idTo; the Deck pile id -100 is a valid destination
    // and appends to the Deck list. False, changing nothing, when either id is unknown, they are
    // equal, or idFrom is not a card.
    bool Move(int idFrom, int idTo);
    // Flips the card's face; an id that is not a card changes nothing.
    void TurnCard(int id);
    bool SetOpenCard(int id, bool value);
    bool MoveToEndList(int id);
    bool MoveToHomeList(int id);
    // Swaps the faces (id, rank, suit) of two cards; each position keeps its face-up flag and
    // both new cards are unpaid. False when either id is not a card.
    bool ChangeTwoCards(int id1, int id2);

    bool IsDeckOpen() const;
    bool IsDeckOneCardFinished() const;
    bool IsDeckThreeCardsFinished() const;

    Data Copy() const { return Data(holder_); }
    void Restart();

    // Fast form of IdAnalizator for const callers: holder index and list position of a card id,
    // or nullopt.
    struct Position {
        int conteinerIndex;
        int elementIndex;
    };
    std::optional<Position> Locate(int cardId) const;
    // Holder index of a foundation or column pile id, or -1 (also for the Deck pile id).
    static int PileIndex(int pileId);

private:
    void InitPivots();
    void SetDeck(std::vector<Card> deck);
    std::array<std::vector<Card>, COMMUNITY_SLOTS_COUNT> CreateCommunityList(
        std::vector<Card>& deck);
    void OpenAllCommunityLastCard();
    void Invalidate() const { indexValid_ = false; }
    void RebuildIndex() const;

    Holder holder_;
    Holder fixHolder_;

    // Card id -> position, rebuilt lazily after an edit. Ids outside the pack range fall back
    // to a scan.
    static constexpr int kIndexedIds = 64;
    mutable std::array<std::int8_t, kIndexedIds * 2> index_{};
    mutable bool indexValid_ = false;
};

}  // namespace SolitaireEngine
