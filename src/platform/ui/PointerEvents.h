#pragma once

#include <glm/vec2.hpp>

namespace Platform {
class GameObject;
}

namespace Platform::UI {

// What a pointer event tells its handler. Positions are screen pixels (origin top-left); use
// the handler's Canvas to turn them into canvas units.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0, 0};
    glm::vec2 pressPosition{0, 0};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0, 0};
    bool dragging = false;
    // A mouse wheel's turn, in notches (positive away from the user); zero for other events.
    float scroll = 0;
    // Set by a click handler when the click is used, for callers that look.
    bool used = false;
    GameObject* pressTarget = nullptr;
};

// Implement these on a component to receive the events; the event system looks for the
// handler on the object the pointer hit and then on its ancestors, nearest first, so a label
// inside a button sends its presses to the button. Every handler component on that nearest
// object gets the event (the same event data), in the order the components were added.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Sent to the object that got the press, wherever the pointer is lifted.
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // A press and release on the same handler (a drag of that same handler still clicks;
    // a drag taken by another handler, such as a scroll view, does not).
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

// The mouse wheel over the element (its nearest handler up the hierarchy).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

// The mouse pointer (no button held) came over the element or left it.
class IPointerHoverHandler {
public:
    virtual ~IPointerHoverHandler() = default;
    virtual void OnPointerHover(bool over) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

// A control that takes keyboard text while it is selected (the input field).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    // A key code of platform/input/Keys.h.
    virtual void OnKey(int key) = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace Platform::UI
