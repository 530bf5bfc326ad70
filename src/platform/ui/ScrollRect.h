#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

// A scroll view: the content rectangle moves inside the viewport when dragged, keeps gliding
// after a flick (inertia) and never leaves a gap (clamped movement: content smaller than the
// viewport sits at its top and left). Put a RectMask on the viewport so the content is clipped
// to it, for drawing and for presses alike. The content must not be rotated relative to the
// viewport.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    // Raised with the normalized position whenever the content moved.
    Event<glm::vec2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    RectTransform* viewport() const { return viewport_.Get(); }
    void SetContent(RectTransform* content) { content_ = Handle<RectTransform>(content); }
    // Without a viewport the scroll view's own rectangle is the viewport.
    void SetViewport(RectTransform* viewport) { viewport_ = Handle<RectTransform>(viewport); }

    // 0..1 on each axis: x 0 shows the left end, y 0 the bottom end, 1 the other ends. An axis
    // whose content fits reads 0.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    // Canvas units per second, in the viewport's space.
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    // The mouse wheel moves the content by wheelStep canvas units a notch along its axis
    // (vertical when it scrolls both ways).
    void OnScroll(PointerEventData& event) override;
    float wheelStep = 120;
    // Moves the content by `delta` of the viewport's space (y up: a positive y shows what lies
    // further down), kept inside its limits; the keys scroll this way.
    void ScrollBy(glm::vec2 delta);
    // The viewport's size in its own space; zero without one.
    glm::vec2 viewSize() const;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // The content's bounds in the viewport's space.
    UiRect ContentBounds() const;
    // Moves the content by `delta` of the viewport's space.
    void MoveContent(glm::vec2 delta);
    // The move that brings the content back inside the limits.
    glm::vec2 ClampDelta() const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    glm::vec2 velocity_{0, 0};
    glm::vec2 lastBoundsMin_{0, 0};
    bool haveLast_ = false;
    bool dragging_ = false;
};

}  // namespace Platform::UI
