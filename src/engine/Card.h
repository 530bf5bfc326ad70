#pragma once

#include <string>

namespace SolitaireEngine {

// One playing card as the engine stores it. A card is owned by exactly one pile list; moves
// replace cards by copies, so never keep a pointer to a card across a move.
//
// Ids follow the pack numbering id = 13 * suit + rank (suits 0 Diamonds, 1 Heart, 2 Clubs,
// 3 Spades; ranks 1 Ace .. 13 King), which the one-tap magic move relies on.
class Card {
public:
    static constexpr int RED_SUIT_RANGE = 1;
    static constexpr int ACE = 1;
    static constexpr int KING = 13;

    // A face-down card with both paid flags cleared unless given.
    Card(int id, int rank, int suit, bool isOpened = false, bool isMovedToCommunity = false,
         bool isMovedToThron = false);

    int id;
    int rank;
    int suit;
    bool isOpened;
    // Column counterpart of isMovedToThron: kept and copied with the card, set by no flow.
    bool isMovedToCommunity;
    // True once the card has earned its one-time score for reaching a foundation.
    bool isMovedToThron;

    bool IsRed() const { return suit <= RED_SUIT_RANGE; }
    bool IsAce() const { return rank == ACE; }
    bool IsKing() const { return rank == KING; }

    Card Copy() const { return *this; }
    void SetCard(int newId, int newRank, int newSuit, bool opened);
    std::string ToString() const;

    bool operator==(const Card&) const = default;
};

}  // namespace SolitaireEngine
