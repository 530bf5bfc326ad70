/*
 * Paints the table backgrounds from a fixed list of styles, each naming a pattern, three colours
 * and a seed. Draw wraps the index to a style, makes a canvas and runs the one routine for that
 * pattern. Felt, damask, night and hexes lay down the vignette, then their motif, then grain over
 * everything; wood computes each pixel itself instead. What looks random is noise keyed by a
 * position or counter and the style's seed, so the same arguments give the same picture. Motif
 * sizes are fractions of the shorter side, which keeps the look alike at different resolutions.
 */
#include "app/art/BackgroundPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "app/art/Canvas.h"
#include "app/art/Noise.h"
#include "app/art/SuitPath.h"

namespace Art {
namespace {

enum class Kind { Felt, Damask, Wood, Night, Hexes };

// For the patterns with a vignette, centre and rim are the two ends of its gradient and accent
// colours the motif. Wood blends from rim to accent and doesn't read centre. The seed sets apart
// two styles of the same kind, such as the two felts.
struct TableStyle {
    const char* name;
    Kind kind;
    Colour centre;
    Colour rim;
    Colour accent;
    std::uint32_t seed;
};

// A new player's table is number 5, so the green felt of every card room sits there.
constexpr std::array<TableStyle, 6> STYLES{{
    {"Blue Felt", Kind::Felt, Colour::Hex(0x2F7FC0), Colour::Hex(0x0E3763), Colour::Hex(0xFFFFFF),
     11},
    {"Burgundy", Kind::Damask, Colour::Hex(0x9A2438), Colour::Hex(0x3E0A16), Colour::Hex(0xE8B04B),
     23},
    {"Walnut", Kind::Wood, Colour::Hex(0x8A5A34), Colour::Hex(0x3C2414), Colour::Hex(0xC28A55), 37},
    {"Night Sky", Kind::Night, Colour::Hex(0x3B2F7A), Colour::Hex(0x0A0C24), Colour::Hex(0xFFF3C8),
     41},
    {"Lagoon", Kind::Hexes, Colour::Hex(0x1C9A95), Colour::Hex(0x0A4249), Colour::Hex(0xBDF5EE),
     53},
    {"Green Felt", Kind::Felt, Colour::Hex(0x2E9A4E), Colour::Hex(0x0C4A24), Colour::Hex(0xFFFFFF),
     67},
}};

const TableStyle& StyleOf(int index) {
    const int n = static_cast<int>(STYLES.size());
    // The remainder takes the sign of the index in C++, so n is added and the remainder taken
    // again: -1 becomes 5, and 7 becomes 1.
    return STYLES[((index % n) + n) % n];
}

// The lit centre of the table: in landscape the middle, in portrait a little above it, where
// the columns are.
void Vignette(const Canvas& c, const TableStyle& s, bool landscape) {
    const double w = c.Width();
    const double h = c.Height();
    const double cy = landscape ? h * 0.5 : h * 0.4;
    // Wide enough to keep each corner inside the gradient. In landscape a corner is half the
    // diagonal away, about 81% of this radius; in portrait the bottom corners are further out but
    // still within it.
    const double r = std::hypot(w, h) * 0.62;
    c.SetRadialGradient(w / 2, cy, r, s.centre, s.rim);
    cairo_paint(c.Cr());
}

// Adds fine grain to every pixel in place: felt fibres, paper tooth. Works on cairo's
// premultiplied data, which is fine because the backgrounds are opaque.
void Grain(const Canvas& c, double amount, std::uint32_t seed) {
    cairo_surface_t* surface = cairo_get_target(c.Cr());
    // cairo must finish pending drawing before the pixels are touched directly, and must be told
    // afterwards, by the mark_dirty call below, that they changed.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < c.Height(); ++y) {
        // Rows lie stride bytes apart, which need not equal four times the width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < c.Width(); ++x) {
            // One offset serves all three channels, so grain changes brightness and hardly the
            // hue. A hash of 0.9 with amount 0.035 gives about +7, turning a channel of 200 into
            // 207.
            const double n = (Noise::Hash(x, y, seed) - 0.5) * 2 * amount * 255;
            const std::uint32_t p = row[x];
            auto ch = [&](int shift) {
                // Clamped before shifting back, or an overflow would spill into the neighbouring
                // channel.
                const int v = static_cast<int>(((p >> shift) & 0xFF) + n);
                return static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
            };
            row[x] = (p & 0xFF000000u) | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void Felt(const Canvas& c, const TableStyle& s, bool landscape) {
    Vignette(c, s, landscape);
    // Large soft mottling, as real baize never lies perfectly even.
    const double w = c.Width();
    const double h = c.Height();
    const double unit = std::min(w, h);
    cairo_t* cr = c.Cr();
    // The second hash argument (1 to 4) gives each spot separate values for x, y, radius and tone.
    // Changing one of these numbers rearranges the felt.
    for (int i = 0; i < 18; ++i) {
        const double x = Noise::Hash(i, 1, s.seed) * w;
        const double y = Noise::Hash(i, 2, s.seed) * h;
        const double r = unit * (0.15 + 0.25 * Noise::Hash(i, 3, s.seed));
        const bool light = Noise::Hash(i, 4, s.seed) > 0.5;
        c.SetRadialGradient(x, y, r, (light ? s.centre.Lighter(0.1) : s.rim).WithAlpha(0.12),
                            s.rim.WithAlpha(0.0));
        // Only the spot's own square: painting the whole table for each spot is wasted work.
        cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
        cairo_fill(cr);
    }
    // A faint stitched border, like the rail of a card table.
    const double inset = unit * 0.035;
    // The dash pattern stays in the cairo context, so it is set between save and restore to keep
    // it off later strokes.
    cairo_save(cr);
    const double dash[] = {unit * 0.012, unit * 0.01};
    cairo_set_dash(cr, dash, 2, 0);
    c.RoundedRect(inset, inset, w - 2 * inset, h - 2 * inset, unit * 0.04);
    c.Stroke(s.accent.WithAlpha(0.16), std::max(1.0, unit * 0.004));
    cairo_restore(cr);
    Grain(c, 0.035, s.seed);
}

void Damask(const Canvas& c, const TableStyle& s, bool landscape) {
    Vignette(c, s, landscape);
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    const double cell = std::min(w, h) / 6.0;
    // A quiet repeat of the four suits on a diamond grid.
    int row = 0;
    // Rows are half a cell apart and odd rows start half a cell in, which makes the diamond grid.
    // Both loops run past the far edges so that signs cut off by the border are still drawn.
    for (double y = 0; y < h + cell; y += cell / 2, ++row) {
        int col = 0;
        for (double x = (row % 2) * cell / 2; x < w + cell; x += cell, ++col) {
            cairo_new_path(cr);
            // Even columns of a row share one suit and odd columns another: row 0 alternates 0 and
            // 2, row 1 alternates 1 and 3.
            SuitPath::Append(cr, (row + col * 2) % 4, x, y, cell * 0.22);
            c.Fill(s.accent.WithAlpha(0.07));
        }
    }
    Grain(c, 0.03, s.seed);
}

void Wood(const Canvas& c, const TableStyle& s, bool landscape) {
    // Planks run along the longer side of the screen, as a table top is built.
    cairo_surface_t* surface = cairo_get_target(c.Cr());
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = c.Width();
    const int h = c.Height();
    const double unit = std::min(w, h);
    const double plank = unit / 4.5;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // along: the grain direction; across: which plank.
            const double along = landscape ? x : y;
            const double across = landscape ? y : x;
            const int board = static_cast<int>(std::floor(across / plank));
            // With a shorter side of 1080 a plank is 240 wide, so across = 500 falls on board 2,
            // 20 pixels in.
            const double inBoard = across - board * plank;
            // Each board reads the noise from its own offset along the grain, so the pattern
            // breaks at a seam instead of running on into the next board.
            const double shift = Noise::Hash(board, 7, s.seed) * 1000;
            // Grain lines run along the board and waver slowly; fibres are fine streaks across.
            const double warp =
                Noise::Fractal((along + shift) / unit * 1.2, across / unit * 3, 3, s.seed);
            const double rings = 0.5 + 0.5 * std::sin(across / unit * 70 + warp * 7.0);
            const double fibre =
                Noise::Value((along + shift) / unit * 3, across / unit * 160, s.seed + 5);
            // The weights add up to 1, so t stays between 0 and 1 as long as its parts do. The
            // last part is constant over a board and gives each one its own tone.
            double t = 0.45 * rings + 0.35 * fibre + 0.2 * Noise::Hash(board, 9, s.seed);
            // Dark seams between boards.
            const double seam = std::min(inBoard, plank - inBoard);
            // At a shorter side of 1080 the darkest seam covers distances below 4.32 pixels from a
            // board's edge, and a lighter shade follows up to 10.8.
            const double seamShade = seam < unit * 0.004 ? 0.45 : (seam < unit * 0.01 ? 0.8 : 1.0);
            // Light falls on the middle of the table.
            const double dx = (x - w / 2.0) / w;
            const double dy = (y - h * (landscape ? 0.5 : 0.4)) / h;
            // Gives 1.05 at the lit centre and, in landscape, 0.5 in the corners. The factor above
            // 1 is one reason the channels below are clamped.
            const double light = 1.05 - 0.55 * (dx * dx + dy * dy) * 2;
            auto mix = [&](double a, double b) { return (a + (b - a) * t) * seamShade * light; };
            const int r = std::clamp(static_cast<int>(mix(s.rim.r, s.accent.r) * 255), 0, 255);
            const int g = std::clamp(static_cast<int>(mix(s.rim.g, s.accent.g) * 255), 0, 255);
            const int b = std::clamp(static_cast<int>(mix(s.rim.b, s.accent.b) * 255), 0, 255);
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void Night(const Canvas& c, const TableStyle& s, bool landscape) {
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    Vignette(c, s, landscape);
    const double unit = std::min(w, h);
    // Soft glows, then a field of stars of a few sizes.
    for (int i = 0; i < 5; ++i) {
        const double x = Noise::Hash(i, 11, s.seed) * w;
        const double y = Noise::Hash(i, 12, s.seed) * h * (landscape ? 1.0 : 0.8);
        c.SetRadialGradient(x, y, unit * 0.45, Colour::Hex(0x9A6BE0, 0.18),
                            Colour::Hex(0x9A6BE0, 0));
        cairo_rectangle(cr, x - unit * 0.45, y - unit * 0.45, unit * 0.9, unit * 0.9);
        cairo_fill(cr);
    }
    // The count follows the picture's shape, not its resolution: a square gets 140 stars, 1920 x
    // 1080 gets 248.
    const int stars = static_cast<int>(w * h / (unit * unit) * 140);
    for (int i = 0; i < stars; ++i) {
        const double x = Noise::Hash(i, 21, s.seed) * w;
        const double y = Noise::Hash(i, 22, s.seed) * h;
        // Cubing the hash keeps large stars rare: a hash of 0.5 adds only an eighth of the
        // possible extra radius.
        const double r = unit * (0.0012 + 0.0035 * std::pow(Noise::Hash(i, 23, s.seed), 3));
        c.Circle(x, y, std::max(0.4, r));
        c.Fill(s.accent.WithAlpha(0.35 + 0.6 * Noise::Hash(i, 24, s.seed)));
    }
    Grain(c, 0.012, s.seed);
}

void Hexes(const Canvas& c, const TableStyle& s, bool landscape) {
    Vignette(c, s, landscape);
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    const double r = std::min(w, h) / 14.0;
    // A hexagon standing on a point is r times the root of 3 wide. With rows 1.5 r apart and odd
    // rows shifted by half a width, the cells interlock as a honeycomb.
    const double dx = r * std::sqrt(3.0);
    int row = 0;
    for (double y = 0; y < h + r * 2; y += r * 1.5, ++row) {
        for (double x = (row % 2) * dx / 2; x < w + dx; x += dx) {
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                // Corners sit at 0.9 of the radius, which leaves a gap between neighbouring cells
                // instead of a shared edge.
                const double px = x + r * 0.9 * std::cos(a);
                const double py = y + r * 0.9 * std::sin(a);
                if (k == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
        }
    }
    // All outlines are gathered into one path and stroked in a single call.
    c.Stroke(s.accent.WithAlpha(0.08), std::max(1.0, r * 0.06));
    Grain(c, 0.025, s.seed);
}

}  // namespace

int BackgroundPainter::Count() {
    return static_cast<int>(STYLES.size());
}

const char* BackgroundPainter::Name(int index) {
    return StyleOf(index).name;
}

Image BackgroundPainter::Draw(int index, bool landscape, int width, int height) {
    const TableStyle& s = StyleOf(index);
    Canvas c(width, height);
    // A new Kind needs its own case here, since there is no default to paint something in its
    // place.
    switch (s.kind) {
        case Kind::Felt:
            Felt(c, s, landscape);
            break;
        case Kind::Damask:
            Damask(c, s, landscape);
            break;
        case Kind::Wood:
            Wood(c, s, landscape);
            break;
        case Kind::Night:
            Night(c, s, landscape);
            break;
        case Kind::Hexes:
            Hexes(c, s, landscape);
            break;
    }
    return c.ToImage();
}

}  // namespace Art
