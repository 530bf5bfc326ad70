#pragma once

#include <vector>

#include "engine/Card.h"

namespace SolitaireEngine::Testing {

// The 52 cards in pack order (id = 13 * suit + rank), all face down.
inline std::vector<Card> PackInOrder() {
    std::vector<Card> pack;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) pack.emplace_back(13 * suit + rank, rank, suit);
    return pack;
}

inline Card CardOf(int id, bool open = false) { return Card(id, (id - 1) % 13 + 1, (id - 1) / 13, open); }

}  // namespace SolitaireEngine::Testing
