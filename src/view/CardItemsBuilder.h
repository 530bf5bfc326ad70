#pragma once

#include <cstdint>

class CardItem;
namespace Platform {
class GameObject;
}

// Makes the card objects of a table from the template card.
class CardItemsBuilder {
public:
    CardItemsBuilder(CardItem* cardOrigin, Platform::GameObject* parentTransform)
        : cardOrigin(cardOrigin), parentTransform(parentTransform) {}

    // A copy of the template under the parent, initialised with the four values. Null when there
    // is no template.
    CardItem* BuildNewCardItem(std::int32_t id, bool isOpen, std::int32_t suit, std::int32_t rank);

    CardItem* cardOrigin;
    Platform::GameObject* parentTransform;
};
