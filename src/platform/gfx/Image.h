#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top to
// bottom without padding. The art generators produce these and the renderer uploads them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    // A picture of the given size filled with one colour.
    Image(int w, int h, std::uint32_t rgbaColour = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* Pixel(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }

    // Draws `source` over this picture with its top-left corner at (x, y), blending straight
    // alpha ("over"); the parts outside this picture are cut off.
    void BlitOver(const Image& source, int x, int y);

    // Writes a PNG file. False, with the reason in `error` when given, if it cannot.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    // Reads a PNG file; an empty image, with the reason in `error`, if it cannot.
    static Image LoadPng(const std::string& path, std::string* error = nullptr);
};

}  // namespace Platform
