/*
 * Draws one icon at a time and hands it back as an image. Draw makes a square canvas, scales its
 * cairo context so that 0..1 spans the whole canvas, calls the painter that matches the id and
 * converts the canvas with ToImage. The painters share nothing but that context: they lay down
 * paths in unit coordinates, y growing downwards, and later shapes cover earlier ones, so the
 * order of the drawing steps is the stacking order. A painter that rotates, clips, dashes or
 * switches the operator does so between cairo_save and cairo_restore, so that its next shapes are
 * unaffected. Name maps the same ids to fixed strings and draws nothing.
 */
#include "app/art/IconPainter.h"

#include <cmath>

#include "app/art/Canvas.h"
#include "app/art/SuitPath.h"
#include "app/art/Typeface.h"

namespace Art {
namespace {

// Every icon is drawn in a unit square (0..1 both ways) scaled to the requested size; the
// outline weight is the same fraction everywhere, so a row of icons looks like one family.
constexpr double LINE = 0.045;
const Colour OUTLINE = Colour::Hex(0x3A2A14);

// Adds a star outline to the current path and leaves the painting to the caller, so a fill or
// stroke has to follow. Vertices alternate between the two radii in steps of pi / points: 5 points
// give 10 vertices, 36 degrees apart. With y growing downwards, the default turn of -pi / 2 puts
// the first outer tip straight up.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turn = -M_PI / 2) {
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = turn + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A four-pointed glint. Both control points of a side sit at the same spot, 12% of r away from the
// centre on each axis, which pulls the side deeply inwards between two tips. Unlike Star, it fills
// its own path.
void Sparkle(const Canvas& c, double cx, double cy, double r, const Colour& col) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    c.Fill(col);
}

void Coin(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour gold = Colour::Hex(0xF5B82E);
    // The coin's edge, seen a little from below, then the face.
    c.Circle(0.5, 0.53, 0.42);
    c.FillPreserve(gold.Darker(0.35));
    c.Stroke(OUTLINE, LINE);
    // The same radius as the disc before it but 0.05 higher, so just a crescent of the darker disc
    // stays visible along the bottom as the coin's thickness.
    c.Circle(0.5, 0.48, 0.42);
    c.SetRadialGradient(0.4, 0.36, 0.5, gold.Lighter(0.45), gold.Darker(0.05));
    // The preserving fill keeps the path, so the stroke after it outlines the very shape just
    // filled; a plain cairo_fill would clear the path and leave nothing to stroke. The other
    // painters use the same pairing.
    cairo_fill_preserve(cr);
    c.Stroke(OUTLINE, LINE);
    c.Circle(0.5, 0.48, 0.31);
    c.Stroke(gold.Darker(0.25), 0.035);
    // The star's outer radius of 0.2 keeps it well inside the ring of radius 0.31 stroked just
    // before.
    Star(cr, 0.5, 0.49, 0.2, 0.085, 5);
    c.FillPreserve(gold.Lighter(0.3));
    c.Stroke(gold.Darker(0.35), 0.025);
    Sparkle(c, 0.3, 0.27, 0.07, Colour::Hex(0xFFFFFF, 0.9));
}

void Cash(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour green = Colour::Hex(0x3DAA5C);
    // Pass 0 is the rear note, tilted and higher; pass 1 is the front note, upright and 0.1 lower,
    // and it alone gets the inner frame, the disc and the sign, as the rear one is mostly covered.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // Moving the origin to the middle, turning and moving back makes the note turn about the
        // icon's centre; a bare rotate would swing it around the top left corner. The angle of
        // -0.22 radians is about 12.6 degrees anticlockwise.
        cairo_translate(cr, 0.5, 0.5);
        cairo_rotate(cr, i == 0 ? -0.22 : 0.0);
        cairo_translate(cr, -0.5, -0.5);
        const double y = i == 0 ? 0.2 : 0.3;
        c.RoundedRect(0.06, y, 0.88, 0.48, 0.06);
        c.SetVerticalGradient(y, y + 0.48, green.Lighter(i == 0 ? 0.1 : 0.3), green.Darker(0.1));
        cairo_fill_preserve(cr);
        c.Stroke(Colour::Hex(0x1E4D2B), LINE);
        if (i == 1) {
            c.RoundedRect(0.13, y + 0.06, 0.74, 0.36, 0.04);
            c.Stroke(Colour::Hex(0xE8FFE9, 0.7), 0.025);
            c.Ellipse(0.5, y + 0.24, 0.15, 0.15);
            c.FillPreserve(Colour::Hex(0xDFF5E1));
            c.Stroke(Colour::Hex(0x1E4D2B), 0.025);
            c.SetColour(Colour::Hex(0x1E6B35));
            Typeface::DrawCentred(cr, "$", 0.5, y + 0.245, 0.2, Typeface::Family::Sans, true);
        }
        // Has to happen inside the loop, or the front note would inherit the tilt of the rear one.
        cairo_restore(cr);
    }
}

void Undo(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour blue = Colour::Hex(0x3DA5F0);
    const Colour rim = Colour::Hex(0x14466E);
    // A thick stroke bending back over the top to the left, ending in a head pointing down:
    // the "go back" arrow every game uses. Drawn twice, rim colour wide and then the body, so
    // the arc and the head share one outline.
    const double cx = 0.56;
    const double cy = 0.56;
    const double r = 0.27;
    const double body = 0.14;
    // Runs through falling angles, from 54 degrees at the lower right over the top to about -175
    // degrees at the left, and ends near (0.29, 0.535). The new path at the start lets the lambda
    // be called again without piling up old segments.
    auto arc = [&] {
        cairo_new_path(cr);
        cairo_arc_negative(cr, cx, cy, r, M_PI * 0.3, -M_PI * 0.97);
    };
    // Centred on x = cx - r = 0.29, where the arc ends. Its flat side at y = 0.5 lies above the
    // arc's end at about 0.535, so the two shapes overlap and leave no gap.
    auto head = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r - 0.19, cy - 0.06);
        cairo_line_to(cr, cx - r + 0.19, cy - 0.06);
        cairo_line_to(cr, cx - r, cy + 0.22);
        cairo_close_path(cr);
    };
    arc();
    // Twice LINE is added because the extra width is split between the two sides: 0.14 + 0.09 =
    // 0.23 leaves a rim of 0.045 on each. The head's stroke below straddles its edge, so its outer
    // half gives the same 0.045.
    c.Stroke(rim, body + 2 * LINE);
    head();
    c.FillPreserve(rim);
    c.Stroke(rim, 2 * LINE);
    // The bodies come after both rims. Painting the head's rim later would draw a dark line across
    // the place where the arc runs into it.
    arc();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arc and the head use the same gradient over the same height, so the colour carries on
    // across the join. The stroke goes straight to cairo because its source is this gradient
    // rather than the single colour that c.Stroke takes.
    c.SetVerticalGradient(0.2, 0.85, blue.Lighter(0.35), blue.Darker(0.1));
    cairo_set_line_width(cr, body);
    cairo_stroke(cr);
    head();
    c.SetVerticalGradient(0.2, 0.85, blue.Lighter(0.35), blue.Darker(0.1));
    cairo_fill(cr);
}

void Wand(const Canvas& c) {
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_translate(cr, 0.42, 0.58);
    // A positive angle turns clockwise here, so the stick, which extends along local +y, points
    // down and to the left: its far end at local y = 0.47 lands near (0.09, 0.91).
    cairo_rotate(cr, M_PI / 4);
    c.RoundedRect(-0.06, -0.05, 0.12, 0.52, 0.05);
    c.FillPreserve(Colour::Hex(0x2B2140));
    c.Stroke(OUTLINE, LINE * 0.8);
    // The white tip reuses the stick's corner, width and radius and covers the first 0.14 of its
    // 0.52 length.
    c.RoundedRect(-0.06, -0.05, 0.12, 0.14, 0.05);
    c.Fill(Colour::Hex(0xF2F2F2));
    cairo_restore(cr);
    const Colour gold = Colour::Hex(0xFFD23F);
    // Drawn after the restore, so these are plain icon coordinates again. The extra -0.2 radians
    // lean the star about 11 degrees anticlockwise.
    Star(cr, 0.36, 0.36, 0.27, 0.12, 5, -M_PI / 2 - 0.2);
    c.SetRadialGradient(0.33, 0.3, 0.3, gold.Lighter(0.5), gold.Darker(0.1));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x8A5A00), LINE);
    Sparkle(c, 0.78, 0.2, 0.09, gold);
    Sparkle(c, 0.7, 0.44, 0.05, gold.Lighter(0.3));
    Sparkle(c, 0.12, 0.74, 0.05, gold.Lighter(0.3));
}

void Hint(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour yellow = Colour::Hex(0xFFD54A);
    // The glow. The gradient has the circle's centre and radius and ends at zero alpha, so the
    // light fades out with no visible edge; it comes first so that the bulb lies on top of it.
    c.Circle(0.5, 0.4, 0.46);
    c.SetRadialGradient(0.5, 0.4, 0.46, yellow.WithAlpha(0.45), yellow.WithAlpha(0.0));
    cairo_fill(cr);
    // Bulb.
    cairo_move_to(cr, 0.36, 0.68);
    // The outline climbs the left side to the crown at (0.5, 0.07) and comes down the right as a
    // mirror image about x = 0.5. Moving a point on one side needs the matching move on the other:
    // 0.2 pairs with 0.8, 0.36 with 0.64.
    cairo_curve_to(cr, 0.36, 0.56, 0.2, 0.5, 0.2, 0.36);
    cairo_curve_to(cr, 0.2, 0.18, 0.34, 0.07, 0.5, 0.07);
    cairo_curve_to(cr, 0.66, 0.07, 0.8, 0.18, 0.8, 0.36);
    cairo_curve_to(cr, 0.8, 0.5, 0.64, 0.56, 0.64, 0.68);
    cairo_close_path(cr);
    c.SetRadialGradient(0.42, 0.28, 0.45, yellow.Lighter(0.6), yellow.Darker(0.08));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x7A5200), LINE);
    // Filament.
    cairo_move_to(cr, 0.42, 0.62);
    cairo_line_to(cr, 0.42, 0.44);
    cairo_line_to(cr, 0.5, 0.38);
    cairo_line_to(cr, 0.58, 0.44);
    cairo_line_to(cr, 0.58, 0.62);
    c.Stroke(Colour::Hex(0xC77800), 0.03);
    // Screw base.
    for (int i = 0; i < 3; ++i) {
        c.RoundedRect(0.35, 0.69 + i * 0.07, 0.3, 0.07, 0.03);
        c.FillPreserve(i % 2 == 0 ? Colour::Hex(0xB9C2CC) : Colour::Hex(0x8E98A3));
        c.Stroke(Colour::Hex(0x3A4048), 0.025);
    }
    c.RoundedRect(0.43, 0.9, 0.14, 0.05, 0.02);
    c.Fill(Colour::Hex(0x3A4048));
    c.Ellipse(0.38, 0.26, 0.05, 0.09);
    c.Fill(Colour::Hex(0xFFFFFF, 0.75));
}

void Gift(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour red = Colour::Hex(0xE53945);
    const Colour ribbon = Colour::Hex(0xFFCF3F);
    // Box body and lid.
    c.RoundedRect(0.14, 0.44, 0.72, 0.5, 0.04);
    c.SetVerticalGradient(0.44, 0.94, red, red.Darker(0.25));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x5A0E14), LINE);
    // The lid is wider than the box and reaches down to 0.48, over the box's top edge at 0.44,
    // which hides the box's upper outline behind it.
    c.RoundedRect(0.08, 0.32, 0.84, 0.16, 0.04);
    c.SetVerticalGradient(0.32, 0.48, red.Lighter(0.2), red.Darker(0.1));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x5A0E14), LINE);
    // The ribbon runs from the lid's top at 0.32 to the box's bottom at 0.94 and is painted after
    // both, so it crosses the seam unbroken.
    c.RoundedRect(0.43, 0.32, 0.14, 0.62, 0.01);
    c.SetVerticalGradient(0.32, 0.94, ribbon.Lighter(0.3), ribbon.Darker(0.15));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x7A5200), LINE * 0.7);
    // Bow: two loops and a knot.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0.5, 0.31);
        cairo_curve_to(cr, 0.5 + side * 0.06, 0.08, 0.5 + side * 0.36, 0.06, 0.5 + side * 0.26,
                       0.3);
        cairo_close_path(cr);
        c.SetVerticalGradient(0.06, 0.31, ribbon.Lighter(0.35), ribbon.Darker(0.1));
        cairo_fill_preserve(cr);
        c.Stroke(Colour::Hex(0x7A5200), LINE * 0.7);
    }
    // The knot is painted last to cover the point (0.5, 0.31) where both loops start and close.
    c.Ellipse(0.5, 0.3, 0.07, 0.055);
    c.FillPreserve(ribbon.Darker(0.05));
    c.Stroke(Colour::Hex(0x7A5200), LINE * 0.7);
}

// The ribbons are drawn in both cases; after them an unearned medal takes its own branch and
// returns early. `metal` is used only for an earned medal, so the colour passed along with earned
// = false has no effect on the picture.
void Medal(const Canvas& c, const Colour& metal, bool earned) {
    cairo_t* cr = c.Cr();
    const double alpha = earned ? 1.0 : 0.55;
    // Ribbon tails behind the disc.
    const Colour ribbonA = earned ? Colour::Hex(0x2F6FD6) : Colour::Hex(0x9AA0A8);
    const Colour ribbonB = earned ? Colour::Hex(0xE0414F) : Colour::Hex(0xB8BEC6);
    // The two tails slant towards opposite sides and cross, the second lying over the first. Their
    // lower ends reach about y = 0.5, below the disc's top edge at 0.31, so the disc painted later
    // covers the cut ends.
    cairo_move_to(cr, 0.22, 0.04);
    cairo_line_to(cr, 0.44, 0.04);
    cairo_line_to(cr, 0.6, 0.5);
    cairo_line_to(cr, 0.4, 0.52);
    cairo_close_path(cr);
    c.FillPreserve(ribbonA.WithAlpha(alpha));
    c.Stroke(OUTLINE.WithAlpha(alpha), LINE * 0.8);
    cairo_move_to(cr, 0.78, 0.04);
    cairo_line_to(cr, 0.56, 0.04);
    cairo_line_to(cr, 0.4, 0.5);
    cairo_line_to(cr, 0.6, 0.52);
    cairo_close_path(cr);
    c.FillPreserve(ribbonB.WithAlpha(alpha));
    c.Stroke(OUTLINE.WithAlpha(alpha), LINE * 0.8);
    if (!earned) {
        // An empty place for a medal not yet won: a dashed ring.
        cairo_save(cr);
        // Dash lengths are in unit coordinates like the line widths and so grow with the icon. One
        // dash and gap take 0.105, and the ring's circumference is 2 * pi * 0.3 = 1.885, which
        // gives almost exactly 18 repeats and no odd stub at the join. A new radius needs new
        // lengths to keep that.
        const double dash[] = {0.06, 0.045};
        cairo_set_dash(cr, dash, 2, 0);
        c.Circle(0.5, 0.63, 0.3);
        c.FillPreserve(Colour::Hex(0xDDE1E6, 0.5));
        c.Stroke(Colour::Hex(0x7C848E), LINE);
        // The dash pattern belongs to the saved cairo state, so this restore ends it.
        cairo_restore(cr);
        Star(cr, 0.5, 0.64, 0.15, 0.065, 5);
        c.Fill(Colour::Hex(0x9AA1AA, 0.6));
        return;
    }
    c.Circle(0.5, 0.63, 0.32);
    c.SetRadialGradient(0.42, 0.52, 0.38, metal.Lighter(0.55), metal.Darker(0.12));
    cairo_fill_preserve(cr);
    c.Stroke(metal.Darker(0.55), LINE);
    c.Circle(0.5, 0.63, 0.23);
    c.Stroke(metal.Darker(0.3), 0.03);
    Star(cr, 0.5, 0.64, 0.15, 0.065, 5);
    c.FillPreserve(metal.Lighter(0.35));
    c.Stroke(metal.Darker(0.4), 0.025);
    Sparkle(c, 0.33, 0.47, 0.06, Colour::Hex(0xFFFFFF, 0.85));
}

// The stock's pictures lie on the felt where the stock was, so they are drawn as a light
// outline that takes the table's colour through it.
void Refresh(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour ink = Colour::Hex(0xFFFFFF, 0.85);
    // Two arrows half a turn apart. Each arc covers 0.72 * pi, about 130 degrees, which leaves
    // roughly 50 degrees before the other arc starts; the head needs some 27 of them.
    for (int k = 0; k < 2; ++k) {
        const double a0 = k * M_PI + 0.35;
        const double a1 = a0 + M_PI * 0.72;
        cairo_new_path(cr);
        cairo_arc(cr, 0.5, 0.5, 0.3, a0, a1);
        c.Stroke(ink, 0.1);
        const double hx = 0.5 + 0.3 * std::cos(a1);
        const double hy = 0.5 + 0.3 * std::sin(a1);
        // (tx, ty) is the unit tangent in the direction of travel and (nx, ny) the unit vector
        // pointing away from the centre. The head's tip lies 0.14 ahead of the arc's end, its base
        // is 0.24 wide and starts 0.02 behind that end, so no gap opens between them.
        const double tx = -std::sin(a1);
        const double ty = std::cos(a1);
        const double nx = std::cos(a1);
        const double ny = std::sin(a1);
        cairo_move_to(cr, hx + tx * 0.14, hy + ty * 0.14);
        cairo_line_to(cr, hx + nx * 0.12 - tx * 0.02, hy + ny * 0.12 - ty * 0.02);
        cairo_line_to(cr, hx - nx * 0.12 - tx * 0.02, hy - ny * 0.12 - ty * 0.02);
        cairo_close_path(cr);
        c.Fill(ink);
    }
}

void Lock(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour ink = Colour::Hex(0xFFFFFF, 0.85);
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to 2 * pi pass over the top, which makes this
    // the arch of the shackle, from (0.33, 0.4) to (0.67, 0.4).
    cairo_arc(cr, 0.5, 0.4, 0.17, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.67, 0.48);
    // The left leg is a separate piece of the same path. One stroke paints the arch and both legs
    // together, so the translucent ink does not build up where they meet. The legs end at 0.48,
    // just inside the body that starts at 0.46.
    cairo_move_to(cr, 0.33, 0.48);
    cairo_line_to(cr, 0.33, 0.4);
    c.Stroke(ink, 0.085);
    c.RoundedRect(0.22, 0.46, 0.56, 0.42, 0.07);
    c.Fill(ink);
    // Key hole, cut out of the body.
    cairo_save(cr);
    // CLEAR wipes the covered pixels to full transparency whatever the source colour is, so the
    // table shows through the key hole. It has to come after the body is filled, and the restore
    // brings the normal operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    c.Circle(0.5, 0.62, 0.055);
    cairo_fill(cr);
    cairo_move_to(cr, 0.47, 0.64);
    cairo_line_to(cr, 0.53, 0.64);
    cairo_line_to(cr, 0.55, 0.77);
    cairo_line_to(cr, 0.45, 0.77);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Wheel(const Canvas& c) {
    cairo_t* cr = c.Cr();
    // One entry for each wedge: the loop below indexes this table with 0..7, so the table and the
    // loop bounds have to change together.
    static const std::uint32_t colours[] = {0xE53945, 0xFFC83D, 0x3DA5F0, 0x43B85C,
                                            0xE53945, 0xFFC83D, 0x3DA5F0, 0x9B59D0};
    const double cx = 0.5;
    const double cy = 0.54;
    const double r = 0.4;
    c.Circle(cx, cy, r + 0.05);
    c.FillPreserve(Colour::Hex(0x6B3B12));
    c.Stroke(OUTLINE, LINE);
    for (int i = 0; i < 8; ++i) {
        // The extra -pi / 8 centres wedge 0 on the top, from -112.5 to -67.5 degrees, so the
        // pointer aims at the middle of a wedge and not at a dividing line.
        const double a0 = -M_PI / 2 + i * M_PI / 4 - M_PI / 8;
        cairo_move_to(cr, cx, cy);
        // cairo_arc first draws a line from the current point, here the hub, to the start of the
        // arc; closing the path adds the other straight side and completes the slice.
        cairo_arc(cr, cx, cy, r, a0, a0 + M_PI / 4);
        cairo_close_path(cr);
        c.FillPreserve(Colour::Hex(colours[i]));
        c.Stroke(Colour::Hex(0xFFFFFF, 0.8), 0.015);
    }
    for (int i = 0; i < 8; ++i) {
        // The studs are shifted by pi / 8 the other way and so sit on the lines between wedges,
        // the first at -67.5 degrees. Their distance of r + 0.025 is the middle of the brown rim,
        // which spans r to r + 0.05.
        const double a = -M_PI / 2 + i * M_PI / 4 + M_PI / 8;
        c.Circle(cx + (r + 0.025) * std::cos(a), cy + (r + 0.025) * std::sin(a), 0.018);
        c.Fill(Colour::Hex(0xFFE9A8));
    }
    c.Circle(cx, cy, 0.08);
    c.FillPreserve(Colour::Hex(0xFFD23F));
    c.Stroke(OUTLINE, LINE * 0.8);
    // The pointer at the top.
    cairo_move_to(cr, cx - 0.08, 0.02);
    cairo_line_to(cr, cx + 0.08, 0.02);
    cairo_line_to(cr, cx, 0.2);
    cairo_close_path(cr);
    c.FillPreserve(Colour::Hex(0xFFFFFF));
    c.Stroke(OUTLINE, LINE * 0.8);
}

// The plain controls of the windows: a white sign on a round coloured badge, so they read as
// buttons on any background.
void Badge(const Canvas& c, const Colour& colour) {
    cairo_t* cr = c.Cr();
    // A darker disc 0.04 below the face shows as a thin lower edge. The face is centred on y =
    // 0.49 and spans 0.05 to 0.93, the same range as its gradient; signs placed on the badge are
    // centred on 0.49 too.
    c.Circle(0.5, 0.53, 0.44);
    c.Fill(colour.Darker(0.45));
    c.Circle(0.5, 0.49, 0.44);
    c.SetVerticalGradient(0.05, 0.93, colour.Lighter(0.25), colour.Darker(0.1));
    cairo_fill_preserve(cr);
    c.Stroke(colour.Darker(0.5), LINE * 0.8);
}

void Settings(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour steel = Colour::Hex(0x7F8FA6);
    const int teeth = 8;
    // A gear: a ring of square teeth around a disc with a hole.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth - M_PI / (teeth * 2) * 0.9;
        const double a1 = a0 + M_PI / teeth * 0.9;
        const double r = i % 2 == 0 ? 0.46 : 0.36;
        if (i == 0)
            cairo_move_to(cr, 0.5 + r * std::cos(a0), 0.5 + r * std::sin(a0));
        else
            cairo_line_to(cr, 0.5 + r * std::cos(a0), 0.5 + r * std::sin(a0));
        cairo_line_to(cr, 0.5 + r * std::cos(a1), 0.5 + r * std::sin(a1));
    }
    cairo_close_path(cr);
    // Starts the hole as its own piece; otherwise cairo would join the gear's last point to the
    // circle with a line.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the teeth. Under cairo's default winding rule the two
    // directions cancel out, so the fill leaves the centre open; a plain cairo_arc here would fill
    // it in.
    cairo_arc_negative(cr, 0.5, 0.5, 0.14, 2 * M_PI, 0);
    cairo_close_path(cr);
    c.SetRadialGradient(0.42, 0.38, 0.55, steel.Lighter(0.45), steel.Darker(0.15));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x2E3846), LINE);
}

void Menu(const Canvas& c) {
    Badge(c, Colour::Hex(0x3D8FF0));
    cairo_t* cr = c.Cr();
    // The bars lie at 0.35, 0.49 and 0.63, evenly about the badge's centre line, and are stroked
    // together after the loop.
    for (int i = 0; i < 3; ++i) {
        const double y = 0.35 + i * 0.14;
        cairo_move_to(cr, 0.32, y);
        cairo_line_to(cr, 0.68, y);
    }
    c.Stroke(Colour::Hex(0xFFFFFF), 0.075);
}

void Close(const Canvas& c) {
    Badge(c, Colour::Hex(0xE5454F));
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 0.35, 0.34);
    cairo_line_to(cr, 0.65, 0.64);
    // Moving without drawing keeps the two diagonals apart, so one stroke paints the cross. Both
    // pass through (0.5, 0.49), the centre of the badge's face.
    cairo_move_to(cr, 0.65, 0.34);
    cairo_line_to(cr, 0.35, 0.64);
    c.Stroke(Colour::Hex(0xFFFFFF), 0.09);
}

void Video(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour violet = Colour::Hex(0x8E5BE8);
    // A screen with a play sign: the "watch a video" mark of the reward buttons.
    c.RoundedRect(0.06, 0.2, 0.88, 0.62, 0.1);
    c.SetVerticalGradient(0.2, 0.82, violet.Lighter(0.25), violet.Darker(0.15));
    cairo_fill_preserve(cr);
    c.Stroke(violet.Darker(0.55), LINE);
    // The triangle's middle height of 0.51 is that of the screen, 0.2 + 0.62 / 2. The white stroke
    // after the fill only makes the sign a little larger.
    cairo_move_to(cr, 0.41, 0.35);
    cairo_line_to(cr, 0.66, 0.51);
    cairo_line_to(cr, 0.41, 0.67);
    cairo_close_path(cr);
    c.FillPreserve(Colour::Hex(0xFFFFFF));
    c.Stroke(Colour::Hex(0xFFFFFF), 0.05);
}

void Calendar(const Canvas& c) {
    cairo_t* cr = c.Cr();
    c.RoundedRect(0.1, 0.14, 0.8, 0.76, 0.08);
    c.FillPreserve(Colour::Hex(0xFFFFFF));
    c.Stroke(Colour::Hex(0x3A4048), LINE);
    cairo_save(cr);
    // Clipping to the page's shape gives the red header the page's rounded upper corners, although
    // it is a plain rectangle. cairo_clip also empties the path, so the fill sees the rectangle
    // alone.
    c.RoundedRect(0.1, 0.14, 0.8, 0.76, 0.08);
    cairo_clip(cr);
    cairo_rectangle(cr, 0.1, 0.14, 0.8, 0.2);
    c.Fill(Colour::Hex(0xE5454F));
    cairo_restore(cr);
    // The header has painted over the inner half of the page's outline, so the outline is stroked
    // a second time.
    c.RoundedRect(0.1, 0.14, 0.8, 0.76, 0.08);
    c.Stroke(Colour::Hex(0x3A4048), LINE);
    for (double x : {0.3, 0.7}) {
        c.RoundedRect(x - 0.035, 0.06, 0.07, 0.16, 0.03);
        c.FillPreserve(Colour::Hex(0xB9C2CC));
        c.Stroke(Colour::Hex(0x3A4048), LINE * 0.6);
    }
    // A grid of days with one marked by a star, as the challenge calendar shows won days.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Leaves the third cell of the middle row free for the star. The star's position
            // repeats the grid's arithmetic, column 2 and row 1 plus half a cell, which gives
            // (0.57, 0.615), so both have to move together.
            if (row == 1 && col == 2) continue;
            c.RoundedRect(0.19 + col * 0.165, 0.42 + row * 0.15, 0.1, 0.09, 0.02);
        }
    }
    // One fill for the eleven cells gathered by the loops; it relies on RoundedRect adding to the
    // current path.
    c.Fill(Colour::Hex(0xB9C2CC));
    Star(cr, 0.19 + 2 * 0.165 + 0.05, 0.42 + 0.15 + 0.045, 0.1, 0.045, 5);
    c.FillPreserve(Colour::Hex(0xF4C02C));
    c.Stroke(Colour::Hex(0x8A5A00), 0.02);
}

void Solution(const Canvas& c) {
    cairo_t* cr = c.Cr();
    // A card turned up with a play sign on it: "show me how this deal is won".
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, -0.18);
    cairo_translate(cr, -0.5, -0.5);
    c.RoundedRect(0.2, 0.08, 0.6, 0.84, 0.09);
    c.FillPreserve(Colour::Hex(0xFFFFFF));
    c.Stroke(Colour::Hex(0x3A4048), LINE);
    // Ends the tilt of about 10 degrees before the disc is drawn, so the play sign stays upright
    // on the leaning card.
    cairo_restore(cr);
    c.Circle(0.5, 0.52, 0.25);
    c.SetVerticalGradient(0.27, 0.77, Colour::Hex(0x3FA7E8), Colour::Hex(0x1F6FB8));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x17548C), LINE * 0.7);
    // The triangle's box is off centre to the right, but the mean of its corners, (0.44 + 0.63 +
    // 0.44) / 3 = 0.503, lies practically on the disc's centre, which makes it look centred.
    cairo_move_to(cr, 0.44, 0.39);
    cairo_line_to(cr, 0.63, 0.52);
    cairo_line_to(cr, 0.44, 0.65);
    cairo_close_path(cr);
    c.Fill(Colour::Hex(0xFFFFFF));
}

void AutoComplete(const Canvas& c) {
    Badge(c, Colour::Hex(0x43B85C));
    cairo_t* cr = c.Cr();
    // Two chevrons: "finish it for me".
    for (double x : {0.3, 0.5}) {
        // The path is left open, so the stroke gives an angle and not a triangle. The chevrons are
        // 0.2 apart and 0.17 wide, which keeps them from touching at their centre lines.
        cairo_move_to(cr, x, 0.31);
        cairo_line_to(cr, x + 0.17, 0.49);
        cairo_line_to(cr, x, 0.67);
    }
    c.Stroke(Colour::Hex(0xFFFFFF), 0.085);
}

// A gloved hand pointing up, the fingertip at the top middle: "look here".
void Pointer(const Canvas& c) {
    cairo_t* cr = c.Cr();
    const Colour glove = Colour::Hex(0xFFFFFF);
    const Colour shade = Colour::Hex(0xD9DEE6);
    // The cuff, then the fist with its thumb, then the finger in front.
    c.RoundedRect(0.31, 0.82, 0.42, 0.15, 0.04);
    c.FillPreserve(Colour::Hex(0x2F7BD8));
    c.Stroke(OUTLINE, LINE);
    c.RoundedRect(0.24, 0.42, 0.54, 0.43, 0.13);
    c.SetVerticalGradient(0.42, 0.85, glove, shade);
    cairo_fill_preserve(cr);
    c.Stroke(OUTLINE, LINE);
    c.Ellipse(0.25, 0.63, 0.09, 0.15);
    c.FillPreserve(glove);
    c.Stroke(OUTLINE, LINE);
    // The folded fingers' knuckles.
    for (double x : {0.58, 0.68}) {
        cairo_move_to(cr, x, 0.47);
        cairo_line_to(cr, x, 0.6);
    }
    c.Stroke(OUTLINE, LINE * 0.8);
    // The corner radius is half the finger's width of 0.17, which makes its ends fully round. It
    // starts at y = 0.03 and overlaps the fist from 0.42 to 0.58, and being painted later it
    // appears in front. The fingertip is at about (0.485, 0.03), the spot that matters when the
    // hand has to point at something.
    c.RoundedRect(0.4, 0.03, 0.17, 0.55, 0.085);
    c.SetVerticalGradient(0.03, 0.58, glove, shade);
    cairo_fill_preserve(cr);
    c.Stroke(OUTLINE, LINE);
    Sparkle(c, 0.2, 0.18, 0.08, Colour::Hex(0xFFE27A, 0.95));
    Sparkle(c, 0.78, 0.24, 0.06, Colour::Hex(0xFFE27A, 0.95));
}

// A clipboard of ticked lines: the day's tasks.
void TaskList(const Canvas& c) {
    cairo_t* cr = c.Cr();
    c.RoundedRect(0.16, 0.1, 0.68, 0.84, 0.08);
    c.SetVerticalGradient(0.1, 0.94, Colour::Hex(0xD9A05B), Colour::Hex(0xA86B2D));
    cairo_fill_preserve(cr);
    c.Stroke(OUTLINE, LINE);
    c.RoundedRect(0.23, 0.2, 0.54, 0.67, 0.04);
    c.FillPreserve(Colour::Hex(0xFFFFFF));
    c.Stroke(Colour::Hex(0x3A4048), LINE * 0.6);
    // The clip at the top.
    c.RoundedRect(0.36, 0.05, 0.28, 0.13, 0.04);
    c.FillPreserve(Colour::Hex(0xB9C2CC));
    c.Stroke(Colour::Hex(0x3A4048), LINE * 0.7);
    for (int row = 0; row < 3; ++row) {
        // y is the middle line of a row, 0.35, 0.52 and 0.69; the tick, the box and the grey bar
        // are all placed around it, so a row moves as one.
        const double y = 0.35 + row * 0.17;
        // A tick for the two done, an empty box for the one to do.
        if (row < 2) {
            cairo_move_to(cr, 0.29, y);
            cairo_line_to(cr, 0.34, y + 0.05);
            cairo_line_to(cr, 0.43, y - 0.05);
            c.Stroke(Colour::Hex(0x2E9E4A), 0.05);
        } else {
            c.RoundedRect(0.29, y - 0.05, 0.12, 0.1, 0.015);
            c.Stroke(Colour::Hex(0x3A4048), LINE * 0.6);
        }
        c.RoundedRect(0.48, y - 0.025, 0.23, 0.05, 0.02);
        c.Fill(Colour::Hex(0x9AA3AD));
    }
}

}  // namespace

// The strings are literals, so the pointers stay valid for the whole run and the caller must not
// free them. A new id needs a case here as well as in Draw; neither switch has a default, which
// lets compilers warn about a forgotten one.
const char* IconPainter::Name(IconId id) {
    switch (id) {
        case IconId::Coin:
            return "coin";
        case IconId::Cash:
            return "cash";
        case IconId::Undo:
            return "undo";
        case IconId::MagicWand:
            return "magic_wand";
        case IconId::Hint:
            return "hint";
        case IconId::GiftBox:
            return "gift_box";
        case IconId::MedalNone:
            return "medal_none";
        case IconId::MedalBronze:
            return "medal_bronze";
        case IconId::MedalSilver:
            return "medal_silver";
        case IconId::MedalGold:
            return "medal_gold";
        case IconId::StockRefresh:
            return "stock_refresh";
        case IconId::StockLock:
            return "stock_lock";
        case IconId::LuckyWheel:
            return "lucky_wheel";
        case IconId::Settings:
            return "settings";
        case IconId::Menu:
            return "menu";
        case IconId::Close:
            return "close";
        case IconId::Video:
            return "video";
        case IconId::Calendar:
            return "calendar";
        case IconId::Solution:
            return "solution";
        case IconId::AutoComplete:
            return "auto_complete";
        case IconId::Pointer:
            return "pointer";
        case IconId::TaskList:
            return "task_list";
    }
    // Reached only by a value that matches none of the cases; the result is an empty string, not
    // null.
    return "";
}

Image IconPainter::Draw(IconId id, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.Cr();
    // Has to come before any painting. Line widths are scaled along with the coordinates: on a
    // canvas 64 pixels wide, 0.5 becomes 32 and a LINE of 0.045 becomes 2.88 pixels.
    cairo_scale(cr, c.Width(), c.Height());
    switch (id) {
        case IconId::Coin:
            Coin(c);
            break;
        case IconId::Cash:
            Cash(c);
            break;
        case IconId::Undo:
            Undo(c);
            break;
        case IconId::MagicWand:
            Wand(c);
            break;
        case IconId::Hint:
            Hint(c);
            break;
        case IconId::GiftBox:
            Gift(c);
            break;
        case IconId::MedalNone:
            Medal(c, Colour::Hex(0xB0B6BE), false);
            break;
        case IconId::MedalBronze:
            Medal(c, Colour::Hex(0xC9783A), true);
            break;
        case IconId::MedalSilver:
            Medal(c, Colour::Hex(0xC3CBD4), true);
            break;
        case IconId::MedalGold:
            Medal(c, Colour::Hex(0xF4C02C), true);
            break;
        case IconId::StockRefresh:
            Refresh(c);
            break;
        case IconId::StockLock:
            Lock(c);
            break;
        case IconId::LuckyWheel:
            Wheel(c);
            break;
        case IconId::Settings:
            Settings(c);
            break;
        case IconId::Menu:
            Menu(c);
            break;
        case IconId::Close:
            Close(c);
            break;
        case IconId::Video:
            Video(c);
            break;
        case IconId::Calendar:
            Calendar(c);
            break;
        case IconId::Solution:
            Solution(c);
            break;
        case IconId::AutoComplete:
            AutoComplete(c);
            break;
        case IconId::Pointer:
            Pointer(c);
            break;
        case IconId::TaskList:
            TaskList(c);
            break;
    }
    return c.ToImage();
}

}  // namespace Art
