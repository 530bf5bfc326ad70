/*
 * Creates UI objects by making a child object through the parent's engine and adding a
 * RectTransform to it; the longer overload builds on the shorter one, then sets the anchors and
 * after them the offsets.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Platform::UI {

RectTransform& CreateRect(GameObject& parent, std::string name) {
    GameObject& object = parent.engine().CreateObject(std::move(name), &parent);
    return object.AddComponent<RectTransform>();
}

RectTransform& CreateRect(GameObject& parent, std::string name, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    RectTransform& rt = CreateRect(parent, std::move(name));
    rt.SetAnchors(anchorMin, anchorMax);
    rt.layout.SetOffsetMin(offsetMin);
    rt.layout.SetOffsetMax(offsetMax);
    return rt;
}

}  // namespace Platform::UI
