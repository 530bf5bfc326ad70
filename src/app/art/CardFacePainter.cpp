/*
 * Paints card faces, and the rounded outlines used for slots and glows, as images. Draw lays down
 * the paper and its edge, then follows the style's layout: one large index with a big sign or
 * monogram, or two mirrored corner indexes around pips, an ace or a court design. Sizes are
 * fractions of the card's width or height, with minimum widths for thin lines, so one drawing
 * serves many resolutions. The helpers share a single cairo context, and those that move or turn
 * it restore it before returning.
 */
#include "app/art/CardFacePainter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/art/Canvas.h"
#include "app/art/CourtFigure.h"
#include "app/art/RankGlyph.h"
#include "app/art/SuitPath.h"

namespace Art {
namespace {

// A pip's place as a fraction of the pip area; Draw turns it into pixels, so these tables do not
// depend on the card's size.
struct Pip {
    double x;  // 0 left column, 0.5 middle, 1 right column
    double y;  // 0 top row .. 1 bottom row
};

// The traditional pip arrangements; pips below the middle are printed upside down.
std::vector<Pip> PipsOf(int rank) {
    // Nines and tens have four pips in each side column, so their rows are a third apart. The
    // ten's middle pips, at 1/6 and 5/6, fall halfway between the outer pairs of rows.
    const double t = 1.0 / 3.0;
    switch (rank) {
        case 2:
            return {{0.5, 0}, {0.5, 1}};
        case 3:
            return {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
        case 4:
            return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        case 5:
            return {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
        case 6:
            return {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
        case 7:
            return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
        case 8:
            return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}};
        case 9:
            return {{0, 0},     {1, 0},     {0, t}, {1, t}, {0.5, 0.5},
                    {0, 2 * t}, {1, 2 * t}, {0, 1}, {1, 1}};
        case 10:
            return {{0, 0},     {1, 0},     {0.5, 1.0 / 6}, {0, t}, {1, t},
                    {0, 2 * t}, {1, 2 * t}, {0.5, 5.0 / 6}, {0, 1}, {1, 1}};
        // Draw handles aces and courts before it asks for pips, so they need no entry here.
        default:
            return {};
    }
}

// Draws one suit sign centred on (cx, cy). The path is built around the origin after the move and
// the optional half turn, so a flipped sign turns in place, and its gradient turns with it.
void FillSuit(const Canvas& c, int suit, double cx, double cy, double size, const Colour& ink,
              bool flipped = false) {
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    // Drops whatever path an earlier call left, which the fill would otherwise paint too.
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy);
    if (flipped) cairo_rotate(cr, M_PI);
    SuitPath::Append(cr, suit, 0, 0, size);
    // A soft top-to-bottom sheen keeps large signs from looking flat without changing the hue.
    c.SetVerticalGradient(-size / 2, size / 2, ink.Lighter(0.12), ink.Darker(0.12));
    // Canvas::Fill would replace the gradient with a flat colour, so cairo's own fill is used.
    cairo_fill(cr);
    cairo_restore(cr);
}

// The rank index and small suit of one corner, drawn at the top-left; the bottom-right copy is
// the same drawing turned by half a turn about the card's centre.
void CornerIndex(const Canvas& c, const FaceStyle& s, int rank, int suit, const Colour& ink,
                 double w, double h) {
    cairo_t* cr = c.Cr();
    const double ih = s.indexHeight * h;
    const double cx = 0.125 * w;
    const double top = 0.05 * h;
    // The index column is kept to this width so it never crowds the pips or the court panel;
    // wide letters and "10" are narrowed rather than shrunk, which keeps them tall and legible.
    const double maxWidth = 0.17 * w;
    c.SetColour(ink);
    if (s.index == FaceStyle::Index::Picture) {
        // A picture rank keeps its proportions: rather than being squeezed, its height is capped
        // so that height times aspect stays within 1.1 times the column width.
        const double gh = std::min(ih, maxWidth * 1.1 / RankGlyph::Aspect(rank));
        RankGlyph::Draw(cr, rank, cx, top + ih / 2, gh, 0.19);
    } else {
        const char* text = CardFacePainter::RankText(rank);
        const double natural = Typeface::InkWidth(cr, text, ih, s.family, true);
        // On a card 200 wide the limit is 34, so text 40 wide is drawn at a factor of 0.85;
        // narrower text keeps its natural width.
        const double squeeze = natural > maxWidth ? maxWidth / natural : 1.0;
        Typeface::DrawCentred(cr, text, cx, top + ih / 2, ih, s.family, true, squeeze);
    }
    const double ss = 0.1 * h;
    // The sign hangs below the index with a gap of 0.025 of the height. With h = 300 and an index
    // 45 high, its centre is at 15 + 45 + 7.5 + 15 = 82.5.
    FillSuit(c, suit, cx, top + ih + 0.025 * h + ss / 2, ss, ink);
}

// The big-index layout shows rank and suit once, large, along the top edge, where they stay
// readable on a column of overlapping cards and on a small phone.
void BigCorner(const Canvas& c, const FaceStyle& s, int rank, int suit, const Colour& ink, double w,
               double h) {
    cairo_t* cr = c.Cr();
    const double ih = s.indexHeight * h;
    const double top = 0.04 * h;
    const char* text = CardFacePainter::RankText(rank);
    const double ss = ih * 0.86;
    // Rank and suit share the top edge; a wide rank is narrowed to leave a gap before the suit.
    const double room = w * 0.74 - ss * SuitPath::Aspect(suit);
    const double natural = Typeface::InkWidth(cr, text, ih, s.family, true);
    const double squeeze = natural > room ? room / natural : 1.0;
    const double iw = natural * squeeze;
    c.SetColour(ink);
    // The text is placed by its centre, so half the squeezed width is added to the margin to keep
    // its left edge fixed.
    Typeface::DrawCentred(cr, text, 0.08 * w + iw / 2, top + ih / 2, ih, s.family, true, squeeze);
    FillSuit(c, suit, w - 0.08 * w - ss * SuitPath::Aspect(suit) / 2, top + ih / 2, ss, ink);
}

// Palette for the many-coloured courts. Robe and accent contrast: red suits wear the style's red
// with blue, black suits dark blue with red. Hair alternates with the parity of the suit number,
// so it does not follow the red and black split.
CourtPalette FullColour(const FaceStyle& s, int suit) {
    const bool red = SuitPath::IsRed(suit);
    CourtPalette p;
    p.ink = red ? s.red : s.black;
    p.robe = red ? s.red : Colour::Hex(0x23356E);
    p.accent = red ? Colour::Hex(0x2B5DAA) : Colour::Hex(0xC62A2F);
    p.trim = Colour::Hex(0xEDB53A);
    p.skin = Colour::Hex(0xF7D9BC);
    p.hair = suit % 2 == 0 ? Colour::Hex(0x6B4A2E) : Colour::Hex(0xE3B24A);
    p.outline = Colour::Hex(0x1A1A1A);
    p.panel = Colour::Hex(0xFFF7E6);
    return p;
}

// Palette for the cameo courts: tints and shades of the suit's ink, with skin and panel left in
// the paper colour as if only one ink had been printed.
CourtPalette OneInk(const FaceStyle& s, int suit) {
    const Colour ink = SuitPath::IsRed(suit) ? s.red : s.black;
    CourtPalette p;
    p.ink = ink;
    p.robe = ink.Lighter(0.1);
    p.accent = ink.Lighter(0.45);
    p.trim = ink.Lighter(0.7);
    p.skin = s.paperTop;
    p.hair = ink.Lighter(0.3);
    p.outline = ink.Darker(0.35);
    p.panel = s.paperTop;
    return p;
}

void FigurePanel(const Canvas& c, const FaceStyle& s, int rank, int suit, double w, double h) {
    cairo_t* cr = c.Cr();
    const bool cameo = s.court == FaceStyle::Court::Cameo;
    const CourtPalette p = cameo ? OneInk(s, suit) : FullColour(s, suit);
    const Colour ink = SuitPath::IsRed(suit) ? s.red : s.black;
    const double px = 0.21 * w;
    const double py = 0.06 * h;
    const double pw = w - 2 * px;
    const double ph = h - 2 * py;
    // The cut falls from left to right by this amount above and below the middle. With h = 300 it
    // is 18.48, so the line goes from 168.48 on the left to 131.52 on the right. A half turn about
    // the centre maps that line onto itself, so the two ends meet without gap or overlap.
    const double slant = 0.07 * ph;
    cairo_save(cr);
    if (cameo) {
        c.Ellipse(w / 2, h / 2, pw / 2, ph / 2);
        c.SetRadialGradient(w / 2, h / 2, ph / 2, s.paperTop, s.paperBottom.Darker(0.05));
    } else {
        c.RoundedRect(px, py, pw, ph, 0.03 * w);
        c.SetVerticalGradient(py, py + ph, p.panel, p.panel.Darker(0.04));
    }
    cairo_fill_preserve(cr);
    cairo_clip_preserve(cr);
    // The preserved outline has to go, or it would become part of the cutting path built for each
    // half.
    cairo_new_path(cr);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            // Turns about the card's centre: move it to the origin, rotate, move back. The same
            // code then draws the lower end upside down.
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, M_PI);
            cairo_translate(cr, -w / 2, -h / 2);
        }
        // The two ends meet on a slanted line, as on printed courts; each end is cut along it.
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + pw, py);
        cairo_line_to(cr, px + pw, h / 2 - slant);
        cairo_line_to(cr, px, h / 2 + slant);
        cairo_close_path(cr);
        // This clip combines with the panel's, so a figure is held both to its own side of the cut
        // and to the panel.
        cairo_clip(cr);
        CourtFigure::DrawHalf(c, rank, suit, px, py, pw, ph / 2, p);
        // Ends this half's clip and turn; without it the second half would be limited to the area
        // shared with the first.
        cairo_restore(cr);
    }
    // The panel's clip ends here, so the frame below is stroked at its full width.
    cairo_restore(cr);
    // The dividing line between the two ends and the panel's frame.
    cairo_move_to(cr, px, h / 2 + slant);
    cairo_line_to(cr, px + pw, h / 2 - slant);
    c.Stroke(p.outline.WithAlpha(0.5), std::max(0.6, w / 160));
    if (cameo) {
        c.Ellipse(w / 2, h / 2, pw / 2, ph / 2);
        c.Stroke(ink, std::max(1.0, w / 70));
        c.Ellipse(w / 2, h / 2, pw / 2 - w / 40, ph / 2 - w / 40);
        c.Stroke(ink.WithAlpha(0.6), std::max(0.6, w / 160));
    } else {
        c.RoundedRect(px, py, pw, ph, 0.03 * w);
        c.Stroke(ink, std::max(1.0, w / 80));
    }
}

// Draws a single upright emblem, the rank's headwear above a suit sign, on a pale plate reaching
// from 0.2 to 0.8 of the height.
void EmblemCourt(const Canvas& c, const FaceStyle& s, int rank, int suit, double w, double h) {
    const Colour ink = SuitPath::IsRed(suit) ? s.red : s.black;
    CourtPalette p;
    p.ink = ink;
    p.robe = ink;
    p.accent = SuitPath::IsRed(suit) ? Colour::Hex(0x2E64C8) : Colour::Hex(0xE0283A);
    p.trim = Colour::Hex(0xF2BC3C);
    p.skin = Colour::Hex(0xF7D9BC);
    p.hair = ink;
    p.outline = ink.Darker(0.45);
    p.panel = Colour::Hex(0xFFFFFF);
    // A tinted plate carries the emblem so the court cards stand out in a column.
    const double px = 0.25 * w;
    const double py = 0.2 * h;
    c.RoundedRect(px, py, w - 2 * px, h - 2 * py, 0.06 * w);
    c.SetVerticalGradient(py, h - py, ink.Lighter(0.9), ink.Lighter(0.78));
    cairo_fill(c.Cr());
    CourtFigure::Headwear(c, rank, w / 2, 0.42 * h, 0.42 * w, p);
    FillSuit(c, suit, w / 2, 0.62 * h, 0.26 * w, ink);
}

void MonogramCourt(const Canvas& c, const FaceStyle& s, int rank, int suit, double w, double h) {
    cairo_t* cr = c.Cr();
    const Colour ink = SuitPath::IsRed(suit) ? s.red : s.black;
    const double cx = w / 2;
    // The medallion sits below the middle to leave the top edge to the large rank and suit. On a
    // 200 by 280 card its centre is at 183.4 and its radius 72, so it spans about 111 to 255.
    const double cy = 0.655 * h;
    const double r = 0.36 * w;
    c.Circle(cx, cy, r);
    c.SetRadialGradient(cx, cy - r * 0.3, r * 1.2, ink.Lighter(0.92), ink.Lighter(0.75));
    cairo_fill_preserve(cr);
    c.Stroke(ink, std::max(1.0, w / 40));
    c.Circle(cx, cy, r * 0.86);
    c.Stroke(ink.WithAlpha(0.45), std::max(0.6, w / 120));
    c.SetColour(ink);
    // The letter is in the serif family whatever the style's own family is, and slightly below
    // centre to make room for the headwear.
    Typeface::DrawCentred(cr, CardFacePainter::RankText(rank), cx, cy + r * 0.1, r * 0.95,
                          Typeface::Family::Serif, true);
    CourtPalette p;
    p.ink = ink;
    p.robe = ink;
    p.accent = ink.Lighter(0.4);
    p.trim = Colour::Hex(0xF2BC3C);
    p.skin = Colour::Hex(0xF7D9BC);
    p.hair = ink;
    p.outline = ink.Darker(0.4);
    p.panel = Colour::Hex(0xFFFFFF);
    // Drawn last, because it is centred near the medallion's upper rim and must overlap both
    // rings.
    CourtFigure::Headwear(c, rank, cx, cy - r * 0.86, r * 1.0, p);
}

}  // namespace

const char* CardFacePainter::RankText(int rank) {
    // The empty first entry lets the rank serve as the index directly; ranks outside 1 to 13 also
    // give an empty string.
    static const char* const texts[] = {"",  "A", "2", "3",  "4", "5", "6",
                                        "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 1 && rank <= 13 ? texts[rank] : "";
}

double CardFacePainter::CornerRadius(int width, int height) {
    // Uses 7.5 percent of the shorter side, at least 2 pixels: a 200 by 280 card gets 15. The card
    // backs call this too, so fronts and backs share one outline.
    return std::max(2.0, 0.075 * std::min(width, height));
}

namespace {
// A rim of `line` pixels in the card's outline over a filled inside.
Image Outline(int width, int height, double line, Colour fill, Colour rim) {
    Canvas c(width, height);
    const double w = c.Width();
    const double h = c.Height();
    // Half the line width is taken off each side so the centred stroke stays inside the image.
    c.RoundedRect(line / 2, line / 2, w - line, h - line,
                  CardFacePainter::CornerRadius(c.Width(), c.Height()));
    c.FillPreserve(fill);
    c.Stroke(rim, line);
    return c.ToImage();
}
}  // namespace

Image CardFacePainter::Slot(int width, int height) {
    // Raising the width to one matches the canvas's own minimum. The rim is a 45th of the width,
    // so 4 pixels at 180, and the faint fill lets the table show through.
    return Outline(width, height, std::max(1.0, std::max(width, 1) / 45.0),
                   Colour::Hex(0x000000, 0.12), Colour::Hex(0xFFFFFF, 0.45));
}

Image CardFacePainter::Glow(int width, int height) {
    // A much thicker rim than the slot's, a 16th of the width: 10 pixels at 160.
    return Outline(width, height, std::max(2.0, std::max(width, 1) / 16.0),
                   Colour::Hex(0xFFE890, 0.18), Colour::Hex(0xFFD54A, 0.95));
}

Image CardFacePainter::Draw(const FaceStyle& s, int rank, int suit, int width, int height) {
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    const double edge = std::max(1.0, w / 110);

    c.RoundedRect(edge / 2, edge / 2, w - edge, h - edge, CornerRadius(c.Width(), c.Height()));
    c.SetVerticalGradient(0, h, s.paperTop, s.paperBottom);
    cairo_fill_preserve(cr);
    c.Stroke(s.edge, edge);
    if (s.innerFrame) {
        const double inset = 0.045 * w;
        c.RoundedRect(inset, inset, w - 2 * inset, h - 2 * inset,
                      CornerRadius(width, height) * 0.6);
        c.Stroke(s.edge.WithAlpha(0.55), std::max(0.6, w / 180));
    }
    // An unknown rank or suit yields blank paper with its edge and optional frame. Returning here
    // means the code below can count on a rank of 1 to 13 and a suit of 0 to 3.
    const bool known = rank >= 1 && rank <= 13 && suit >= 0 && suit <= 3;
    if (!known) return c.ToImage();

    const Colour ink = SuitPath::IsRed(suit) ? s.red : s.black;
    const bool court = rank >= 11;

    // This layout has one index and one upright design, so it returns before the mirrored corners
    // are drawn.
    if (s.layout == FaceStyle::Layout::BigSuit) {
        BigCorner(c, s, rank, suit, ink, w, h);
        if (court) {
            MonogramCourt(c, s, rank, suit, w, h);
        } else {
            FillSuit(c, suit, w / 2, 0.645 * h, 0.52 * w, ink);
        }
        return c.ToImage();
    }

    // The second pass turns the context half a turn about the centre, so the same call produces
    // the lower right corner.
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, M_PI);
            cairo_translate(cr, -w / 2, -h / 2);
        }
        CornerIndex(c, s, rank, suit, ink, w, h);
        cairo_restore(cr);
    }

    if (rank == 1) {
        const double size = suit == SuitPath::SPADES ? 0.5 * w : 0.38 * w;
        FillSuit(c, suit, w / 2, h / 2, size, ink);
        // Only the ace of spades is larger and ringed, and the emblem style leaves the ring out.
        if (suit == SuitPath::SPADES && s.court != FaceStyle::Court::Emblem) {
            // The ace of spades traditionally carries an ornament around its pip.
            c.Ellipse(w / 2, h / 2, 0.34 * w, 0.34 * w);
            c.Stroke(ink.WithAlpha(0.35), std::max(0.6, w / 150));
        }
    } else if (court) {
        // Courts of the remaining kinds go to FigurePanel, which itself tells the cameo from the
        // full-colour design.
        if (s.court == FaceStyle::Court::Emblem) {
            EmblemCourt(c, s, rank, suit, w, h);
        } else {
            FigurePanel(c, s, rank, suit, w, h);
        }
    } else {
        // Pip centres lie in this box. On a 200 by 300 card it spans 70 to 130 across and 63 to
        // 237 down, so the ten's upper middle pip, at 1/6, lands at 63 + 174 / 6 = 92.
        const double left = 0.35 * w;
        const double right = 0.65 * w;
        const double top = 0.21 * h;
        const double bottom = 0.79 * h;
        const double size = 0.165 * w;
        for (const Pip& pip : PipsOf(rank)) {
            const double x = left + (right - left) * pip.x;
            const double y = top + (bottom - top) * pip.y;
            // The strict comparison keeps pips in the exact middle row upright.
            FillSuit(c, suit, x, y, size, ink, pip.y > 0.5);
        }
    }
    return c.ToImage();
}

}  // namespace Art
