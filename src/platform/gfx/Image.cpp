/*
 * Fills, blends, loads and saves pictures held as tightly packed RGBA bytes. Files pass through
 * SDL surfaces in the RGBA32 format, whose byte order matches rgba, so pixels are shared or copied
 * without reordering channels. Failures are reported through the return value and the optional
 * error text.
 */
#include "platform/gfx/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace Platform {

Image::Image(int w, int h, std::uint32_t rgbaColour)
    : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
    // The colour reads as 0xRRGGBBAA whatever the machine's byte order: 0xFF000080 gives the bytes
    // 255, 0, 0, 128.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(rgbaColour >> 24), static_cast<std::uint8_t>(rgbaColour >> 16),
        static_cast<std::uint8_t>(rgbaColour >> 8), static_cast<std::uint8_t>(rgbaColour)};
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        std::memcpy(&rgba[i], bytes, 4);
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (Empty()) {
        if (error) *error = "nothing to write: the image is empty";
        return false;
    }
    // The surface borrows rgba instead of copying it; freeing the surface leaves the pixels alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

Image Image::LoadPng(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return {};
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        if (error) *error = SDL_GetError();
        return {};
    }
    Image image(converted->w, converted->h);
    // Copied row by row because the surface's pitch may exceed width * 4, while Image has no
    // padding.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(image.Pixel(0, y),
                    static_cast<std::uint8_t*>(converted->pixels) + y * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    SDL_FreeSurface(converted);
    return image;
}

void Image::BlitOver(const Image& source, int x, int y) {
    // Clip to the target first; with x = -3, drawing starts at target column 0 and source column
    // 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + source.width), y1 = std::min(height, y + source.height);
    for (int ty = y0; ty < y1; ++ty) {
        for (int tx = x0; tx < x1; ++tx) {
            const std::uint8_t* s = source.Pixel(tx - x, ty - y);
            if (s[3] == 0) continue;
            std::uint8_t* d = Pixel(tx, ty);
            if (s[3] == 255 || d[3] == 0) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
                continue;
            }
            // Source alpha 128 over an opaque pixel gives da = 127 and outA = 255, so white over
            // black becomes 128. Here sa is at least 1, so outA is never zero, and it cannot
            // exceed 255.
            const int sa = s[3], da = d[3] * (255 - sa) / 255;
            const int outA = sa + da;
            for (int i = 0; i < 3; ++i)
                d[i] = static_cast<std::uint8_t>((s[i] * sa + d[i] * da) / outA);
            d[3] = static_cast<std::uint8_t>(outA);
        }
    }
}

}  // namespace Platform
