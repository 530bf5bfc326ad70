/*
 * Maps a pointer position to a value and the value to anchors. Pointer input becomes a fraction of
 * the track, passes through SetNormalizedValue and ends in SetValue, which clamps, stores, redraws
 * and then notifies. Reversed directions flip the fraction both when reading the pointer and when
 * drawing, so the value itself never depends on direction.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {

namespace {
bool Horizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::SetValue(float v, bool notify) {
    // std::clamp needs ordered limits, while minValue may be the larger one: a range from 10 to 0
    // is allowed, and 7.5 in it normalizes to 0.25.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Done even for an unchanged value, and before the event, so listeners see the fill and handle
    // in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = Handle<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = Handle<RectTransform>(handle);
    UpdateVisuals();
}

// For 0.3 running right to left, t becomes 0.7: the fill spans 0.7 to 1 and the handle sits at
// 0.7. Across the axis both stretch from 0 to 1.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (Reversed(direction)) t = 1 - t;
    const int axis = Horizontal(direction) ? 0 : 1;
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 lo{0, 0}, hi{1, 1};
        if (Reversed(direction))
            lo[axis] = t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(glm::vec2 pixels) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.Get()) area = h->parentRect();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = area ? area->canvas() : nullptr;
    if (!canvas) return;
    const glm::vec2 local = area->WorldToLocal(canvas->ScreenToCanvas(pixels));
    const UiRect r = area->rect();
    const int axis = Horizontal(direction) ? 0 : 1;
    // An area without length would make the division below meaningless.
    if (r.size[axis] <= 0) return;
    float t = (local[axis] - r.min[axis]) / r.size[axis];
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace Platform::UI
