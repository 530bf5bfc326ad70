#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/RectLayout.h"

namespace Platform {

// The one physical body the game needs: something thrown across the screen that falls and
// bounces off the screen's edges (a card of the win dance). It moves its object's
// RectTransform (the anchored position, in the parent's units) on the engine's fixed steps:
// gravity and forces change the velocity, the velocity moves the body, and a body leaving its
// bounds is put back on the edge with its velocity reflected and scaled by bounciness.
class Body2D : public Component {
public:
    glm::vec2 velocity{0, 0};
    glm::vec2 gravity{0, -2000};
    float mass = 1;
    // Fraction of the speed lost per second to the air (0: none).
    float drag = 0;
    // Where the anchored position may go; no limit when unset.
    std::optional<UiRect> bounds;
    float bounciness = 0.6f;
    bool simulated = true;

    // A sudden push: velocity += impulse / mass.
    void AddImpulse(glm::vec2 impulse);
    // A push spread over the next fixed step: velocity += force / mass * fixedDeltaTime.
    void AddForce(glm::vec2 force) { force_ += force; }
    // Number of times it bounced off its bounds.
    int bounceCount() const { return bounces_; }

    // One step of `dt` seconds (the fixed update calls it).
    void Step(float dt);

protected:
    void FixedUpdate() override;

private:
    glm::vec2 force_{0, 0};
    int bounces_ = 0;
};

}  // namespace Platform
