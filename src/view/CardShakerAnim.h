#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

class CardItem;

// Wobbles a card sideways for a moment (a refused move, a hint).
class CardShakerAnim : public Platform::Component {
public:
    glm::vec2 originOffset{0, 0};
    CardItem* card = nullptr;
    bool shake = false;
    float time = 0.15f;
    float speed = 50;
    float amount = 20;
    float timer = 0;

    // Starts the wobble; a repeated shake keeps the first one's origin and end.
    void Shake();

protected:
    void Update() override;
};
