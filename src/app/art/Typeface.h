#pragma once

#include <cairo.h>

#include <string>

namespace Art {

// Letters drawn with the DejaVu fonts that fontconfig finds on the machine (the game ships no
// font file). Text is placed by its ink box, not its advance, so an index sits where the card
// layout puts it whatever the glyph's side bearings are.
class Typeface {
public:
    enum class Family { Sans, Serif };

    // Draws `text` filled with the current source so that its ink box is `height` pixels tall
    // (capital height for letters and digits) and centred on (cx, cy). `xScale` below 1 narrows
    // the text, which keeps "10" as wide as a single letter in a corner index.
    static void DrawCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                            double height, Family family, bool bold, double xScale = 1.0);

    // The ink width the same call would draw, for layouts that need it first.
    static double InkWidth(cairo_t* cr, const std::string& text, double height, Family family,
                           bool bold, double xScale = 1.0);
};

}  // namespace Art
