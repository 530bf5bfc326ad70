#pragma once

#include <cstdint>

namespace Platform {

// One input event as the UI event system reads it. Positions are screen pixels with the origin
// at the top-left corner. Key codes are the backend's key codes (the SDL backend passes SDL
// keycodes; scripted input uses the same numbers). A key event carries the modifier keys held
// with it (Keys::Ctrl, Keys::Shift, Keys::Alt).
struct InputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel };
    Kind kind = Kind::PointerMove;
    float x = 0.0f;
    float y = 0.0f;
    int pointerId = 0;
    int key = 0;
    int mods = 0;
    // Set by InputQueue::Claim: a reader that acted on this event took it for itself, and the
    // readers after it (the back key) leave it alone.
    bool claimed = false;
    // A mouse wheel's turn at the pointer (x, y): notches, positive away from the user.
    float wheel = 0.0f;

    static InputEvent PointerDown(float x, float y, int pointer = 0) {
        return {Kind::PointerDown, x, y, pointer, 0};
    }
    static InputEvent PointerMove(float x, float y, int pointer = 0) {
        return {Kind::PointerMove, x, y, pointer, 0};
    }
    static InputEvent PointerUp(float x, float y, int pointer = 0) {
        return {Kind::PointerUp, x, y, pointer, 0};
    }
    static InputEvent KeyDown(int key, int mods = 0) {
        return {Kind::KeyDown, 0, 0, 0, key, mods};
    }
    static InputEvent KeyUp(int key, int mods = 0) { return {Kind::KeyUp, 0, 0, 0, key, mods}; }
    static InputEvent Wheel(float x, float y, float notches) {
        InputEvent e{Kind::Wheel, x, y};
        e.wheel = notches;
        return e;
    }
};

}  // namespace Platform
