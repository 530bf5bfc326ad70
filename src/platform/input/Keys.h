#pragma once

#include <optional>
#include <string_view>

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
constexpr int PageUp = 0x4000004B;
constexpr int PageDown = 0x4000004E;
// F1..F12 are consecutive.
constexpr int F1 = 0x4000003A;
constexpr int F12 = 0x40000045;
// Modifier bits of InputEvent::mods (ours, not SDL's: either Ctrl key sets Ctrl).
constexpr int Ctrl = 1;
constexpr int Shift = 2;
constexpr int Alt = 4;
// Letters are their lower-case ASCII codes.
constexpr int Letter(char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The code of a key by the name SDL gives it ("Left", "Return", "Space", "Escape", "F1", "N",
// "7"; letters in either case), or nullopt for a name this table does not know. Written out
// here rather than asked of SDL so that scripts name keys the same way without a window.
std::optional<int> FromName(std::string_view name);

}  // namespace Platform::Keys
