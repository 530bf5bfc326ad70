/*
 * Paints card backs as images. Draw lays down a white card with a grey edge, clips to a rounded
 * inner rectangle, fills it with the style's base colour, runs the one pattern that belongs to the
 * index, adds a sheen and finally outlines the rectangle. DrawSpecial follows the same frame steps
 * with its own two palettes and a glowing sunburst. The patterns freely draw past their rectangle
 * and rely on the caller's clip to trim them. The order of the style table is tied to the switch
 * in Draw, so the two must change together.
 */
#include "app/art/CardBackPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/art/Canvas.h"
#include "app/art/CardFacePainter.h"
#include "app/art/CourtFigure.h"
#include "app/art/SuitPath.h"

namespace Art {
namespace {

// One back's palette: `base` is the ground, `light` the raised parts of the pattern, and `line`
// the strokes and most of the central emblems.
struct BackStyle {
    const char* name;
    Colour base;
    Colour light;
    Colour line;
};

// A new player's back is number 6, so the classic blue lattice sits there.
constexpr std::array<BackStyle, 7> STYLES{{
    {"Ruby", Colour::Hex(0xA3142B), Colour::Hex(0xD8324A), Colour::Hex(0xF4C56A)},
    {"Emerald", Colour::Hex(0x0D6B46), Colour::Hex(0x1FA36C), Colour::Hex(0xE9D27C)},
    {"Royal", Colour::Hex(0x4A1F7A), Colour::Hex(0x7B46B8), Colour::Hex(0xF2C94C)},
    {"Ocean", Colour::Hex(0x0B5C7A), Colour::Hex(0x1E97B8), Colour::Hex(0xBFF0FF)},
    {"Deco", Colour::Hex(0x14161C), Colour::Hex(0x2C303A), Colour::Hex(0xD9B45A)},
    {"Sunset", Colour::Hex(0xE0552B), Colour::Hex(0xF7A23B), Colour::Hex(0xFFF1D6)},
    {"Classic", Colour::Hex(0x173F8C), Colour::Hex(0x2D64C2), Colour::Hex(0xDCE8FF)},
}};

const BackStyle& StyleOf(int index) {
    const int n = static_cast<int>(STYLES.size());
    // The second modulo brings negative indexes into range: with seven styles, -1 becomes (-1 + 7)
    // % 7 = 6 and 8 becomes 1.
    return STYLES[((index % n) + n) % n];
}

// Each pattern fills the inner rectangle (x, y, w, h); the clip is already set.
void Harlequin(const Canvas& c, const BackStyle& s, double x, double y, double w, double h) {
    cairo_t* cr = c.Cr();
    const double cell = w / 5.0;
    int row = 0;
    // Rows are half a cell apart and odd rows shift by half a cell, so the diamonds, one cell wide
    // and high, meet edge to edge. Starting a cell early and ending a cell late leaves no gaps
    // along the border.
    for (double cy = y - cell; cy < y + h + cell; cy += cell / 2, ++row) {
        const double off = (row % 2) * cell / 2;
        for (double cx = x - cell + off; cx < x + w + cell; cx += cell) {
            cairo_move_to(cr, cx, cy - cell / 2);
            cairo_line_to(cr, cx + cell / 2, cy);
            cairo_line_to(cr, cx, cy + cell / 2);
            cairo_line_to(cr, cx - cell / 2, cy);
            cairo_close_path(cr);
            // Colours change every two rows: rows 0 and 1 are light, 2 and 3 use the slightly
            // raised base, then the cycle repeats.
            c.FillPreserve(row % 4 < 2 ? s.light : s.base.Lighter(0.08));
            c.Stroke(s.line.WithAlpha(0.7), std::max(0.5, w / 160));
        }
    }
}

void Sunburst(const Canvas& c, const BackStyle& s, double x, double y, double w, double h) {
    cairo_t* cr = c.Cr();
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    // The whole diagonal is twice the distance from centre to corner, so the straight outer ends
    // of the wedges stay outside the rectangle.
    const double r = std::hypot(w, h);
    const int rays = 24;
    // Stepping by two fills every other slice: with 24 slices of 15 degrees, wedges cover 0 to 15,
    // 30 to 45 and so on, twelve in all. They collect in one path and are filled together after
    // the loop.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * M_PI / rays;
        const double a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
    }
    c.Fill(s.light.WithAlpha(0.55));
    const double mr = w * 0.26;
    c.Circle(cx, cy, mr);
    // The gradient's centre sits above the medallion's, which makes it look lit from above.
    c.SetRadialGradient(cx, cy - mr * 0.3, mr * 1.2, s.light.Lighter(0.2), s.base);
    // The gradient is already the source, so cairo is called directly; Canvas::FillPreserve would
    // replace it with a flat colour.
    cairo_fill_preserve(cr);
    c.Stroke(s.line, std::max(1.0, w / 50));
    c.Circle(cx, cy, mr * 0.82);
    c.Stroke(s.line.WithAlpha(0.6), std::max(0.5, w / 120));
    cairo_new_path(cr);
    SuitPath::Append(cr, SuitPath::SPADES, cx, cy, mr * 1.0);
    c.Fill(s.line);
}

void Stars(const Canvas& c, const BackStyle& s, double x, double y, double w, double h) {
    cairo_t* cr = c.Cr();
    const double cell = w / 6.0;
    int row = 0;
    // Rows lie three quarters of a cell apart, with odd rows shifted by half a cell so the
    // sparkles are staggered.
    for (double cy = y; cy < y + h + cell; cy += cell * 0.75, ++row) {
        for (double cx = x + (row % 2) * cell / 2; cx < x + w + cell; cx += cell) {
            // A four-pointed sparkle.
            const double r = cell * 0.18;
            cairo_move_to(cr, cx, cy - r);
            // Both control points lie on the centre, which pulls each side inwards and leaves four
            // sharp tips.
            cairo_curve_to(cr, cx, cy, cx, cy, cx + r, cy);
            cairo_curve_to(cr, cx, cy, cx, cy, cx, cy + r);
            cairo_curve_to(cr, cx, cy, cx, cy, cx - r, cy);
            cairo_curve_to(cr, cx, cy, cx, cy, cx, cy - r);
            cairo_close_path(cr);
        }
    }
    // The whole field of sparkles is one path, so a single fill paints it before the medallion
    // covers the middle.
    c.Fill(s.light.Lighter(0.2).WithAlpha(0.8));
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double mr = w * 0.27;
    c.Circle(cx, cy, mr);
    c.SetRadialGradient(cx, cy, mr, s.light, s.base.Darker(0.2));
    cairo_fill_preserve(cr);
    c.Stroke(s.line, std::max(1.0, w / 45));
    // The palette is filled by position, so these values must follow the order in which
    // CourtPalette declares its fields.
    CourtPalette p{s.base,
                   Colour::Hex(0xD83A4A),
                   s.line,
                   s.line,
                   s.line,
                   s.base.Darker(0.5),
                   Colour::Hex(0xFFFFFF),
                   s.line};
    CourtFigure::Headwear(c, CourtFigure::KING, cx, cy + mr * 0.05, mr * 1.25, p);
}

void Waves(const Canvas& c, const BackStyle& s, double x, double y, double w, double h) {
    cairo_t* cr = c.Cr();
    const double r = w / 8.0;
    int row = 0;
    // Overlapping scallops, each drawn as nested arcs, as the old fish-scale papers were.
    for (double cy = y - r; cy < y + h + 2 * r; cy += r * 0.7, ++row) {
        for (double cx = x - r + (row % 2) * r; cx < x + w + 2 * r; cx += 2 * r) {
            for (int ring = 0; ring < 3; ++ring) {
                // The rings have 1.0, 0.7 and 0.4 of the radius and go from large to small, as a
                // larger one drawn later would hide those inside it.
                const double rr = r * (1.0 - ring * 0.3);
                cairo_new_sub_path(cr);
                // With y growing downwards, the angles from pi to 2 pi trace the upper half of the
                // circle, and closing the path adds the flat base.
                cairo_arc(cr, cx, cy, rr, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                c.FillPreserve(ring == 0 ? s.base : (ring == 1 ? s.light : s.base.Lighter(0.15)));
                c.Stroke(s.line.WithAlpha(0.55), std::max(0.5, w / 200));
            }
        }
    }
}

void Deco(const Canvas& c, const BackStyle& s, double x, double y, double w, double h) {
    cairo_t* cr = c.Cr();
    const double r = w / 6.0;
    int row = 0;
    // Rows are a full radius apart, so the fans of one row just reach the base line of the row
    // above instead of overlapping it.
    for (double cy = y; cy < y + h + 2 * r; cy += r, ++row) {
        for (double cx = x + (row % 2) * r; cx < x + w + 2 * r; cx += 2 * r) {
            for (int ring = 0; ring < 4; ++ring) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, r * (1.0 - ring * 0.24), M_PI, 2 * M_PI);
                cairo_close_path(cr);
                // Rings alternate between base and light from the outside in, at 1.0, 0.76, 0.52
                // and 0.28 of the radius.
                c.FillPreserve(ring % 2 == 0 ? s.base : s.light);
                c.Stroke(s.line, std::max(0.5, w / 150));
            }
        }
    }
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    // An opaque lozenge hides the fans behind the central sign, so it has to come after them and
    // before the sign.
    cairo_move_to(cr, cx, cy - h * 0.18);
    cairo_line_to(cr, cx + w * 0.2, cy);
    cairo_line_to(cr, cx, cy + h * 0.18);
    cairo_line_to(cr, cx - w * 0.2, cy);
    cairo_close_path(cr);
    c.FillPreserve(s.base);
    c.Stroke(s.line, std::max(1.0, w / 50));
    cairo_new_path(cr);
    SuitPath::Append(cr, SuitPath::DIAMONDS, cx, cy, h * 0.2);
    c.Fill(s.line);
}

void Check(const Canvas& c, const BackStyle& s, double x, double y, double w, double h) {
    cairo_t* cr = c.Cr();
    // This gradient covers the flat base colour that Draw has already painted.
    c.SetVerticalGradient(y, y + h, s.light, s.base);
    cairo_paint(cr);
    const double cell = w / 8.0;
    int row = 0;
    for (double cy = y; cy < y + h; cy += cell, ++row) {
        int col = 0;
        for (double cx = x; cx < x + w; cx += cell, ++col) {
            // Squares whose row and column add up to an even number join the path; the others show
            // the gradient untouched. The last row may stick out below, where the clip cuts it.
            if ((row + col) % 2 == 0) cairo_rectangle(cr, cx, cy, cell, cell);
        }
    }
    c.Fill(Colour::Hex(0xFFFFFF, 0.14));
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double mr = w * 0.25;
    c.Circle(cx, cy, mr);
    c.FillPreserve(s.line);
    c.Stroke(s.base.Darker(0.2), std::max(1.0, w / 45));
    cairo_new_path(cr);
    SuitPath::Append(cr, SuitPath::HEARTS, cx, cy + mr * 0.04, mr * 1.1);
    c.SetVerticalGradient(cy - mr / 2, cy + mr / 2, s.base.Lighter(0.15), s.base.Darker(0.15));
    cairo_fill(cr);
}

void Lattice(const Canvas& c, const BackStyle& s, double x, double y, double w, double h) {
    cairo_t* cr = c.Cr();
    c.SetRadialGradient(x + w / 2, y + h / 2, h * 0.7, s.light, s.base);
    cairo_paint(cr);
    const double step = w / 9.0;
    const double lw = std::max(0.6, w / 110);
    // Each line moves sideways by h on its way across the height, so the offsets begin at -h to
    // reach the lower and upper left corners as well.
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    c.Stroke(s.line.WithAlpha(0.55), lw);
    // Small dots at every crossing make the weave look printed rather than ruled. Lines of the
    // first family satisfy X - Y = x - y + a, those of the second X + Y = x + y + h + b.
    for (double a = -h; a < w + h; a += step) {
        for (double b = -h; b < w + h; b += step) {
            const double u = x - y + a;
            const double v = x + y + h + b;
            // Adding and subtracting the two line equations gives the crossing. With x = y = 0 and
            // a = b = 0, u is 0 and v is h, so the dot lands at (h / 2, h / 2), where both lines
            // through it meet.
            const double px = (u + v) / 2;
            const double py = (v - u) / 2;
            // Crossings outside the rectangle are skipped, with a margin of one line width so that
            // dots cut by the edge still appear.
            if (px < x - lw || px > x + w + lw || py < y - lw || py > y + h + lw) continue;
            c.Circle(px, py, lw * 1.1);
        }
    }
    c.Fill(s.line.WithAlpha(0.85));
    cairo_new_path(cr);
    // An inner double frame.
    const double inset = w * 0.08;
    c.RoundedRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, w * 0.05);
    c.Stroke(s.line, std::max(1.0, w / 60));
    // The second frame lies 1.6 insets in from each side, hence 3.2 insets off the width and
    // height.
    c.RoundedRect(x + inset * 1.6, y + inset * 1.6, w - 3.2 * inset, h - 3.2 * inset, w * 0.03);
    c.Stroke(s.line.WithAlpha(0.6), lw);
}

}  // namespace

int CardBackPainter::Count() {
    return static_cast<int>(STYLES.size());
}

const char* CardBackPainter::Name(int index) {
    return StyleOf(index).name;
}

Image CardBackPainter::DrawSpecial(bool gold, int width, int height) {
    // These palettes stay out of the style table, so they are neither counted by Count nor
    // reachable through an index.
    const BackStyle s =
        gold
            ? BackStyle{"Gold", Colour::Hex(0xC8860F), Colour::Hex(0xFFD45A), Colour::Hex(0xFFF4C8)}
            : BackStyle{"Red", Colour::Hex(0xB3121F), Colour::Hex(0xF0454F), Colour::Hex(0xFFD6D9)};
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    const double edge = std::max(1.0, w / 110);
    const double radius = CardFacePainter::CornerRadius(c.Width(), c.Height());
    // A stroke is centred on its path, so the path is moved in by half the line: at a width of 220
    // the edge is 2 and the path runs 1 pixel inside, which keeps the whole line on the canvas.
    c.RoundedRect(edge / 2, edge / 2, w - edge, h - edge, radius);
    c.FillPreserve(Colour::Hex(0xFFFFFF));
    c.Stroke(Colour::Hex(0x9AA3AD), edge);
    const double rim = std::max(2.0, 0.065 * w);
    cairo_save(cr);
    // The inner corners are tighter than the outer ones because part of the rim is taken off the
    // radius, though never below one pixel.
    c.RoundedRect(rim, rim, w - 2 * rim, h - 2 * rim, std::max(1.0, radius - rim * 0.6));
    cairo_clip(cr);
    c.SetRadialGradient(w / 2, h / 2, h * 0.6, s.light, s.base);
    cairo_paint(cr);
    const double r = std::hypot(w, h);
    const int rays = 20;
    // Ten wedges of 18 degrees, with equal gaps between them, reach past the corners and are
    // trimmed by the clip.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * M_PI / rays;
        const double a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + r * std::cos(a0), h / 2 + r * std::sin(a0));
        cairo_line_to(cr, w / 2 + r * std::cos(a1), h / 2 + r * std::sin(a1));
        cairo_close_path(cr);
    }
    c.Fill(s.line.WithAlpha(0.22));
    // The outer stop is the same colour at zero alpha, so the glow fades out without shifting in
    // hue.
    c.SetRadialGradient(w / 2, h / 2, w * 0.45, s.line.WithAlpha(0.8), s.line.WithAlpha(0.0));
    cairo_paint(cr);
    cairo_restore(cr);
    // Clipping used up the path, so it is built again. Stroking after the restore shows the full
    // line width; inside the clip the outer half would be lost.
    c.RoundedRect(rim, rim, w - 2 * rim, h - 2 * rim, std::max(1.0, radius - rim * 0.6));
    c.Stroke(s.base.Darker(0.3), std::max(0.6, w / 140));
    return c.ToImage();
}

Image CardBackPainter::Draw(int index, int width, int height) {
    const int n = Count();
    // The wrapped index is kept, not just the style, because the switch below also needs it.
    const int i = ((index % n) + n) % n;
    const BackStyle& s = STYLES[i];
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    const double edge = std::max(1.0, w / 110);
    const double radius = CardFacePainter::CornerRadius(c.Width(), c.Height());

    c.RoundedRect(edge / 2, edge / 2, w - edge, h - edge, radius);
    c.FillPreserve(Colour::Hex(0xFFFFFF));
    c.Stroke(Colour::Hex(0x9AA3AD), edge);

    const double rim = std::max(2.0, 0.065 * w);
    const double ix = rim;
    const double iy = rim;
    const double iw = w - 2 * rim;
    const double ih = h - 2 * rim;
    // Everything up to the matching restore is confined to the inner rectangle, so the white rim
    // stays clear of the pattern and the sheen.
    cairo_save(cr);
    c.RoundedRect(ix, iy, iw, ih, std::max(1.0, radius - rim * 0.6));
    cairo_clip(cr);
    c.SetColour(s.base);
    cairo_paint(cr);
    // Case numbers are positions in STYLES. The default draws the last style, and would also serve
    // a style appended without a case of its own.
    switch (i) {
        case 0:
            Harlequin(c, s, ix, iy, iw, ih);
            break;
        case 1:
            Sunburst(c, s, ix, iy, iw, ih);
            break;
        case 2:
            Stars(c, s, ix, iy, iw, ih);
            break;
        case 3:
            Waves(c, s, ix, iy, iw, ih);
            break;
        case 4:
            Deco(c, s, ix, iy, iw, ih);
            break;
        case 5:
            Check(c, s, ix, iy, iw, ih);
            break;
        default:
            Lattice(c, s, ix, iy, iw, ih);
            break;
    }
    // A gentle sheen from the top-left, the same on every back.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(ix, iy, ix + iw, iy + ih);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    c.RoundedRect(ix, iy, iw, ih, std::max(1.0, radius - rim * 0.6));
    c.Stroke(s.base.Darker(0.3), std::max(0.6, w / 140));
    return c.ToImage();
}

}  // namespace Art
