#pragma once

#include <cstdint>

namespace Art {

// A straight-alpha colour in 0..1 floats: the painters mix and shade in this form and only the
// final image is quantised to bytes.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // 0xRRGGBB, as the palette tables write them.
    static constexpr Colour Hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
    }

    // Towards white by t (0..1); used for highlights so every shade stays in the same hue.
    constexpr Colour Lighter(double t) const {
        return {r + (1.0 - r) * t, g + (1.0 - g) * t, b + (1.0 - b) * t, a};
    }
    // Towards black by t (0..1); used for shadows and rims.
    constexpr Colour Darker(double t) const {
        return {r * (1.0 - t), g * (1.0 - t), b * (1.0 - t), a};
    }
    constexpr Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

}  // namespace Art
