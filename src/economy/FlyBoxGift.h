#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Body2D.h"
#include "platform/ui/PointerEvents.h"

namespace Economy {

// The flying gift box: a free body that, when shown, glides at an even, unhurried pace in a
// random direction not far from level and bounces about inside its bounds (the free part of
// the table); it hides itself after 20 s. A press on it holds it still, so that the release
// lands on it wherever the finger went down; a tap opens the "Special Gift" reward: cash (cash
// mode, one time in two) or gold. Held, it glides on again after kHoldSeconds.
class FlyBoxGift : public Platform::Component, public Platform::UI::IPointerDownHandler {
public:
    static constexpr double kLifeSeconds = 20;
    static constexpr const char* kHideCall = "FlyBoxGift.Hide";
    static constexpr const char* kGlideCall = "FlyBoxGift.Glide";
    // Canvas units per second: about a box's width each second, easy to follow and to tap.
    float _speed = 150;
    // Its heading is at most this far from level, so it crosses the table rather than
    // bouncing between the bands.
    static constexpr float kMaxClimbDegrees = 30;
    static constexpr double kHoldSeconds = 0.8;

    Platform::Handle<Platform::Body2D> body;

    // Makes `o` a gift box: a body with no weight that bounces off its bounds without losing
    // speed, and the box driving it. The caller sets the bounds and wires the tap to OnClick.
    static FlyBoxGift& AddTo(Platform::GameObject& o);

    // The box is tapped.
    void OnClick();
    // Freezes its motion.
    void Stop();
    // Sets it gliding in a new direction.
    void Glide();
    void Hide();
    void OnPointerDown(Platform::UI::PointerEventData&) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Economy
