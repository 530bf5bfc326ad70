/*
 * Looks up table objects by id; Find answers null for an unknown id where Get throws.
 */
#include "view/CardRegistry.h"

#include <stdexcept>
#include <string>

#include "view/CardItem.h"

CardItem* CardRegistry::Find(std::int32_t id) const {
    const auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : it->second;
}

CardItem* CardRegistry::Get(std::int32_t id) const {
    CardItem* card = Find(id);
    if (!card) throw std::out_of_range("Can't find card with id " + std::to_string(id));
    return card;
}

bool CardRegistry::IsLive(const CardItem* card) const {
    if (!card) return false;
    const auto it = cards_.find(card->Id);
    // Another object may have been listed under the same id since, so the pointers are compared
    // too.
    return it != cards_.end() && it->second == card && !card->IsPendingDestroy();
}
