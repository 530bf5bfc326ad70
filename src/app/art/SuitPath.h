#pragma once

#include <cairo.h>

namespace Art {

// The four suit signs as our own vector outlines, so they look the same on every machine and
// need no font. Suits use the engine's numbering: 0 Diamonds, 1 Hearts, 2 Clubs, 3 Spades.
class SuitPath {
public:
    static constexpr int DIAMONDS = 0;
    static constexpr int HEARTS = 1;
    static constexpr int CLUBS = 2;
    static constexpr int SPADES = 3;

    static bool IsRed(int suit) { return suit == DIAMONDS || suit == HEARTS; }

    // Appends the outline of `suit`, `size` pixels tall and centred on (cx, cy), to the current
    // path; fill it with the nonzero rule. An unknown suit appends nothing.
    static void Append(cairo_t* cr, int suit, double cx, double cy, double size);

    // Width of the sign relative to its height, for layouts that fit a sign into a box.
    static double Aspect(int suit);
};

}  // namespace Art
