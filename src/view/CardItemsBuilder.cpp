/*
 * Clones the template card under the parent and initialises the copy with its four values; a
 * missing template, parent or clone gives null.
 */
#include "view/CardItemsBuilder.h"

#include "platform/core/GameObject.h"
#include "view/CardItem.h"
#include "view/CardTemplate.h"

CardItem* CardItemsBuilder::BuildNewCardItem(std::int32_t id, bool isOpen, std::int32_t suit,
                                             std::int32_t rank) {
    if (!cardOrigin || !parentTransform) return nullptr;
    CardItem* card = CardTemplate::Clone(*cardOrigin, *parentTransform);
    if (!card) return nullptr;
    card->initCard(id, isOpen, suit, rank);
    return card;
}
