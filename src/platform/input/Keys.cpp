/*
 * Turns a key name into its code by trying three forms in turn: a single letter or digit, F1 to
 * F12, then a table matched with exact case.
 */
#include "platform/input/Keys.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Platform::Keys {

std::optional<int> FromName(std::string_view name) {
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) return Letter(static_cast<char>(c));
        if (std::isdigit(c)) return static_cast<int>(c);
    }
    // "F12" gives n = 1, then 1 * 10 + 2 = 12, so F1 + 11. "F0" and "F13" fail the range check.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return F1 + n - 1;
        return std::nullopt;
    }
    static constexpr std::array<std::pair<std::string_view, int>, 17> kNamed{{
        {"Backspace", Backspace},
        {"Tab", Tab},
        {"Return", Return},
        {"Escape", Escape},
        {"AC Back", Back},
        {"Space", Space},
        {"Delete", Delete},
        {"Right", Right},
        {"Left", Left},
        {"Down", Down},
        {"Up", Up},
        {"Home", Home},
        {"End", End},
        {"PageUp", PageUp},
        {"PageDown", PageDown},
        {"Keypad Enter", KeypadEnter},
        {"Enter", Return},
    }};
    // "Enter" and "Return" give the same code, as do "AC Back" and "Escape".
    for (const auto& [known, code] : kNamed)
        if (known == name) return code;
    return std::nullopt;
}

}  // namespace Platform::Keys
