/*
 * Formats one card of a debug listing as a single line of text. ToString gets its words from three
 * lookup tables indexed by enum value, so each table must keep the order of its enum; a value
 * outside the table prints as "?" instead of reading past its end.
 */
#include "engine/IDebugGame.h"

namespace SolitaireEngine {

namespace {
const char* RankName(IDebugCardInfo::Rank rank) {
    static const char* const kNames[] = {"Ace",   "Two",  "Three", "Four", "Five", "Six", "Seven",
                                         "Eight", "Nine", "Ten",   "Jack", "Quen", "King"};
    // Ranks start at 1, so Ace (1) reads entry 0 and King (13) entry 12.
    const int index = static_cast<int>(rank) - 1;
    return index >= 0 && index < 13 ? kNames[index] : "?";
}
const char* SuitName(IDebugCardInfo::Suit suit) {
    static const char* const kNames[] = {"Diamonds", "Heart", "Clubs", "Spades"};
    const int index = static_cast<int>(suit);
    return index >= 0 && index < 4 ? kNames[index] : "?";
}
const char* ZoneName(IDebugCardInfo::Zone zone) {
    static const char* const kNames[] = {"Deck", "Foundation", "Tableu"};
    const int index = static_cast<int>(zone);
    return index >= 0 && index < 3 ? kNames[index] : "?";
}
}  // namespace

std::string IDebugCardInfo::ToString() const {
    return "Card Id: " + std::to_string(id) + " Open: " + (isOpen ? "True" : "False") +
           " Rank: " + RankName(rank) + " Suit: " + SuitName(suit) + " Zone: " + ZoneName(zone) +
           " ZoneIndex: " + std::to_string(zoneIndex) +
           " InStackIndex: " + std::to_string(cardIndexInStack);
}

}  // namespace SolitaireEngine
