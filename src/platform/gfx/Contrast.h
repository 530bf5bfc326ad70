#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

#include "platform/gfx/Renderer.h"

namespace Platform {

// The relative luminance of an opaque sRGB colour (0 black .. 1 white), as the web's
// accessibility guidelines define it; alpha is ignored.
inline float RelativeLuminance(const Color& c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The contrast ratio of two opaque colours, 1 (the same) to 21 (black on white).
inline float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `top` with its alpha laid over the opaque `under`.
inline Color Over(const Color& top, const Color& under) {
    return Color(glm::vec3(top) * top.a + glm::vec3(under) * (1 - top.a), 1.0f);
}

}  // namespace Platform
