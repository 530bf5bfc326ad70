#pragma once

#include "platform/core/Component.h"

namespace Platform::UI {

// Settings for a whole subtree: its opacity (multiplied with the groups above), whether its
// controls take input, and whether its graphics catch the pointer at all. A window that fades
// out turns blocksRaycasts off so that presses reach what lies beneath.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the subtree to this object's rectangle (its screen bounding box): drawing and pointer
// hits alike. Scroll views put one on their viewport.
class RectMask : public Component {};

}  // namespace Platform::UI
