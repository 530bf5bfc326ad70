/*
 * Places UI rectangles in a tree and converts points between their spaces. A rectangle's size
 * comes from resolving its layout against the parent's rectangle, which recurses up to the topmost
 * one; matrices then combine pivot position, rotation and scale along the same chain. Nothing is
 * cached, so each query walks the ancestors again and sees the current field values.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {

glm::vec2 TransformPoint(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 RotationScale(float degrees, glm::vec2 scale) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    glm::mat3 m(1.0f);
    // The columns are the scaled and turned x and y axes, so a point is scaled first and rotated
    // second.
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

void RectTransform::Stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    const glm::vec2 pivot = layout.pivot;
    layout = RectLayout::Stretch(offsetMin, offsetMax);
    // The stretched layout comes with the default pivot, and anchoredPosition depends on the
    // pivot, so the offsets are applied again after restoring it. Margins 10 and -30 give x = -10
    // for pivot 0.5 but 10 for pivot 0.
    layout.pivot = pivot;
    layout.SetOffsetMin(offsetMin);
    layout.SetOffsetMax(offsetMax);
}

RectTransform* RectTransform::parentRect() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* p = &gameObject(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

UiRect RectTransform::ParentRect() const {
    if (const RectTransform* parent = parentRect()) return parent->rect();
    return {};
}

UiRect RectTransform::rect() const {
    const UiRect inParent = layout.Resolve(ParentRect());
    // Only the size is kept from the parent's space: width 100 with pivot 0.25 spans -25 to 75.
    return {-inParent.size * layout.pivot, inParent.size};
}

glm::mat3 RectTransform::LocalToParentIn(const UiRect& parentRect) const {
    const UiRect r = layout.Resolve(parentRect);
    const glm::vec2 pivotAt = r.min + r.size * layout.pivot;
    return Translation(pivotAt) * RotationScale(localRotation, localScale);
}

glm::mat3 RectTransform::LocalToParent() const {
    return LocalToParentIn(ParentRect());
}

glm::mat3 RectTransform::LocalToWorld() const {
    glm::mat3 m = LocalToParent();
    for (const RectTransform* p = parentRect(); p; p = p->parentRect())
        m = p->LocalToParent() * m;
    // Each ancestor multiplies on the left, so the innermost transform reaches a point first.
    return m;
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const {
    // The inverse exists only while no scale on the chain is zero.
    return TransformPoint(glm::inverse(LocalToWorld()), world);
}

glm::vec2 RectTransform::position() const {
    return TransformPoint(LocalToWorld(), {0, 0});
}

void RectTransform::SetPosition(glm::vec2 world) {
    const RectTransform* parent = parentRect();
    const glm::vec2 inParent =
        parent ? TransformPoint(glm::inverse(parent->LocalToWorld()), world) : world;
    const glm::vec2 now = TransformPoint(LocalToParent(), {0, 0});
    // anchoredPosition shifts the pivot one for one in the parent's space, so adding the
    // difference lands it on the target whatever the anchors are.
    layout.anchoredPosition += inParent - now;
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    const glm::mat3 m = LocalToWorld();
    const UiRect r = rect();
    return {TransformPoint(m, r.min), TransformPoint(m, {r.min.x, r.max().y}),
            TransformPoint(m, r.max()), TransformPoint(m, {r.max().x, r.min.y})};
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    return rect().Contains(WorldToLocal(world));
}

void RectTransform::SetParent(RectTransform* parent, bool keepWorldPosition) {
    // Read before the reparenting, since afterwards the same layout resolves against the new
    // parent.
    const glm::vec2 world = position();
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr);
    if (keepWorldPosition) SetPosition(world);
}

}  // namespace Platform::UI
