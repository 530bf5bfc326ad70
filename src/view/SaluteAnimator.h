#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace Platform::UI {
class ParticleBurst;
}

// The burst of suit signs a card throws when it lands on a foundation, with the card-found
// sound. Shared by every card of the table; set in the scene.
class SaluteAnimator : public Platform::Component {
public:
    Platform::UI::ParticleBurst* suitParticle = nullptr;
    // Sprite names of the four suit signs, by suit (0 Diamonds .. 3 Spades).
    std::array<std::string, 4> suitTextures;

    // Only while the settings' effects are on: plays the card-found sound and throws the signs
    // of `suit`. A suit out of range throws the burst without a sign.
    void Show(int suit);
};
