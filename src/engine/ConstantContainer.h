#pragma once

#include <array>

#include "engine/PileId.h"

namespace SolitaireEngine {

// The id set handed to the table view so that it names piles as the engine does.
struct ConstantContainer {
    int nullCard = -1;
    int deckStackHolder = PileId::Stock;
    std::array<int, 4> foundationStackHolder{};
    std::array<int, 7> tableauStackHolder{};

    int NULL_CARD() const { return nullCard; }
    int DECK_STACK_HOLDER() const { return deckStackHolder; }
    const std::array<int, 4>& FOUNDATION_STACK_HOLDER() const { return foundationStackHolder; }
    const std::array<int, 7>& TABLEAU_STACK_HOLDER() const { return tableauStackHolder; }
};

}  // namespace SolitaireEngine
