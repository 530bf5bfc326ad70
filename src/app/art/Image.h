#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Art {

// One RGBA8 pixel, straight (not premultiplied) alpha.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// A drawn picture in the form a texture upload wants: row-major RGBA8 with straight alpha,
// width * height * 4 bytes and no row padding, so SDL_CreateRGBSurfaceWithFormatFrom with
// SDL_PIXELFORMAT_RGBA32 and a pitch of width * 4 can take it as it is.
class Image {
public:
    Image() = default;
    // A fully transparent image; a negative size is clamped to zero.
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    const std::uint8_t* Data() const { return bytes_.data(); }

    // The pixel at (x, y); coordinates outside the image read as transparent black.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);

    // Copies `source` with its top-left corner at (x, y), blending it over what is there (used
    // for contact sheets, so it clips to this image's bounds).
    void Blit(const Image& source, int x, int y);

    // Writes a PNG. Returns false (and writes nothing usable) when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Art
