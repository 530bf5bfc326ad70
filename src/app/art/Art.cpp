/*
 * Hands each request for a piece of game art to the painter that draws it, and returns the
 * finished picture by value. Card faces first have their set number turned into a style, which the
 * face painter then receives; backs, backgrounds, icons and frames pass their index or id straight
 * on. The shop preview, the suit sign and the special backs are put together here from those same
 * pieces. Nothing drawn is kept between calls. ReleaseCaches has to come after the last drawing
 * call.
 */
#include "app/art/Art.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "app/art/BackgroundPainter.h"
#include "app/art/Canvas.h"
#include "app/art/CardBackPainter.h"
#include "app/art/CardFacePainter.h"
#include "app/art/FaceStyle.h"
#include "app/art/FramePainter.h"
#include "app/art/IconPainter.h"
#include "app/art/SuitPath.h"

namespace Art {

int FaceSetCount() {
    return FaceStyle::Count();
}
int CardBackCount() {
    return CardBackPainter::Count();
}
int BackgroundCount() {
    return BackgroundPainter::Count();
}

std::string FaceSetName(int faceSet) {
    return FaceStyle::Get(faceSet).name;
}
std::string CardBackName(int index) {
    return CardBackPainter::Name(index);
}
std::string BackgroundName(int index) {
    return BackgroundPainter::Name(index);
}

Image CardFace(int faceSet, int rank, int suit, int width, int height) {
    return CardFacePainter::Draw(FaceStyle::Get(faceSet), rank, suit, width, height);
}

Image BlankFace(int faceSet, int width, int height) {
    // Rank 0 and suit -1 both lie outside the card numbering, which is how the face painter is
    // asked for bare paper.
    return CardFacePainter::Draw(FaceStyle::Get(faceSet), 0, -1, width, height);
}

Image FaceSetPreview(int faceSet, int width, int height) {
    Image out(std::max(width, 1), std::max(height, 1));
    // Two cards fanned: the pair needs about 1.5 card widths by 1.15 card heights.
    const int cardH =
        std::max(1, std::min(out.Height() * 100 / 115, out.Width() * 7 * 100 / (5 * 150)));
    // For a 300 x 200 picture the height allows 173 and the width 280, so cardH is 173 and cardW
    // 123. The pair then spans 184 x 198 and starts at (58, 1).
    const int cardW = std::max(1, cardH * 5 / 7);
    const int spanW = cardW * 3 / 2;
    const int spanH = cardH * 115 / 100;
    const int x = (out.Width() - spanW) / 2;
    const int y = (out.Height() - spanH) / 2;
    out.Blit(CardFace(faceSet, 1, 3, cardW, cardH), x, y);
    // Drawn second so that it overlaps the ace, with its right and bottom edges on those of the
    // span: in the example above, 61 pixels right and 25 down.
    out.Blit(CardFace(faceSet, 13, 1, cardW, cardH), x + spanW - cardW, y + spanH - cardH);
    return out;
}

Image PileSlot(int width, int height) {
    return CardFacePainter::Slot(width, height);
}

Image CardGlow(int width, int height) {
    return CardFacePainter::Glow(width, height);
}

Image SuitSign(int suit, int size) {
    Canvas c(size, size);
    // Measured from the canvas and not from size, because a size below one pixel is still drawn as
    // one pixel.
    SuitPath::Append(c.Cr(), suit, c.Width() / 2.0, c.Height() / 2.0, c.Height() * 0.9);
    c.Fill(Colour::Hex(0xFFFFFF));
    return c.ToImage();
}

Image CardBack(int index, int width, int height) {
    return CardBackPainter::Draw(index, width, height);
}

Image SpecialCardBack(SpecialCard kind, int width, int height) {
    Image back = CardBackPainter::DrawSpecial(kind == SpecialCard::Gold, width, height);
    // The reward's own icon in the middle says at a glance what turning the card will pay.
    const int size = std::max(1, std::min(back.Width(), back.Height()) * 55 / 100);
    // On a 100 x 140 back the icon is 55 pixels wide and lands at (22, 42).
    back.Blit(Icon(kind == SpecialCard::Gold ? IconId::Coin : IconId::Cash, size),
              (back.Width() - size) / 2, (back.Height() - size) / 2);
    return back;
}

Image Background(int index, bool landscape, int width, int height) {
    return BackgroundPainter::Draw(index, landscape, width, height);
}

std::string IconName(IconId id) {
    return IconPainter::Name(id);
}

Image Icon(IconId id, int size) {
    return IconPainter::Draw(id, size);
}

std::string FrameStyleName(FrameStyle style) {
    return FramePainter::Name(style);
}

SlicedImage Frame(FrameStyle style, FrameState state, int width, int height, int radius) {
    return FramePainter::Draw(style, state, width, height, radius);
}

void ReleaseCaches() {
    // cairo goes first because its font caches hold fontconfig objects; fontconfig must not be
    // shut down while they are still referenced.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace Art
