#pragma once

namespace Platform::Keys {

// The key codes of InputEvent, the same numbers SDL uses, so the game can name keys without
// calling SDL. The back key of a phone arrives as Escape.
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Back = Escape;
constexpr int Space = 32;
constexpr int Delete = 127;
constexpr int Right = 0x4000004F;
constexpr int Left = 0x40000050;
constexpr int Down = 0x40000051;
constexpr int Up = 0x40000052;
constexpr int Home = 0x4000004A;
constexpr int End = 0x4000004D;
constexpr int KeypadEnter = 0x40000058;
// Letters are their lower-case ASCII codes.
constexpr int Letter(char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

}  // namespace Platform::Keys
