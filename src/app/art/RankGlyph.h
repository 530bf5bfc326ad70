#pragma once

#include <cairo.h>

namespace Art {

// Card ranks as drawn pictures rather than font text: rounded stroke numerals of our own, used
// by the face sets that show their indices as images. Ranks 1 (Ace) .. 13 (King).
class RankGlyph {
public:
    // Strokes the numeral of `rank`, `height` pixels tall and centred on (cx, cy), with the
    // current source. The stroke weight is part of the glyph design (a fraction of the height).
    // An unknown rank draws nothing.
    static void Draw(cairo_t* cr, int rank, double cx, double cy, double height,
                     double weight = 0.15);

    // Width of the numeral relative to its height ("10" is wider than the rest).
    static double Aspect(int rank);
};

}  // namespace Art
