#include "app/art/CourtFigure.h"

#include <algorithm>
#include <cmath>

#include "app/art/SuitPath.h"

namespace Art {
namespace {

// Headwear in a unit box 1 wide, centred on the origin, about 0.6 tall.
void Crown(const Canvas& c, const CourtPalette& p, double lw) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, -0.5, 0.28);
    cairo_line_to(cr, -0.5, -0.12);
    cairo_line_to(cr, -0.3, 0.06);
    cairo_line_to(cr, -0.2, -0.3);
    cairo_line_to(cr, -0.06, 0.0);
    cairo_line_to(cr, 0.0, -0.34);
    cairo_line_to(cr, 0.06, 0.0);
    cairo_line_to(cr, 0.2, -0.3);
    cairo_line_to(cr, 0.3, 0.06);
    cairo_line_to(cr, 0.5, -0.12);
    cairo_line_to(cr, 0.5, 0.28);
    cairo_close_path(cr);
    c.SetVerticalGradient(-0.34, 0.28, p.trim.Lighter(0.35), p.trim.Darker(0.12));
    cairo_fill_preserve(cr);
    c.Stroke(p.outline, lw);
    c.RoundedRect(-0.54, 0.16, 1.08, 0.16, 0.05);
    c.FillPreserve(p.trim.Darker(0.08));
    c.Stroke(p.outline, lw);
    // Jewels on the band and balls on the points.
    for (double x : {-0.3, 0.0, 0.3}) {
        c.Circle(x, 0.24, 0.05);
        c.FillPreserve(x == 0.0 ? p.accent : p.robe);
        c.Stroke(p.outline, lw * 0.6);
    }
    for (auto [x, y] :
         {std::pair{-0.5, -0.12}, {-0.2, -0.3}, {0.0, -0.34}, {0.2, -0.3}, {0.5, -0.12}}) {
        c.Circle(x, y, 0.045);
        c.FillPreserve(p.trim.Lighter(0.5));
        c.Stroke(p.outline, lw * 0.6);
    }
}

void Diadem(const Canvas& c, const CourtPalette& p, double lw) {
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, -0.46, 0.26);
    cairo_curve_to(cr, -0.44, 0.02, -0.3, -0.02, -0.24, -0.08);
    cairo_curve_to(cr, -0.16, 0.02, -0.08, -0.1, 0.0, -0.3);
    cairo_curve_to(cr, 0.08, -0.1, 0.16, 0.02, 0.24, -0.08);
    cairo_curve_to(cr, 0.3, -0.02, 0.44, 0.02, 0.46, 0.26);
    cairo_close_path(cr);
    c.SetVerticalGradient(-0.3, 0.26, p.trim.Lighter(0.4), p.trim.Darker(0.1));
    cairo_fill_preserve(cr);
    c.Stroke(p.outline, lw);
    // A heart-cut centre stone and pearls along the rim.
    cairo_new_path(cr);
    SuitPath::Append(cr, SuitPath::HEARTS, 0.0, 0.07, 0.2);
    c.FillPreserve(p.accent);
    c.Stroke(p.outline, lw * 0.6);
    for (double x : {-0.34, -0.2, 0.2, 0.34}) {
        c.Circle(x, 0.17, 0.04);
        c.FillPreserve(p.panel.Lighter(0.6));
        c.Stroke(p.outline, lw * 0.5);
    }
    c.Circle(0.0, -0.3, 0.05);
    c.FillPreserve(p.panel.Lighter(0.6));
    c.Stroke(p.outline, lw * 0.5);
}

void Cap(const Canvas& c, const CourtPalette& p, double lw) {
    cairo_t* cr = c.Cr();
    // Feather first, so the cap sits over its quill.
    cairo_move_to(cr, 0.18, 0.04);
    cairo_curve_to(cr, 0.3, -0.3, 0.5, -0.42, 0.62, -0.4);
    cairo_curve_to(cr, 0.56, -0.2, 0.42, -0.02, 0.24, 0.1);
    cairo_close_path(cr);
    c.FillPreserve(p.trim.Lighter(0.2));
    c.Stroke(p.outline, lw);
    cairo_move_to(cr, 0.22, 0.06);
    cairo_curve_to(cr, 0.34, -0.16, 0.48, -0.3, 0.6, -0.38);
    c.Stroke(p.outline, lw * 0.6);
    // Soft cap.
    cairo_move_to(cr, -0.5, 0.22);
    cairo_curve_to(cr, -0.52, -0.12, -0.2, -0.28, 0.08, -0.24);
    cairo_curve_to(cr, 0.36, -0.2, 0.5, 0.0, 0.48, 0.22);
    cairo_close_path(cr);
    c.SetVerticalGradient(-0.28, 0.22, p.robe.Lighter(0.25), p.robe.Darker(0.15));
    cairo_fill_preserve(cr);
    c.Stroke(p.outline, lw);
    c.RoundedRect(-0.54, 0.12, 1.08, 0.16, 0.07);
    c.FillPreserve(p.trim);
    c.Stroke(p.outline, lw);
}

}  // namespace

void CourtFigure::Headwear(const Canvas& canvas, int rank, double cx, double cy, double size,
                           const CourtPalette& palette) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    const double lw = 0.035;
    switch (rank) {
        case KING:
            Crown(canvas, palette, lw);
            break;
        case QUEEN:
            Diadem(canvas, palette, lw);
            break;
        case JACK:
            Cap(canvas, palette, lw);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

void CourtFigure::DrawHalf(const Canvas& canvas, int rank, int suit, double x, double y, double w,
                           double h, const CourtPalette& p) {
    if (rank < JACK || rank > KING) return;
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    // The figure's robe runs on below the box, so a caller cutting the two ends on a slant
    // finds cloth there to cut.
    cairo_rectangle(cr, x, y, w, h * 1.5);
    cairo_clip(cr);
    // Work in units of the figure's height with the origin at the bottom centre (the card's
    // middle). A narrow panel scales the figure down only so far: its shoulders may run off the
    // panel's sides, as on printed courts, but its head and attributes stay inside.
    const double u = std::min(h, w / 1.1);
    cairo_translate(cr, x + w / 2.0, y + h);
    cairo_scale(cr, u, u);
    const double lw = 0.022;
    const double half = w / u / 2.0;

    // Robe across the shoulders, running off the bottom edge into the mirrored half.
    cairo_move_to(cr, -0.66, 0.4);
    cairo_line_to(cr, -0.66, 0.02);
    cairo_curve_to(cr, -0.64, -0.26, -0.5, -0.38, -0.2, -0.42);
    cairo_line_to(cr, 0.2, -0.42);
    cairo_curve_to(cr, 0.5, -0.38, 0.64, -0.26, 0.66, 0.02);
    cairo_line_to(cr, 0.66, 0.4);
    cairo_close_path(cr);
    canvas.SetVerticalGradient(-0.42, 0.3, p.robe.Lighter(0.15), p.robe.Darker(0.1));
    cairo_fill_preserve(cr);
    canvas.Stroke(p.outline, lw);
    // A contrasting front panel with a trim edge.
    cairo_move_to(cr, -0.2, -0.42);
    cairo_line_to(cr, -0.08, 0.4);
    cairo_line_to(cr, 0.08, 0.4);
    cairo_line_to(cr, 0.2, -0.42);
    cairo_close_path(cr);
    canvas.FillPreserve(p.accent);
    canvas.Stroke(p.outline, lw);
    for (int i = 0; i < 4; ++i) {
        const double yy = -0.34 + i * 0.1;
        canvas.Circle(0.0, yy, 0.022);
        canvas.Fill(p.trim);
    }
    // Shoulder trim: ermine for the King, a lace collar for the Queen, a plain band for the Jack.
    cairo_move_to(cr, -0.56, -0.22);
    cairo_curve_to(cr, -0.4, -0.36, -0.3, -0.38, -0.2, -0.42);
    cairo_line_to(cr, 0.2, -0.42);
    cairo_curve_to(cr, 0.3, -0.38, 0.4, -0.36, 0.56, -0.22);
    cairo_curve_to(cr, 0.4, -0.28, 0.24, -0.3, 0.0, -0.3);
    cairo_curve_to(cr, -0.24, -0.3, -0.4, -0.28, -0.56, -0.22);
    cairo_close_path(cr);
    canvas.FillPreserve(rank == KING ? p.panel.Lighter(0.85) : p.trim);
    canvas.Stroke(p.outline, lw);
    if (rank == KING) {
        for (double xx : {-0.4, -0.24, 0.24, 0.4}) {
            cairo_move_to(cr, xx, -0.32);
            cairo_line_to(cr, xx, -0.29);
            canvas.Stroke(p.outline, 0.028);
        }
    }

    // Neck and head.
    canvas.RoundedRect(-0.06, -0.5, 0.12, 0.1, 0.02);
    canvas.Fill(p.skin.Darker(0.08));
    if (rank == QUEEN) {
        // Long hair framing the face, drawn behind it.
        cairo_move_to(cr, -0.17, -0.72);
        cairo_curve_to(cr, -0.3, -0.6, -0.3, -0.44, -0.24, -0.36);
        cairo_line_to(cr, 0.24, -0.36);
        cairo_curve_to(cr, 0.3, -0.44, 0.3, -0.6, 0.17, -0.72);
        cairo_close_path(cr);
        canvas.FillPreserve(p.hair);
        canvas.Stroke(p.outline, lw);
    }
    canvas.Ellipse(0.0, -0.62, 0.14, 0.16);
    canvas.FillPreserve(p.skin);
    canvas.Stroke(p.outline, lw);
    if (rank == KING) {
        // Beard and moustache.
        cairo_move_to(cr, -0.14, -0.62);
        cairo_curve_to(cr, -0.14, -0.44, -0.06, -0.4, 0.0, -0.38);
        cairo_curve_to(cr, 0.06, -0.4, 0.14, -0.44, 0.14, -0.62);
        cairo_curve_to(cr, 0.08, -0.54, -0.08, -0.54, -0.14, -0.62);
        cairo_close_path(cr);
        canvas.FillPreserve(p.hair);
        canvas.Stroke(p.outline, lw);
    } else if (rank == JACK) {
        // A page-boy cut over the ears.
        cairo_move_to(cr, -0.15, -0.6);
        cairo_curve_to(cr, -0.18, -0.72, -0.1, -0.78, 0.0, -0.78);
        cairo_curve_to(cr, 0.1, -0.78, 0.18, -0.72, 0.15, -0.6);
        cairo_line_to(cr, 0.1, -0.66);
        cairo_line_to(cr, -0.1, -0.66);
        cairo_close_path(cr);
        canvas.FillPreserve(p.hair);
        canvas.Stroke(p.outline, lw);
    }
    // Eyes, nose and mouth: a few strokes are enough at card size.
    canvas.Circle(-0.05, -0.64, 0.015);
    canvas.Fill(p.outline);
    canvas.Circle(0.05, -0.64, 0.015);
    canvas.Fill(p.outline);
    cairo_move_to(cr, 0.0, -0.62);
    cairo_line_to(cr, -0.01, -0.58);
    canvas.Stroke(p.outline.WithAlpha(0.6), 0.012);
    cairo_move_to(cr, -0.03, -0.53);
    cairo_curve_to(cr, -0.01, -0.52, 0.01, -0.52, 0.03, -0.53);
    canvas.Stroke(rank == KING ? p.outline : p.accent.Darker(0.2), 0.016);

    // Head-dress on top.
    cairo_save(cr);
    cairo_translate(cr, 0.0, rank == JACK ? -0.8 : -0.82);
    const double hw = rank == JACK ? 0.34 : 0.3;
    cairo_scale(cr, hw, hw);
    if (rank == KING) Crown(canvas, p, lw / hw);
    if (rank == QUEEN) Diadem(canvas, p, lw / hw);
    if (rank == JACK) Cap(canvas, p, lw / hw);
    cairo_restore(cr);

    // What each holds: the King a sceptre, the Queen a flower, the Jack a halberd.
    const double sx = -0.38;
    if (rank == KING) {
        cairo_move_to(cr, sx, -0.05);
        cairo_line_to(cr, sx, -0.78);
        canvas.Stroke(p.outline, 0.05);
        cairo_move_to(cr, sx, -0.05);
        cairo_line_to(cr, sx, -0.78);
        canvas.Stroke(p.trim, 0.03);
        canvas.Circle(sx, -0.8, 0.05);
        canvas.FillPreserve(p.trim);
        canvas.Stroke(p.outline, lw);
    } else if (rank == QUEEN) {
        cairo_move_to(cr, sx, -0.1);
        cairo_curve_to(cr, sx + 0.02, -0.3, sx - 0.02, -0.5, sx, -0.62);
        canvas.Stroke(p.outline, 0.025);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            canvas.Circle(sx + 0.045 * std::cos(a), -0.66 + 0.045 * std::sin(a), 0.035);
            canvas.FillPreserve(p.accent);
            canvas.Stroke(p.outline, lw * 0.6);
        }
        canvas.Circle(sx, -0.66, 0.025);
        canvas.Fill(p.trim);
    } else {
        cairo_move_to(cr, sx, 0.0);
        cairo_line_to(cr, sx, -0.84);
        canvas.Stroke(p.outline, 0.04);
        cairo_move_to(cr, sx, -0.86);
        cairo_line_to(cr, sx - 0.07, -0.74);
        cairo_curve_to(cr, sx - 0.02, -0.72, sx + 0.02, -0.72, sx + 0.07, -0.74);
        cairo_close_path(cr);
        canvas.FillPreserve(p.panel.Lighter(0.7));
        canvas.Stroke(p.outline, lw);
    }

    // The suit beside the figure, as printed court cards carry it.
    cairo_new_path(cr);
    SuitPath::Append(cr, suit, half - 0.15, -0.8, 0.17);
    canvas.Fill(p.ink);
    cairo_restore(cr);
}

}  // namespace Art
