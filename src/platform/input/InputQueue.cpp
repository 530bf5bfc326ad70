/*
 * Turns the events pushed since the last frame into this frame's events, updates the stored
 * pointer state from them in order, and lets a reader take a key event for itself.
 */
#include "platform/input/InputQueue.h"

namespace Platform {

void InputQueue::BeginFrame() {
    frame_.clear();
    // frame_ is emptied first, so the swap leaves pending_ empty and no old event returns.
    frame_.swap(pending_);
    for (const InputEvent& e : frame_) {
        if (e.pointerId != 0) continue;  // the primary pointer only; multi-touch is off
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                pointerDown_ = true;
                break;
            case InputEvent::Kind::PointerUp:
                pointerDown_ = false;
                break;
            default:
                break;
        }
        if (e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
            e.kind == InputEvent::Kind::PointerUp) {
            pointerX_ = e.x;
            pointerY_ = e.y;
        }
    }
}

bool InputQueue::Claim(InputEvent::Kind kind, int key) {
    for (InputEvent& e : frame_) {
        if (e.kind == kind && e.key == key && !e.claimed) {
            e.claimed = true;
            return true;
        }
    }
    return false;
}

}  // namespace Platform
