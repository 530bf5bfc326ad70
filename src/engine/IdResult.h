#pragma once

#include "engine/Card.h"

namespace SolitaireEngine {

// The answer of Data::IdAnalizator. The defaults describe "not found".
struct IdResult {
    int id = -1;
    bool isFind = false;
    bool isBase = false;
    bool isInThronBase = false;
    bool isInCommunityBase = false;
    bool isCard = false;
    bool isInDeck = false;
    bool isInThron = false;
    bool isInCommunity = false;
    // The card as stored in its pile (not a copy) when the id is a card, else null. Stale after
    // any move of the table.
    Card* card = nullptr;
    int conteinerIndex = -1;
    int elementIndex = -1;
    bool isFirst = false;
    bool isLast = false;
    // What the card lies on: the pile id for the bottom card, else the card just below it.
    int parentId = -1;
};

}  // namespace SolitaireEngine
