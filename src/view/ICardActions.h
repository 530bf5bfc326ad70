#pragma once

#include <cstdint>
#include <vector>

class CardItem;

// What the table reports of the player's gestures. Implemented by the stage controller; called
// by the card objects, the stock and the view helper. Main thread only.
class ICardActions {
public:
    virtual ~ICardActions() = default;

    // A face-up card `id` lying on object `parent_id` was tapped.
    virtual void OnClickCard(std::int32_t id, std::int32_t parent_id) = 0;
    // Card `id`, with the cards on it, taken from `parent_id`, was released after a drag.
    // `nearest_cards_id` are candidate pile roots or top cards, nearest first; `cardItem` is the
    // dragged object (never null; it stays where the finger left it until the controller moves it).
    virtual void OnDropCard(std::int32_t id, std::int32_t parent_id,
                            const std::vector<std::int32_t>& nearest_cards_id,
                            CardItem* cardItem) = 0;
    // The stock was pressed while it holds cards.
    virtual void OnClickDeck() = 0;
    // The stock area was pressed while the stock is empty.
    virtual void OnTurnDeck() = 0;
    // Any press on the table; also the first step of most display buttons.
    virtual void OnClickAnywhere() = 0;
    // The auto-complete loop plays face-up card `id` lying on `parent_id` to its better place.
    // Unlike OnClickCard this must not depend on the tap-to-move setting: with the setting off
    // a tap does nothing and the loop would wait for ever. The stage controller overrides it;
    // the fallback only serves controllers that have no separate entry yet.
    virtual void OnAutoMoveCard(std::int32_t id, std::int32_t parent_id) {
        OnClickCard(id, parent_id);
    }
};
