#pragma once

#include <string>
#include <vector>

namespace SolitaireEngine {

// One card of a debug listing. The engine and the table view both list their cards this way,
// so a developer check can compare what each believes.
struct IDebugCardInfo {
    enum class Rank {
        Ace = 1,
        Two,
        Three,
        Four,
        Five,
        Six,
        Seven,
        Eight,
        Nine,
        Ten,
        Jack,
        Quen,
        King
    };
    enum class Suit { Diamonds = 0, Heart = 1, Clubs = 2, Spades = 3 };
    enum class Zone { Deck = 0, Foundation = 1, Tableu = 2 };

    int id = 0;
    bool isOpen = false;
    Rank rank = Rank::Ace;
    Suit suit = Suit::Diamonds;
    Zone zone = Zone::Deck;
    int zoneIndex = 0;
    int cardIndexInStack = 0;

    std::string ToString() const;
    bool operator==(const IDebugCardInfo&) const = default;
};

class IDebugGame {
public:
    virtual ~IDebugGame() = default;
    virtual std::vector<IDebugCardInfo> GetAllCards() const = 0;
};

}  // namespace SolitaireEngine
