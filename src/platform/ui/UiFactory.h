#pragma once

#include <string>

#include "platform/ui/RectTransform.h"

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// A new active child object of `parent` with a RectTransform (centred, 100 x 100 units).
RectTransform& CreateRect(GameObject& parent, std::string name);

// The same, placed by anchors and margins: anchors `anchorMin`..`anchorMax` of the parent,
// corners offset by `offsetMin` (lower left) and `offsetMax` (upper right).
RectTransform& CreateRect(GameObject& parent, std::string name, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax);

}  // namespace Platform::UI
