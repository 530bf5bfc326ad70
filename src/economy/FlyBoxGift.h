#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Body2D.h"

namespace Economy {

// The flying gift box: a free body that, when shown, gets one push in a random direction and
// bounces about inside its bounds (the table); it hides itself after 20 s. A tap opens the
// "Special Gift" reward: cash (cash mode, one time in two) or gold.
class FlyBoxGift : public Platform::Component {
public:
    static constexpr double kLifeSeconds = 20;
    static constexpr const char* kHideCall = "FlyBoxGift.Hide";
    // The push is (position + a random unit direction) x _speed, in world units; the body moves
    // in canvas units, kUnitsPerWorld of them to a world unit.
    float _speed = 0.5f;
    static constexpr float kUnitsPerWorld = 1000;

    Platform::Handle<Platform::Body2D> body;

    // Makes `o` a gift box: a body with no weight that bounces off its bounds without losing
    // speed, and the box driving it. The caller sets the bounds and wires the tap to OnClick.
    static FlyBoxGift& AddTo(Platform::GameObject& o);

    // The box is tapped.
    void OnClick();
    // Freezes its motion.
    void Stop();
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Economy
