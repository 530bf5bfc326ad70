/*
 * Turns a text into one picture, uploads it as a texture and draws it as a single quad. Populate
 * and PreferredSize work out the pixel scale and wrap width and hand them to Ensure, which
 * compares Key's result and the scale with those of the last build. On a mismatch it releases the
 * old texture, lets Render paint the text at falling sizes until one fits, and uploads that
 * picture. Opacity and the state's tint are applied to the quad instead, so a fade needs no
 * rebuild.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace Platform::UI {

namespace {
// Measures are in pixels. The width includes trailing spaces, so the next piece starts at x +
// width; LayOut sets it to -1 to mark a word already merged into the piece before.
struct Piece {
    std::string text;
    Color color;
    int px;
    bool bold;
    int x = 0;
    int width = 0;
};
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

std::string Key(const Text& t, int wrapPixels, glm::vec2 box) {
    // Built every frame for every text: raw bytes, no number formatting.
    struct Fields {
        float size, spacing, r, g, b;
        int wrap, align;
        bool bold, rich;
    } f{t.fontSize,
        t.lineSpacing,
        t.color.r,
        t.color.g,
        t.color.b,
        wrapPixels,
        static_cast<int>(t.alignment),
        t.bold,
        t.richText};
    std::string k;
    k.reserve(t.text.size() + 40);
    k.append(t.text);
    k.push_back('\x1f');
    // Copies neighbouring members in one go, five floats from size and then two ints from wrap, so
    // the order inside Fields matters. Alpha is left out because Populate applies it when drawing.
    k.append(reinterpret_cast<const char*>(&f.size), sizeof(float) * 5);
    k.append(reinterpret_cast<const char*>(&f.wrap), sizeof(int) * 2);
    k.push_back(f.bold ? 'b' : '-');
    k.push_back(f.rich ? 'r' : '-');
    // A larger text's size depends on the room it has.
    if (Text::textScale != 1.0f) {
        const float room[3] = {Text::textScale, box.x, box.y};
        k.append(reinterpret_cast<const char*>(room), sizeof(room));
    }
    return k;
}

// Lays runs out in lines of at most `wrap` pixels (0: no limit).
std::vector<Line> LayOut(FontLibrary& fonts, const std::vector<TextRun>& runs, float scale,
                         int wrap, float lineSpacing) {
    std::vector<Line> lines(1);
    auto startLine = [&] { lines.emplace_back(); };
    for (const TextRun& run : runs) {
        const int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
        std::size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                Line& l = lines.back();
                // A line without pieces has no height yet, so a blank line takes that of the run
                // its newline belongs to. This has to come before startLine, which may move the
                // lines in memory.
                if (l.pieces.empty()) {
                    l.ascent = std::max(l.ascent, fonts.Ascent(px, run.bold));
                    l.height = std::max(l.height, fonts.LineSkip(px, run.bold));
                }
                startLine();
                ++i;
                continue;
            }
            // A word with the spaces after it.
            std::size_t end = run.text.find_first_of(" \n", i);
            if (end == std::string::npos) end = run.text.size();
            while (end < run.text.size() && run.text[end] == ' ')
                ++end;
            std::string word = run.text.substr(i, end - i);
            i = end;
            std::string trimmed = word;
            while (!trimmed.empty() && trimmed.back() == ' ')
                trimmed.pop_back();
            const int w = fonts.Measure(word, px, run.bold).x;
            const int wt = trimmed.empty() ? 0 : fonts.Measure(trimmed, px, run.bold).x;
            Line* line = &lines.back();
            // The test ignores trailing spaces: at wrap 100 and cursor 70, a word 30 wide stays
            // whatever spaces follow it, and one 31 wide moves down. A word wider than the limit
            // is not split.
            if (wrap > 0 && !line->pieces.empty()) {
                int cursor = line->pieces.back().x + line->pieces.back().width;
                if (cursor + wt > wrap) {
                    startLine();
                    line = &lines.back();
                }
            }
            const int x =
                line->pieces.empty() ? 0 : line->pieces.back().x + line->pieces.back().width;
            Piece p{word, run.color, px, run.bold, x, w};
            // Same style as the piece before: one render keeps the kerning across the gap.
            if (!line->pieces.empty()) {
                Piece& prev = line->pieces.back();
                if (prev.color == p.color && prev.px == p.px && prev.bold == p.bold) {
                    prev.text += word;
                    prev.width = fonts.Measure(prev.text, px, run.bold).x;
                    p.width = -1;
                }
            }
            if (p.width >= 0) line->pieces.push_back(p);
            {
                // The line ends where its last visible glyph does: trailing spaces do not count
                // when lines are aligned.
                const Piece& last = line->pieces.back();
                std::string t = last.text;
                while (!t.empty() && t.back() == ' ')
                    t.pop_back();
                line->width = last.x + (t.empty() ? 0 : fonts.Measure(t, last.px, last.bold).x);
            }
            line->ascent = std::max(line->ascent, fonts.Ascent(px, run.bold));
            line->height = std::max(line->height, fonts.LineSkip(px, run.bold));
        }
    }
    for (Line& l : lines)
        l.height = static_cast<int>(std::lround(l.height * lineSpacing));
    // A newline at the very end opens a line that nothing fills. It has no height and is dropped,
    // so a single word followed by a newline gives one line.
    while (lines.size() > 1 && lines.back().pieces.empty() && lines.back().height == 0)
        lines.pop_back();
    return lines;
}

float HorizontalFactor(Text::Align a) {
    switch (a) {
        case Text::Align::UpperLeft:
        case Text::Align::MiddleLeft:
        case Text::Align::LowerLeft:
            return 0;
        case Text::Align::UpperRight:
        case Text::Align::MiddleRight:
        case Text::Align::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}
float VerticalFactor(Text::Align a) {  // 0 bottom, 1 top
    switch (a) {
        case Text::Align::UpperLeft:
        case Text::Align::UpperCenter:
        case Text::Align::UpperRight:
            return 1;
        case Text::Align::LowerLeft:
        case Text::Align::LowerCenter:
        case Text::Align::LowerRight:
            return 0;
        default:
            return 0.5f;
    }
}

// The share of its font size a grown line keeps free at either side of its box.
constexpr float kGrownAir = 0.3f;
// And the units a button's rim takes.
constexpr float kGrownRim = 6;

// Length of the matrix's first column, the image of the x unit vector, so rotation does not affect
// it: a quarter turn with scale 2 gives the column (0, 2) and the result 2.
float WorldScale(const glm::mat3& m) {
    return std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
}
}  // namespace

Text::~Text() {
    Release();
}

void Text::OnDestroy() {
    Release();
}

// Generation 0 counts as no texture. The handle is destroyed only through the renderer that made
// it, and otherwise just forgotten. Clearing key_ makes the next Ensure build again.
void Text::Release() {
    Screen* screen = Screen::Instance();
    // The renderer may already be gone when the game shuts down after the screen.
    if (texture_.generation != 0 && screen && screen->renderer() == owner_ && owner_)
        owner_->DestroyTexture(texture_);
    texture_ = {};
    key_.clear();
}

// Needs a screen with fonts, which Ensure checks beforehand. The text is painted with full alpha,
// and grow multiplies the size of every run, including sizes set by tags.
void Text::Render(float pixelScale, int wrapPixels, float grow, Platform::Image& picture) const {
    FontLibrary& fonts = *Screen::Instance()->fonts();
    const Color base{color.r, color.g, color.b, 1};
    std::vector<TextRun> runs = richText ? ParseRichText(text, base, fontSize, bold)
                                         : std::vector<TextRun>{{text, base, fontSize, bold}};
    for (TextRun& run : runs)
        run.size *= grow;
    picture = Platform::Image();
    const bool plain =
        runs.size() == 1 && wrapPixels == 0 && runs[0].text.find('\n') == std::string::npos;
    if (plain) {
        const int px = std::max(1, static_cast<int>(std::lround(runs[0].size * pixelScale)));
        picture = fonts.RenderText(runs[0].text, px, runs[0].bold, runs[0].color);
    } else if (!runs.empty()) {
        const std::vector<Line> lines = LayOut(fonts, runs, pixelScale, wrapPixels, lineSpacing);
        int width = 0, height = 0;
        for (const Line& l : lines)
            width = std::max(width, l.width), height += l.height;
        if (width > 0 && height > 0) {
            picture = Platform::Image(width, height, 0);
            const float hf = HorizontalFactor(alignment);
            int top = 0;
            for (const Line& l : lines) {
                const int offset = static_cast<int>(std::lround((width - l.width) * hf));
                for (const Piece& p : l.pieces) {
                    const Platform::Image part = fonts.RenderText(p.text, p.px, p.bold, p.color);
                    // Lowers smaller pieces onto the shared baseline: with a line ascent of 30, a
                    // piece with an ascent of 20 starts 10 pixels further down.
                    picture.BlitOver(part, offset + p.x,
                                     top + l.ascent - fonts.Ascent(p.px, p.bold));
                }
                top += l.height;
            }
        }
    }
}

// Returns true when texture_ is ready to draw. The box is in the text's own units, and pixelScale
// is the number of pixels to one of them.
bool Text::Ensure(float pixelScale, int wrapPixels, glm::vec2 box) {
    Screen* screen = Screen::Instance();
    if (!screen || !screen->renderer() || !screen->fonts() || text.empty() || pixelScale <= 0) {
        Release();
        renderedSize_ = {0, 0};
        return false;
    }
    const std::string key = Key(*this, wrapPixels, box);
    // The tolerance keeps rounding noise in the scale from causing a rebuild, while a texture the
    // renderer no longer holds does cause one.
    if (key == key_ && std::abs(keyScale_ - pixelScale) < 1e-4f &&
        screen->renderer()->IsAlive(texture_))
        return true;
    Release();
    // Has to follow Release, which clears key_.
    key_ = key;
    keyScale_ = pixelScale;
    Platform::Image picture;
    // The largest of the setting's size, half of its growth and the text's own size that the
    // box holds (a wrapped text by its height, one line by its width).
    const float scale = grows ? textScale : 1.0f;
    // A setting of 1.4 tries 1.4, 1.2 and 1. Size 1 is taken whether it fits or not, so a text
    // that does not grow is done after the first pass.
    const float steps[] = {scale, 1 + (scale - 1) / 2, 1.0f};
    for (const float grow : steps) {
        Render(pixelScale, wrapPixels, grow, picture);
        if (grow == 1.0f || picture.Empty()) break;
        // A grown line keeps air at its sides, as a label keeps from the plate it sits on.
        const float air = 2 * (kGrownAir * fontSize * grow + kGrownRim);
        const glm::vec2 size = glm::vec2(picture.width, picture.height) / pixelScale;
        // A paragraph may take more lines; a caption that stays on one line keeps its air.
        const bool oneLine = size.y < 1.6f * fontSize * grow;
        // At font size 30 and grow 1.2 the air is 2 * (0.3 * 36 + 6) = 33.6, so a caption 170 wide
        // needs 203.6 and fails in a box of 200. Half a unit of excess is allowed.
        const bool fits = size.y <= box.y + 0.5f && (wrapPixels > 0 || size.x <= box.x + 0.5f) &&
                          (!oneLine || size.x + air <= box.x + 0.5f);
        if (fits) break;
    }
    if (picture.Empty()) {
        renderedSize_ = {0, 0};
        return false;
    }
    texture_ = screen->renderer()->CreateTexture(picture);
    owner_ = screen->renderer();
    texturePixels_ = {picture.width, picture.height};
    renderedSize_ = glm::vec2(texturePixels_) / pixelScale;
    return texture_.generation != 0;
}

// Builds the texture on the way, so a later draw with the same scale, wrap width and box reuses
// it. A wrapped text is measured at its rectangle's current width, which therefore has to be set
// first.
glm::vec2 Text::PreferredSize() {
    RectTransform& rt = rectTransform();
    const Canvas* canvas = rt.canvas();
    const float scale = canvas ? canvas->scaleFactor() * WorldScale(rt.LocalToWorld()) : 1.0f;
    const int wrapPixels = wrap ? static_cast<int>(std::floor(rt.rect().size.x * scale)) : 0;
    Ensure(scale, wrapPixels, rt.rect().size);
    return renderedSize_;
}

void Text::Populate(DrawList& list, const DrawContext& ctx) {
    const float scale = ctx.scale * WorldScale(ctx.world);
    const int wrapPixels = wrap ? static_cast<int>(std::floor(ctx.rect.size.x * scale)) : 0;
    if (!Ensure(scale, wrapPixels, ctx.rect.size)) return;
    // The picture already holds the text's red, green and blue, so the quad starts from white and
    // adds only the opacity and the state's tint.
    Color tint{1, 1, 1, color.a * ctx.alpha};
    tint *= stateTint;
    if (tint.a <= 0) return;
    const glm::vec2 size = renderedSize_;
    const UiRect& r = ctx.rect;
    // The factors share out the free space: 120 units in a box of 200 start at 80 when
    // right-aligned. Centred text larger than its box sticks out evenly on both sides.
    glm::vec2 min{r.min.x + (r.size.x - size.x) * HorizontalFactor(alignment),
                  r.min.y + (r.size.y - size.y) * VerticalFactor(alignment)};
    DrawList::Quad q{ctx.QuadOf({min, size}), texture_, std::nullopt, tint};
    if (ctx.AxisAligned()) {
        // Whole pixels keep glyph edges crisp.
        const glm::vec2 tl = glm::round(q.corners[0]);
        const glm::vec2 wh = glm::vec2(texturePixels_);
        // Rebuilt from the texture's pixel size, so one texel covers one pixel. A rotated quad
        // keeps the corners it was given.
        q.corners = {tl, tl + glm::vec2(wh.x, 0), tl + wh, tl + glm::vec2(0, wh.y)};
    }
    list.AddQuad(q);
}

}  // namespace Platform::UI
