#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Card.h"
#include "engine/Data.h"

namespace SolitaireEngine::Testing {

// The 52 cards in pack order (id = 13 * suit + rank), all face down.
inline std::vector<Card> PackInOrder() {
    std::vector<Card> pack;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            pack.emplace_back(13 * suit + rank, rank, suit);
    return pack;
}

// Card ids by name, for readable tables: D(5) is the Five of Diamonds.
constexpr int D(int rank) {
    return rank;
}
constexpr int H(int rank) {
    return 13 + rank;
}
constexpr int C(int rank) {
    return 26 + rank;
}
constexpr int S(int rank) {
    return 39 + rank;
}

inline Card CardOf(int id, bool open = false) {
    return Card(id, (id - 1) % 13 + 1, (id - 1) / 13, open);
}

// A hand-made table: columns, foundations and the Deck list given as card ids. Ids in `down`
// lie face down; every other card lies face up.
class TableBuilder {
public:
    TableBuilder() {
        holder_[0].id = -100;
        for (int i = 1; i < Data::CONTAINER_COUNT; ++i)
            holder_[i].id = -100 - i;
    }
    // Column 1..7, bottom first.
    TableBuilder& Column(int column, std::initializer_list<int> ids) {
        return Fill(Data::COMMUNITY_MIN_INDEX + column - 1, ids);
    }
    // Foundation by its pile id (-101 .. -104), bottom first.
    TableBuilder& Thron(int pileId, std::initializer_list<int> ids) {
        return Fill(-100 - pileId, ids);
    }
    // The Deck list, front (next to draw) first.
    TableBuilder& Deck(std::initializer_list<int> ids) { return Fill(Data::DECK_INDEX, ids); }
    TableBuilder& Down(std::initializer_list<int> ids) {
        for (auto& pile : holder_)
            for (Card& card : pile.element)
                for (int id : ids)
                    if (card.id == id) card.isOpened = false;
        return *this;
    }
    Data Build() const { return Data(holder_); }

private:
    TableBuilder& Fill(int index, std::initializer_list<int> ids) {
        for (int id : ids)
            holder_[index].element.push_back(CardOf(id, true));
        return *this;
    }
    Data::Holder holder_;
};

}  // namespace SolitaireEngine::Testing
