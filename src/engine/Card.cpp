/*
 * Builds cards, overwrites their faces in place and renders them as text.
 */
#include "engine/Card.h"

namespace SolitaireEngine {

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

Card::Card(int id_, int rank_, int suit_, bool isOpened_, bool isMovedToCommunity_,
           bool isMovedToThron_)
    : id(id_),
      rank(rank_),
      suit(suit_),
      isOpened(isOpened_),
      isMovedToCommunity(isMovedToCommunity_),
      isMovedToThron(isMovedToThron_) {}

// The two isMovedTo flags keep their old values, so a card already marked stays marked under its
// new face.
void Card::SetCard(int newId, int newRank, int newSuit, bool opened) {
    id = newId;
    rank = newRank;
    suit = newSuit;
    isOpened = opened;
}

// IsRed, IsAce and IsKing are computed from suit and rank at call time.
std::string Card::ToString() const {
    return "[Card: Id=" + std::to_string(id) + ", Rank=" + std::to_string(rank) +
           ", Suit=" + std::to_string(suit) + ", IsOpened=" + Bool(isOpened) +
           ", IsRed=" + Bool(IsRed()) + ", IsAce=" + Bool(IsAce()) + ", IsKing=" + Bool(IsKing()) +
           "]";
}

}  // namespace SolitaireEngine
