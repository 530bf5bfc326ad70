/*
 * Turns anchors, pivot, offset and size delta into a rectangle, and screen sizes into a canvas
 * scale. It is pure arithmetic on the values passed in and the struct's own fields.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace Platform {

UiRect RectLayout::Resolve(const UiRect& parent) const {
    const glm::vec2 anchorLow = parent.min + parent.size * anchorMin;
    const glm::vec2 anchorSpan = parent.size * (anchorMax - anchorMin);
    // For a 400-wide parent at 0, anchors 0 to 1, pivot 0.5 and sizeDelta -20, the width is 380,
    // the pivot lands at 200 and the left edge at 10.
    const glm::vec2 size = anchorSpan + sizeDelta;
    const glm::vec2 pivotAt = anchorLow + anchorSpan * pivot + anchoredPosition;
    return {pivotAt - size * pivot, size};
}

void RectLayout::SetOffsetMin(glm::vec2 offsetMin) {
    // Read before sizeDelta changes, because the opposite corner is computed from it.
    const glm::vec2 offsetMax = OffsetMax();
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectLayout::SetOffsetMax(glm::vec2 offsetMax) {
    const glm::vec2 offsetMin = OffsetMin();
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

RectLayout RectLayout::Stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.sizeDelta = {0, 0};
    layout.anchoredPosition = {0, 0};
    layout.SetOffsetMin(offsetMin);
    layout.SetOffsetMax(offsetMax);
    return layout;
}

float CanvasScaler::ScaleFactor(glm::vec2 screenSize) const {
    // Logarithms and ratios need positive sizes; a scale of 1 also keeps CanvasSize from dividing
    // by zero.
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending exponents gives a geometric mean: ratios 2 and 1 at match 0.5 give about 1.41, not
    // 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace Platform
