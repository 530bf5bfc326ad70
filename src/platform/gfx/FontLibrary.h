#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gfx/Image.h"
#include "platform/gfx/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform {

// The game's fonts: one family (DejaVu Sans by default, found through fontconfig, never a file
// of our own) in regular and bold, opened once per pixel size. Text is rasterised into images
// that the caller uploads and caches. Main thread only.
class FontLibrary {
public:
    // Finds the family with fontconfig. Throws std::runtime_error naming the family when it is
    // not installed or SDL_ttf cannot start.
    explicit FontLibrary(const std::string& family = "DejaVu Sans");
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font file fontconfig chooses for a family, or an empty string.
    static std::string FindFontFile(const std::string& family, bool bold);
    const std::string& FontFile(bool bold) const { return bold ? boldFile_ : regularFile_; }

    // UTF-8 text in one colour, anti-aliased, on a transparent background. With wrapWidth > 0
    // the text breaks into lines no wider than that (also at "\n"). An empty image for empty
    // text or when the glyphs cannot be drawn.
    Image RenderText(std::string_view text, int pixelSize, bool bold, Color color,
                     int wrapWidth = 0);
    // The size RenderText would give a single line.
    glm::ivec2 Measure(std::string_view text, int pixelSize, bool bold);
    // Distance from one baseline to the next.
    int LineSkip(int pixelSize, bool bold);
    // Height above the baseline of the rendered line (the top of RenderText's picture to its
    // baseline), for lining up runs of different sizes on one baseline.
    int Ascent(int pixelSize, bool bold);

private:
    TTF_Font* Font(int pixelSize, bool bold);

    std::string regularFile_;
    std::string boldFile_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace Platform
