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

// The ids of one suit's cards from rank `from` to `to`, given the suit's name function.
inline std::vector<int> Suit(int (*card)(int), int from = 1, int to = 13) {
    std::vector<int> ids;
    for (int rank = from; rank <= to; ++rank)
        ids.push_back(card(rank));
    return ids;
}

// Two columns block each other's Ace: the Two of Clubs lies on the Ace of Hearts and the Two
// of Hearts on the Ace of Clubs, and no column top takes either Two. Only the Three of Hearts,
// first in the stock, fits a column (on the Four of Clubs); the other stock cards fit nowhere.
// Drawing one it comes up; drawing three only the Seven of Hearts ever shows.
inline Data Deadlock(bool withStock) {
    Data data = TableBuilder().Build();
    auto& holder = data.MutableHolder();
    for (int id : Suit(D))
        holder[2].element.push_back(CardOf(id, true));
    for (int id : Suit(S))
        holder[4].element.push_back(CardOf(id, true));
    auto column = [&](int k, std::vector<int> down, int top) {
        for (int id : down)
            holder[Data::COMMUNITY_MIN_INDEX + k].element.push_back(CardOf(id));
        holder[Data::COMMUNITY_MIN_INDEX + k].element.push_back(CardOf(top, true));
    };
    column(0, {H(1)}, C(2));
    column(1, {C(1)}, H(2));
    column(2, {H(4), C(3)}, C(4));
    column(3, {H(6), C(5), C(6)}, C(7));
    column(4, {H(8), H(9), C(8)}, C(9));
    column(5, {H(10), C(10), H(11)}, C(11));
    column(6, {H(12), H(13), C(12)}, C(13));
    // Without the stock the Three, Five and Seven of Hearts lie under the Two of Clubs.
    auto& under = holder[Data::COMMUNITY_MIN_INDEX].element;
    for (int id : {H(3), H(5), H(7)})
        if (withStock)
            holder[0].element.push_back(CardOf(id));
        else
            under.insert(under.begin(), CardOf(id));
    return data;
}

}  // namespace SolitaireEngine::Testing
