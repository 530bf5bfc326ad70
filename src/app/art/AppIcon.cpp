#include "app/art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "app/art/Canvas.h"
#include "app/art/SuitPath.h"

namespace Art {

namespace {

constexpr Colour FELT_TOP = Colour::Hex(0x2f8a55);
constexpr Colour FELT_BOTTOM = Colour::Hex(0x1c5a37);
constexpr Colour CARD = Colour::Hex(0xfbf8f0);
constexpr Colour INK = Colour::Hex(0x1b1b1f);
constexpr Colour RED = Colour::Hex(0xc8252c);

// One card of the fan, centred on (cx, cy) and turned by `degrees`, with its suit sign large in
// the middle and, from 32 pixels up, a small one in the top-left corner.
void PaintCard(const Canvas& canvas, double cx, double cy, double w, double degrees, int suit,
               bool corner) {
    cairo_t* cr = canvas.Cr();
    const double h = w * 1.4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180.0);
    // A soft shadow keeps the front card apart from the one behind it.
    canvas.RoundedRect(-w / 2 + w * 0.03, -h / 2 + w * 0.05, w, h, w * 0.1);
    canvas.Fill(Colour{0, 0, 0, 0.28});
    canvas.RoundedRect(-w / 2, -h / 2, w, h, w * 0.1);
    canvas.FillPreserve(CARD);
    canvas.Stroke(Colour::Hex(0x9a968c), std::max(1.0, w * 0.02));
    const Colour ink = SuitPath::IsRed(suit) ? RED : INK;
    SuitPath::Append(cr, suit, 0, w * 0.05, w * 0.62);
    canvas.Fill(ink);
    if (corner) {
        SuitPath::Append(cr, suit, -w * 0.3, -h * 0.34, w * 0.2);
        canvas.Fill(ink);
    }
    cairo_restore(cr);
}

}  // namespace

Image AppIcon(int size) {
    size = std::clamp(size, 16, 1024);
    Canvas canvas(size, size);
    const double s = size;
    const double inset = s * 0.04;
    canvas.RoundedRect(inset, inset, s - 2 * inset, s - 2 * inset, s * 0.18);
    canvas.SetVerticalGradient(inset, s - inset, FELT_TOP, FELT_BOTTOM);
    cairo_fill(canvas.Cr());
    const bool corner = size >= 32;
    const double w = s * 0.46;
    PaintCard(canvas, s * 0.40, s * 0.52, w, -14, SuitPath::HEARTS, corner);
    PaintCard(canvas, s * 0.60, s * 0.50, w, 10, SuitPath::SPADES, corner);
    return canvas.ToImage();
}

}  // namespace Art
