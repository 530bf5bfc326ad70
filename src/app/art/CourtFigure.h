#pragma once

#include "app/art/Canvas.h"
#include "app/art/CourtPalette.h"

namespace Art {

// Our drawn court figures: a Jack, Queen or King shown from the chest up, painted into the top
// half of a court panel; the face painter turns the same drawing by half a turn for the bottom
// half, as double-ended court cards are printed.
class CourtFigure {
public:
    static constexpr int JACK = 11;
    static constexpr int QUEEN = 12;
    static constexpr int KING = 13;

    // Paints the figure of `rank` (11..13) into the box (x, y, w, h), the box's bottom edge being
    // the card's middle line. Other ranks paint nothing.
    static void DrawHalf(const Canvas& canvas, int rank, int suit, double x, double y, double w,
                         double h, const CourtPalette& palette);

    // The head-dress of `rank` alone (crown, diadem or feathered cap), `size` pixels wide and
    // centred on (cx, cy); the emblem sets use it as their court picture.
    static void Headwear(const Canvas& canvas, int rank, double cx, double cy, double size,
                         const CourtPalette& palette);
};

}  // namespace Art
