#pragma once

#include <vector>

#include "engine/Card.h"

namespace SolitaireEngine {

// One pile of the table. Index 0 of `element` is the bottom of the pile, the last element its
// exposed top. The Deck pile is the exception: its face-down stock cards stand at the front
// (index 0 is the next card to draw) and its face-up waste cards at the back.
class Conteiner {
public:
    Conteiner() = default;
    Conteiner(int id_, std::vector<Card> element_) : id(id_), element(std::move(element_)) {}

    int id = 0;
    std::vector<Card> element;

    void SetElement(std::vector<Card> list) { element = std::move(list); }
    // A deep copy: same id, copies of the cards.
    Conteiner Copy() const { return *this; }
};

}  // namespace SolitaireEngine
