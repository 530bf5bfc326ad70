#pragma once

#include <cstdint>

namespace Platform {

// One input event as the UI event system reads it. Positions are screen pixels with the origin
// at the top-left corner. Key codes are the backend's key codes (the SDL backend passes SDL
// keycodes; scripted input uses the same numbers).
struct InputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel };
    Kind kind = Kind::PointerMove;
    float x = 0.0f;
    float y = 0.0f;
    int pointerId = 0;
    int key = 0;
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
    static InputEvent KeyDown(int key) { return {Kind::KeyDown, 0, 0, 0, key}; }
    static InputEvent KeyUp(int key) { return {Kind::KeyUp, 0, 0, 0, key}; }
    static InputEvent Wheel(float x, float y, float notches) {
        return {Kind::Wheel, x, y, 0, 0, notches};
    }
};

}  // namespace Platform
