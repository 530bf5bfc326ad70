#include <cmath>
#include <string>

#include "app/art/Art.h"
#include "app/art/Canvas.h"
#include "app/art/Colour.h"
#include "app/art/Typeface.h"

namespace Art {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Alternating warm and cool sectors, so neighbours always differ.
constexpr std::uint32_t kSectorColours[8] = {0xE5484D, 0xF5B93A, 0x3D8FE0, 0x45B36B,
                                             0xE5484D, 0xF5B93A, 0x3D8FE0, 0x9358D0};

// The sector of prize k (1..8) is centred at this angle, in cairo's radians (clockwise from the
// +x axis, y pointing down): the top plus k eighths of a turn.
double SectorCentre(int k) {
    return -kPi / 2 + k * kPi / 4;
}
}  // namespace

Image LuckyWheel(int size, const std::string (&labels)[8], bool lit) {
    Canvas c(size, size);
    cairo_t* cr = c.Cr();
    const double s = std::max(1, size);
    const double cx = s / 2, cy = s / 2;
    const double rim = s * 0.49, r = s * 0.43;

    c.Circle(cx, cy, rim);
    c.SetRadialGradient(cx, cy, rim, Colour::Hex(0x8A4E1C), Colour::Hex(0x5A2E0C));
    cairo_fill(cr);
    for (int k = 1; k <= 8; ++k) {
        const double a = SectorCentre(k);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - kPi / 8, a + kPi / 8);
        cairo_close_path(cr);
        c.SetRadialGradient(cx, cy, r, Colour::Hex(kSectorColours[k - 1]).Lighter(0.25),
                            Colour::Hex(kSectorColours[k - 1]));
        cairo_fill_preserve(cr);
        c.Stroke(Colour::Hex(0xFFF4D6, 0.9), s * 0.006);
    }
    // Lights on the rim, one between every two sectors and one in the middle of each.
    for (int i = 0; i < 16; ++i) {
        const double a = SectorCentre(0) + i * kPi / 8;
        const double lx = cx + (r + (rim - r) / 2) * std::cos(a);
        const double ly = cy + (r + (rim - r) / 2) * std::sin(a);
        c.Circle(lx, ly, s * 0.012);
        c.Fill(lit && i % 2 == 0 ? Colour::Hex(0xFFF1A8) : Colour::Hex(0xE8C27A, 0.7));
    }
    // The labels, upright when their sector is at the top.
    for (int k = 1; k <= 8; ++k) {
        const std::string& label = labels[k - 1];
        const auto br = label.find('\n');
        const std::string amount = label.substr(0, br);
        const std::string kind = br == std::string::npos ? "" : label.substr(br + 1);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, SectorCentre(k) + kPi / 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        Typeface::DrawCentred(cr, amount, 0, -r * 0.56, s * 0.045, Typeface::Family::Sans, true);
        if (!kind.empty()) {
            // Narrow near the hub: a long word is set smaller so it keeps to its own sector.
            double h = s * 0.030;
            const double room = 2 * (r * 0.38 - h / 2) * std::tan(kPi / 8) * 0.8;
            const double ink = Typeface::InkWidth(cr, kind, h, Typeface::Family::Sans, true);
            if (ink > room) h *= room / ink;
            Typeface::DrawCentred(cr, kind, 0, -r * 0.38, h, Typeface::Family::Sans, true);
        }
        cairo_restore(cr);
    }
    // The hub.
    c.Circle(cx, cy, s * 0.085);
    c.SetRadialGradient(cx, cy, s * 0.085, Colour::Hex(0xFFE58A), Colour::Hex(0xD99A1E));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x7A4A10), s * 0.008);
    return c.ToImage();
}

Image WheelPointer(int width, int height) {
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    const double w = std::max(1, width), h = std::max(1, height);
    cairo_move_to(cr, w * 0.1, h * 0.08);
    cairo_line_to(cr, w * 0.9, h * 0.08);
    cairo_line_to(cr, w * 0.5, h * 0.95);
    cairo_close_path(cr);
    c.SetVerticalGradient(0, h, Colour::Hex(0xFFE27A), Colour::Hex(0xD08A12));
    cairo_fill_preserve(cr);
    c.Stroke(Colour::Hex(0x6B3B12), std::max(1.0, w * 0.06));
    c.Circle(w * 0.5, h * 0.3, w * 0.12);
    c.Fill(Colour::Hex(0xFFFFFF, 0.85));
    return c.ToImage();
}

}  // namespace Art
