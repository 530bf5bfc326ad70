#pragma once

#include <glm/vec2.hpp>

namespace Platform {

// Rectangles of the UI, in canvas units with the y axis pointing up (0, 0 is the lower-left
// corner of the canvas), as layout values are written.
struct UiRect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Where a rectangle sits in its parent: anchors (fractions of the parent), pivot (a fraction
// of its own size), the pivot's offset from the anchor point and the size beyond the anchors'
// span. The maths of a rect transform, kept apart from the object tree.
struct RectLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    // The rectangle inside `parent`.
    UiRect Resolve(const UiRect& parent) const;

    // Distances of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    // Setting one corner keeps the other corner where it is.
    void SetOffsetMin(glm::vec2 offsetMin);
    void SetOffsetMax(glm::vec2 offsetMax);
    // Fills the parent with the given margins (lower-left and upper-right offsets).
    static RectLayout Stretch(glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});
};

// How a canvas maps screen pixels to canvas units: scale with the screen size relative to a
// reference resolution, matching the width (0), the height (1) or a blend of both in the
// logarithmic sense, so that a screen twice as wide and half as tall keeps the scale at 1
// when the match is 0.5.
struct CanvasScaler {
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit.
    float ScaleFactor(glm::vec2 screenSize) const;
    // The canvas size in units for a screen size in pixels.
    glm::vec2 CanvasSize(glm::vec2 screenSize) const {
        return screenSize / ScaleFactor(screenSize);
    }
};

}  // namespace Platform
