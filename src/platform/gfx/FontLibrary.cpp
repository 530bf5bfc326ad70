/*
 * Finds a family's regular and bold files through fontconfig, opens them with SDL_ttf on demand
 * and turns text into straight-alpha images. The constructor settles both paths once; after that
 * rendering and measuring go through Font, which keeps one open font per size and weight until the
 * destructor. Because they share those fonts, measured sizes and drawn text agree on size clamping
 * and on bold styling. A font that cannot be opened yields empty images and zero metrics, not an
 * exception.
 */
#include "platform/gfx/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace Platform {

namespace {
// The file of `family` in `config`, or empty when fontconfig answers with another family.
std::string FindIn(FcConfig* config, const std::string& family, bool bold) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // The weight is only a preference: for a family without a bold face the match can be its
    // regular file, which Font then notices by comparing the two paths.
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* matchedFamily = nullptr;
        // fontconfig always answers with something; only take it when it is the family asked for.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            family == reinterpret_cast<const char*>(matchedFamily))
            file = reinterpret_cast<const char*>(path);
        // Both strings belong to the match, so the path has to be copied into `file` before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// Both faces from one loading of fontconfig's configuration and font list (a few
// milliseconds each time, on the way to the first picture).
std::pair<std::string, std::string> FindFaces(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::pair<std::string, std::string> faces{FindIn(config, family, false),
                                              FindIn(config, family, true)};
    FcConfigDestroy(config);
    return faces;
}
}  // namespace

// Repeats the whole fontconfig loading on each call and looks up both faces, whichever is asked
// for; FontFile returns the stored paths instead.
std::string FontLibrary::FindFontFile(const std::string& family, bool bold) {
    const auto faces = FindFaces(family);
    return bold ? faces.second : faces.first;
}

FontLibrary::FontLibrary(const std::string& family) {
    std::tie(regularFile_, boldFile_) = FindFaces(family);
    if (regularFile_.empty())
        throw std::runtime_error("the font \"" + family +
                                 "\" is not installed (Debian: fonts-dejavu-core)");
    // A missing bold face is no error: equal paths tell Font to have SDL_ttf embolden the regular
    // one.
    if (boldFile_.empty()) boldFile_ = regularFile_;
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    TTF_Quit();
}

// The size is clamped before the key is made, so 600 and 512 share one entry. The returned font
// stays owned by the cache; callers must not close it and must expect null.
TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontFile(bold).c_str(), pixelSize);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // The style sticks to the opened font. Regular and bold have separate entries even for the
        // same file, so this does not embolden regular text.
        if (bold && boldFile_ == regularFile_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A failed opening is stored as null too, so it is not tried again for each text.
    fonts_[key] = font;
    return font;
}

Image FontLibrary::RenderText(std::string_view text, int pixelSize, bool bold, Color color,
                              int wrapWidth) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) return {};
    // A string_view need not end in a zero byte, which SDL_ttf's C strings require.
    const std::string utf8(text);
    // Render in white and apply the colour ourselves: the glyph coverage becomes the alpha, so
    // anti-aliased edges blend correctly over any background.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = wrapWidth > 0
                                ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white,
                                                                 static_cast<Uint32>(wrapWidth))
                                : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (!rendered) return {};
    // RGBA32 fixes the byte order in memory on any platform, so alpha is byte 3 of each pixel
    // below.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return {};
    Image image(surface->w, surface->h);
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them while Image does not.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // Coverage times the colour's alpha: 200 at alpha 0.5 becomes 100.
            p[3] = static_cast<std::uint8_t>(std::lround(row[x * 4 + 3] * a));
        }
    }
    SDL_FreeSurface(surface);
    return image;
}

glm::ivec2 FontLibrary::Measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return {w, h};
}

int FontLibrary::Ascent(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontAscent(font) : 0;
}

int FontLibrary::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace Platform
