/*
 * Moves a UI element as a simple body: a fixed step turns gravity and force into velocity,
 * velocity into a new position, and reflects it at the bounds.
 */
#include "platform/physics/Body2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Body2D::AddImpulse(glm::vec2 impulse) {
    // The lower limit keeps a zero mass from dividing by zero.
    velocity += impulse / std::max(mass, 1e-6f);
    KeepAnimating();
}

void Body2D::FixedUpdate() {
    Step(static_cast<float>(engine().time().fixedDeltaTime()));
}

void Body2D::Step(float dt) {
    auto* rt = gameObject().GetComponent<UI::RectTransform>();
    if (!simulated || !rt || dt <= 0) return;
    velocity += (gravity + force_ / std::max(mass, 1e-6f)) * dt;
    force_ = {0, 0};
    // Drag can stop the body but not reverse it: drag 100 with dt 0.02 gives 1 - 2 = -1, raised to
    // 0.
    if (drag > 0) velocity *= std::max(0.0f, 1.0f - drag * dt);
    glm::vec2 p = rt->anchoredPosition() + velocity * dt;
    if (bounds) {
        const glm::vec2 lo = bounds->min, hi = bounds->max();
        for (int axis = 0; axis < 2; ++axis) {
            // The velocity test leaves a body already heading back inside alone. With bounciness
            // 0.5, a velocity of -200 becomes 100.
            if (p[axis] < lo[axis] && velocity[axis] < 0) {
                p[axis] = lo[axis];
                velocity[axis] = -velocity[axis] * bounciness;
                ++bounces_;
            } else if (p[axis] > hi[axis] && velocity[axis] > 0) {
                p[axis] = hi[axis];
                velocity[axis] = -velocity[axis] * bounciness;
                ++bounces_;
            }
        }
    }
    // A body at rest (say on the floor of its bounds) stays put and lets the loop sleep.
    if (p != rt->anchoredPosition()) KeepAnimating();
    rt->SetAnchoredPosition(p);
}

}  // namespace Platform
