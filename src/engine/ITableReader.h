#pragma once

#include <optional>

#include "engine/PileId.h"

namespace SolitaireEngine {

// What the rules may know of one object on the table: a card, or the root of a pile.
struct TableItem {
    int Id = -1;
    int Rank = -1;  // -1 for a root
    int Suit = -1;  // -1 for a root
    bool isOppened = false;
    bool isRoot = false;
    // Carried by the two Deck roots (the stock root and the waste root).
    bool isDeck = false;
    bool hasChildCard = false;
    // The object it lies on; -1 for a root.
    int parentId = -1;
    // The root at the bottom of its chain (a root's own id for a root).
    int rootId = -1;

    bool isRedSuit() const { return Suit == 0 || Suit == 1; }
    bool isBlackSuit() const { return Suit == 2 || Suit == 3; }
    bool King() const { return Rank == 13; }
    bool Ace() const { return Rank == 1; }
    // The bottom root is one of the foundations.
    bool CardInFoundationStack() const { return PileId::IsFoundation(rootId); }
    bool isFoundationRoot() const { return isRoot && CardInFoundationStack(); }
    bool isTableuRoot() const { return isRoot && PileId::IsColumn(Id); }
};

// The narrow window through which the rules read the table. Two implementations answer it: the
// engine's own table (for the solver and tools) and the table view (for the game on screen),
// so the rules judge exactly what the player sees.
//
// Roots: foundations -101..-104, columns -105..-111, the face-down stock -100 and the face-up
// waste -300. Each root starts a chain, bottom to top: root, lowest card, ..., top card.
class ITableReader {
public:
    virtual ~ITableReader() = default;

    // The object of a card id or a root id; nullopt for an id the table does not know.
    virtual std::optional<TableItem> FindCardItem(int id) const = 0;
    // The id of the last object of the chain that starts at `rootId`: the root itself when
    // nothing lies on it. -1 for an id that is not a root.
    virtual int TopOf(int rootId) const = 0;
};

}  // namespace SolitaireEngine
