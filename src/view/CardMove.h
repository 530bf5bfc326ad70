#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class CardItem;

// A card's flight to a place on another object, and its following of the finger during a drag.
class CardMove : public Platform::Component {
public:
    enum class MoveType { None = 0, Clicked = 1, Drag = 2, Cant = 3 };

    struct MovingObj {
        std::int32_t id = -1;
        CardItem* target = nullptr;
        // The object flown to; a handle, since it may be destroyed while the card flies.
        Platform::Handle<CardItem> destination;
        glm::vec2 velocity{0, 0};
        // The place, in the destination's own space.
        glm::vec2 offset{0, 0};
        std::function<void()> onFinish;
    };

    MovingObj mov;
    MoveType moveType = MoveType::None;

    // Replaces any flight by a new one from rest towards `destinationCard` + `offset`;
    // `onFinish` runs on landing.
    void Move(std::int32_t id, CardItem* selectedCard, CardItem* destinationCard, glm::vec2 offset,
              std::function<void()> onFinish);
    // Ends a flight at once: the card is put where it was flying and the landing runs. Nothing
    // when the card does not fly.
    void Land();
    // Finger following on (Drag) or off (None).
    void MoveDragCard(bool move);
    bool isFlying() const { return moveType == MoveType::Clicked; }

    // The standard critically damped step towards `target`; `velocity` carries over between
    // steps. With no speed limit.
    static glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity,
                                float smoothTime, float deltaTime);

protected:
    void Update() override;
};
