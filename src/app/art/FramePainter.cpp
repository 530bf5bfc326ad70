/*
 * Draws a panel or button of the requested size and works out the insets that let it be stretched
 * without bending its corners. Rim, lip and, unless one is given, the radius are scaled from the
 * shorter side. The layers then go down back to front: shadow or lip, body, and last an inner line
 * on a panel or a gloss on a button. A separate lookup gives each style its text name.
 */
#include "app/art/FramePainter.h"

#include <algorithm>
#include <cmath>

#include "app/art/Canvas.h"

namespace Art {
namespace {

Colour BodyOf(FrameStyle style) {
    switch (style) {
        case FrameStyle::Panel:
            return Colour::Hex(0xFFF8EC);
        case FrameStyle::ButtonGreen:
            return Colour::Hex(0x43B85C);
        case FrameStyle::ButtonBlue:
            return Colour::Hex(0x3D8FF0);
        case FrameStyle::ButtonOrange:
            return Colour::Hex(0xF59A2E);
        case FrameStyle::ButtonGrey:
            return Colour::Hex(0x9AA3AD);
    }
    return Colour::Hex(0xFFFFFF);
}

}  // namespace

const char* FramePainter::Name(FrameStyle style) {
    switch (style) {
        case FrameStyle::Panel:
            return "panel";
        case FrameStyle::ButtonGreen:
            return "button_green";
        case FrameStyle::ButtonBlue:
            return "button_blue";
        case FrameStyle::ButtonOrange:
            return "button_orange";
        case FrameStyle::ButtonGrey:
            return "button_grey";
    }
    return "";
}

SlicedImage FramePainter::Draw(FrameStyle style, FrameState state, int width, int height,
                               int radius) {
    Canvas c(width, height);
    cairo_t* cr = c.Cr();
    const double w = c.Width();
    const double h = c.Height();
    const double shortSide = std::min(w, h);
    const bool panel = style == FrameStyle::Panel;
    // A radius of 0 or less asks for the default: on a 200 by 60 button that is 60 * 0.3 = 18. A
    // given radius is cut to half the short side, where the ends are already half circles.
    const double r = radius > 0 ? std::min<double>(radius, shortSide / 2)
                                : std::max(3.0, shortSide * (panel ? 0.12 : 0.3));
    const bool pressed = state == FrameState::Pressed && !panel;
    const Colour body = pressed ? BodyOf(style).Darker(0.14) : BodyOf(style);
    // Buttons stand on a darker lip; a press lowers the face onto it.
    const double lip = panel ? std::max(1.0, shortSide * 0.03) : std::max(2.0, shortSide * 0.09);
    // A press lowers the face by 0.7 of the lip, so 0.3 of the lip still shows below it and the
    // face stays inside the image.
    const double drop = pressed ? lip * 0.7 : 0.0;
    const double line = std::max(1.0, shortSide * 0.025);

    if (panel) {
        c.RoundedRect(0, lip, w, h - lip, r);
        c.Fill(Colour::Hex(0x000000, 0.25));
        c.RoundedRect(line / 2, line / 2, w - line, h - lip - line / 2, r);
        c.SetVerticalGradient(0, h, body, body.Darker(0.06));
        cairo_fill_preserve(cr);
        c.Stroke(Colour::Hex(0xC9A878), line);
        c.RoundedRect(line * 2.5, line * 2.5, w - line * 5, h - lip - line * 5,
                      std::max(1.0, r - line * 2));
        c.Stroke(Colour::Hex(0xE6D2B0), std::max(0.6, line * 0.5));
    } else {
        c.RoundedRect(0, lip, w, h - lip, r);
        c.Fill(body.Darker(0.4));
        const double top = drop;
        const double faceH = h - lip;
        c.RoundedRect(line / 2, top + line / 2, w - line, faceH - line, r);
        c.SetVerticalGradient(top, top + faceH, body.Lighter(0.18), body.Darker(0.08));
        cairo_fill_preserve(cr);
        c.Stroke(body.Darker(0.45), line);
        // A glossy band on the upper half of the face (less of it when pressed).
        c.RoundedRect(line * 2, top + line * 1.6, w - line * 4, faceH * 0.42,
                      std::max(1.0, r - line * 2));
        c.SetVerticalGradient(top, top + faceH * 0.5, Colour::Hex(0xFFFFFF, pressed ? 0.18 : 0.35),
                              Colour::Hex(0xFFFFFF, 0.04));
        cairo_fill(cr);
    }
    SlicedImage out;
    out.image = c.ToImage();
    const int corner = static_cast<int>(std::ceil(r + line));
    out.left = std::min(corner, c.Width() / 2);
    out.right = out.left;
    out.top = std::min(corner, c.Height() / 2);
    out.bottom = std::min(static_cast<int>(std::ceil(r + lip + line)), c.Height() - out.top);
    return out;
}

}  // namespace Art
