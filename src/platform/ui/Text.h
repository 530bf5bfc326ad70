#pragma once

#include <string>

#include "platform/gfx/Image.h"
#include "platform/gfx/Renderer.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

// A text on the canvas, drawn with the screen's fonts at the screen's resolution (so it stays
// sharp on any scale), aligned in its rectangle, optionally wrapped at the rectangle's width and
// styled with the rich-text subset (see ParseRichText). The rendered picture is kept in a
// texture and made again only when something that shows changes (the text, its size, colour,
// wrap width or the canvas scale).
class Text : public Graphic {
public:
    enum class Align {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    // Canvas units.
    float fontSize = 36;
    bool bold = false;
    Align alignment = Align::MiddleCenter;
    // Break lines at the rectangle's width (and always at "\n").
    bool wrap = false;
    bool richText = true;
    float lineSpacing = 1.0f;
    // Whether the larger-text setting may grow it: false for a caption that shares its box
    // with a picture drawn beside it (a badge, an illustration), which a grown text would run
    // under.
    bool grows = true;

    // How much larger than its font size every text is drawn: the player's larger-text
    // setting, 1 by default. A text grows only as far as its rectangle holds it (on one line,
    // its width; wrapped, its height), so a larger text never spills out of its box; one that
    // would not fit even a little larger keeps its own size.
    static inline float textScale = 1.0f;

    Text() { raycastTarget = false; }
    ~Text() override;

    // The size of the rendered text in canvas units as last drawn ((0, 0) before its first draw
    // or when there is nothing to draw).
    glm::vec2 renderedSize() const { return renderedSize_; }
    // Renders now if needed and returns the size the text takes (canvas units) at the canvas's
    // current scale; with wrap, at the rectangle's current width.
    glm::vec2 PreferredSize();

    void Populate(DrawList& list, const DrawContext& context) override;

protected:
    void OnDestroy() override;

private:
    // Makes the texture for `pixelScale` (pixels per canvas unit) and `wrapPixels` when the
    // key changed. Returns false when there is nothing to draw.
    // `box` is the rectangle (canvas units) a larger text must fit in.
    bool Ensure(float pixelScale, int wrapPixels, glm::vec2 box);
    // Renders the text with its sizes times `grow` into `picture`.
    void Render(float pixelScale, int wrapPixels, float grow, Platform::Image& picture) const;
    void Release();

    TextureHandle texture_;
    Renderer* owner_ = nullptr;
    glm::ivec2 texturePixels_{0, 0};
    std::string key_;
    float keyScale_ = 0;
    glm::vec2 renderedSize_{0, 0};
};

}  // namespace Platform::UI
