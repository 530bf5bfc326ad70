#pragma once

#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectLayout.h"

namespace Platform::UI {

class Canvas;

// Where a UI object sits: a rectangle laid out in its parent rectangle (anchors, pivot,
// anchored position, size delta; see RectLayout), turned by a local rotation and scaled by a
// local scale around its pivot. Units are canvas units with the y axis up; "world" means the
// canvas's own space, (0, 0) at its lower-left corner. The parent is the nearest ancestor
// object that has a RectTransform; a canvas sits at the top of its tree.
//
// Fields may be changed directly at any time: everything here is computed on demand, and the
// frame's drawing notices what changed by itself.
class RectTransform : public Component {
public:
    RectLayout layout;
    glm::vec2 localScale{1, 1};
    // Degrees, counter-clockwise (the y axis points up).
    float localRotation = 0;

    // Shorthands for the layout's fields.
    glm::vec2 anchoredPosition() const { return layout.anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 p) { layout.anchoredPosition = p; }
    glm::vec2 sizeDelta() const { return layout.sizeDelta; }
    void SetSizeDelta(glm::vec2 s) { layout.sizeDelta = s; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        layout.anchorMin = min, layout.anchorMax = max;
    }
    void SetPivot(glm::vec2 pivot) { layout.pivot = pivot; }
    // Anchors at the parent's corners with the given margins (lower-left and upper-right
    // offsets): the usual "fill the parent" layout.
    void Stretch(glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});

    // The nearest ancestor's RectTransform, or nullptr at the top.
    RectTransform* parentRect() const;
    // The canvas this object is drawn on (on its own object or the nearest ancestor), or nullptr.
    Canvas* canvas() const;

    // Its rectangle in its own space: the pivot at (0, 0).
    UiRect rect() const;
    glm::vec2 size() const { return rect().size; }
    // From its own space to its parent's space (the parent's pivot at (0, 0)).
    glm::mat3 LocalToParent() const;
    // From its own space to the canvas's space.
    glm::mat3 LocalToWorld() const;
    glm::vec2 WorldToLocal(glm::vec2 world) const;

    // The pivot in canvas space.
    glm::vec2 position() const;
    // Moves the object so its pivot lands on `world`, by changing the anchored position.
    void SetPosition(glm::vec2 world);
    // Corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> WorldCorners() const;
    bool ContainsWorldPoint(glm::vec2 world) const;

    // Moves the object under `parent` (nullptr: to the roots). With `keepWorldPosition` its
    // pivot stays where it is on screen (its rotation and scale are not compensated).
    void SetParent(RectTransform* parent, bool keepWorldPosition = true);

    // The rectangle of the parent in the parent's space; a canvas sits in an empty one.
    UiRect ParentRect() const;

    // Layout helper for building trees by code: the matrix from a rectangle placed in
    // `parentRect` (parent space) to the parent.
    glm::mat3 LocalToParentIn(const UiRect& parentRect) const;
};

// 2D affine helpers on 3x3 matrices (column vectors, as glm).
glm::vec2 TransformPoint(const glm::mat3& m, glm::vec2 p);
glm::mat3 Translation(glm::vec2 t);
glm::mat3 RotationScale(float degrees, glm::vec2 scale);

}  // namespace Platform::UI
