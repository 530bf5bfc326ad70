#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "view/dance/DancerData.h"

namespace Dance {
class DanceManager;
}
namespace Platform::UI {
class RectTransform;
}
namespace Shell {
class AnimationSettings;
}

// The win celebration's entry: picks the next programme of the rotation and starts the card
// dance from the four foundations. One per table.
class DanceIniter : public Platform::Component {
public:
    // The number of programmes in the rotation.
    static constexpr int kProgrammes = 31;

    // Set in the scene.
    Dance::DanceManager* manager = nullptr;
    // The track shapes; empty takes the game's animation settings.
    const Shell::AnimationSettings* shapes = nullptr;

    Dance::DancerData dancerData;

    // Starts a dance from the four foundation rectangles (diamonds, hearts, clubs, spades);
    // `callback` runs when it ends. A programme that does not pass its Init shows nothing and
    // never calls back: whoever started it ends the celebration by other means.
    void Show(Platform::UI::RectTransform* diamondRT, Platform::UI::RectTransform* heartRT,
              Platform::UI::RectTransform* clubRT, Platform::UI::RectTransform* spadeRT,
              std::function<void()> callback);
    // Ends a running dance early by scattering its cards; nothing when none runs.
    void Hide();
    // The programme the settings' counter names, and the counter moved on (back to 0 at the
    // settings' total).
    Dance::DancerData GetNextDanceTrack();
    // Programme `counter` of the table built on `shapes`: no tracks for a counter outside it,
    // and an empty track for a shape `shapes` lacks (or for no shapes at all).
    static Dance::DancerData Programme(int counter, const Shell::AnimationSettings* shapes);
};
