#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "view/eCardType.h"

// One card on the table, or the root of a pile: a component of a UI object whose child objects
// are the cards lying on it, so a pile is the chain root -> card -> card and the exposed card is
// the deepest one.
//
// The stage controller reads only the facts below (id, face, special mark, the chain links);
// everything that draws or moves the card belongs to the view.
class CardItem : public Platform::Component {
public:
    // Column lengths used by the column spacing.
    static constexpr int limitCardLandSpace = 11;
    static constexpr int limitCardPortrait = 22;

    // Set in the scene: a pile root, and of which kind.
    bool isRoot = false;
    bool isTableu = false;
    bool isFoundation = false;
    bool isDeck = false;
    std::int32_t debugZoneIndex = 0;

    eCardType mCardType = eCardType::none;
    bool _isShowCash = false;

    // Card id 1..52 or pile id.
    std::int32_t Id = -1;
    bool isOppened = false;
    std::int32_t Suit = -1;
    std::int32_t Rank = -1;  // -1 on roots

    CardItem* parentCard = nullptr;
    CardItem* _childCard = nullptr;
    CardItem* rootCard = nullptr;

    CardItem* childCard() const { return _childCard; }
    bool King() const { return Rank == 13; }
    bool Ace() const { return Rank == 1; }
    bool isRedSuit() const { return Suit == 0 || Suit == 1; }
    bool isBlackSuit() const { return Suit == 2 || Suit == 3; }
    bool hasChildCard() const { return _childCard != nullptr; }
};

// A marker on an object (or one of its ancestors) under which a dragged card with cards on it
// must snap back rather than be dropped.
class CardHasChild : public Platform::Component {};
