#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace Platform {
class GameObject;
namespace UI {
class RectTransform;
}
}  // namespace Platform

// One layout's bottom panel: slides between its open and closed places and swaps the main
// buttons for the solution-replay controls. Main thread only.
class HideBottomPanelAnim : public Platform::Component {
public:
    static constexpr double kSlideSeconds = 0.25;

    Platform::UI::RectTransform* targetPanel = nullptr;
    // Anchored positions of targetPanel when shown and when tucked away.
    glm::vec2 openedAnchor{0, 0};
    glm::vec2 closedAnchor{0, 0};
    Platform::GameObject* mainButtonsContainer = nullptr;
    Platform::GameObject* solutionButtonsContainer = nullptr;
    // Set while the panel's object is active, so the change of state slides instead of jumping.
    bool anim = false;
    bool is_open = true;

    // Records the wanted state and moves the panel there (slid when its object is active).
    void ShowPanel(bool open);
    // With `active` the replay controls replace the main buttons; without, the reverse.
    void ShowSolutionControlls(bool active);
};
