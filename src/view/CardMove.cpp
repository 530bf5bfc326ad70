/*
 * Carries a card frame by frame to a point given in another object's space, or keeps it under the
 * finger. Move only records the flight; Update then steps it until it is within the snap distance,
 * while Land jumps to the end at once. moveType selects the mode, and the finish callback runs
 * only when the destination still exists.
 */
#include "view/CardMove.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "view/CardItem.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"

using Platform::UI::RectTransform;

namespace {
// Used when the table has no movement manager (a bare test object).
constexpr float kDefaultSmoothTime = 0.05f;
constexpr float kDefaultSnap = 5.0f;
}  // namespace

void CardMove::Move(std::int32_t id, CardItem* selectedCard, CardItem* destinationCard,
                    glm::vec2 offset, std::function<void()> onFinish) {
    // A whole new record: the speed starts at zero, and a flight under way is dropped without
    // running its callback.
    mov = MovingObj{};
    mov.id = id;
    mov.target = selectedCard;
    mov.destination = Platform::Handle<CardItem>(destinationCard);
    mov.offset = offset;
    mov.onFinish = std::move(onFinish);
    moveType = MoveType::Clicked;
}

void CardMove::Land() {
    if (moveType != MoveType::Clicked) return;
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    CardItem* destination = mov.destination.Get();
    RectTransform* destRect = destination ? destination->rect() : nullptr;
    if (rt && destRect)
        rt->SetPosition(Platform::UI::TransformPoint(destRect->LocalToWorld(), mov.offset));
    moveType = MoveType::None;
    // The callback is taken out and the record cleared before it runs, because it may call Move on
    // this same component; clearing afterwards would wipe out the new flight.
    auto onFinish = std::move(mov.onFinish);
    mov = MovingObj{};
    // A flight to something gone stops where it is, as in Update.
    if (destRect && onFinish) onFinish();
}

void CardMove::MoveDragCard(bool move) {
    if (move) {
        mov = MovingObj{};
        moveType = MoveType::Drag;
    } else if (moveType == MoveType::Drag) {
        // Reached from Drag alone, so a flight started in the meantime goes on.
        moveType = MoveType::None;
    }
}

// With smoothTime 0.05 and a frame of 0.01 s, omega is 40, x is 0.4 and decay about 0.67. A card
// at rest 100 units away gets temp 40 and ends the step about 93.8 units away, now with speed
// towards the target.
glm::vec2 CardMove::SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity,
                               float smoothTime, float deltaTime) {
    // The floor keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // An approximation of exp(-x); it stays between 0 and 1 for any frame length, so a long frame
    // cannot make the motion blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec2 change = current - target;
    const glm::vec2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec2 output = target + (change + temp) * decay;
    // Never overshoot: a step that crosses the target stops on it.
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        // The difference is zero here, so no speed is left over.
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

void CardMove::Update() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    if (moveType == MoveType::Drag) {
        auto* view = SolitaireStageViewHelperClass::instance();
        if (view && view->parts().touchPoint) rt->SetPosition(view->parts().touchPoint->position());
        return;
    }
    if (moveType != MoveType::Clicked) return;
    KeepAnimating();
    CardItem* destination = mov.destination.Get();
    RectTransform* destRect = destination ? destination->rect() : nullptr;
    if (!destRect) {
        // What it flew to is gone (the table was cleared): stop where it is.
        moveType = MoveType::None;
        mov = MovingObj{};
        return;
    }
    const SmoothMovementManager* speeds = SmoothMovementManager::instance();
    const float smoothTime = speeds ? speeds->GetSmoothSpeed() : kDefaultSmoothTime;
    const float snap = speeds ? speeds->GetDistanceMove() : kDefaultSnap;
    // Worked out anew on each step, so the flight follows a destination that itself moves.
    const glm::vec2 target = Platform::UI::TransformPoint(destRect->LocalToWorld(), mov.offset);
    const glm::vec2 next = SmoothDamp(rt->position(), target, mov.velocity, smoothTime,
                                      static_cast<float>(engine().time().deltaTime()));
    // With the default snap of 5, a card 5 units away flies on and one 4.9 away lands.
    if (glm::distance(next, target) >= snap) {
        rt->SetPosition(next);
        return;
    }
    rt->SetPosition(target);
    moveType = MoveType::None;
    auto onFinish = std::move(mov.onFinish);
    mov = MovingObj{};
    if (onFinish) onFinish();
}
