#pragma once

#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

// A value between minValue and maxValue chosen by pressing or dragging along the control. The
// fill rectangle grows from the start edge to the value and the handle sits at it (both by
// their anchors, inside their parents). The pointer is read against the handle's parent when
// there is a handle, else against the slider's own rectangle.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); onValueChanged when it changed and
    // `notify` is set.
    void SetValue(float value, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void Start() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 pixels);

    float value_ = 0;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
};

}  // namespace Platform::UI
