#pragma once

#include <glm/vec2.hpp>
#include <span>

#include "platform/gfx/Image.h"
#include "platform/gfx/Renderer.h"

namespace Platform {

// Anti-aliased shapes drawn into pictures: the rounded panels, buttons, knobs and marks the UI
// kit is made of. Each pixel's coverage comes from its distance to the shape's edge, so edges
// stay smooth at any size without supersampling. Pictures are meant to be tinted, so the usual
// call draws them in white and grey.
namespace ShapeRaster {

struct RoundedRectStyle {
    float radius = 16;
    Color fillTop{1, 1, 1, 1};
    Color fillBottom{1, 1, 1, 1};
    float borderWidth = 0;
    Color border{0, 0, 0, 0};
    // A soft drop shadow below the shape, drawn inside the picture (the picture grows by
    // shadowSize on every side so the shadow is not cut off).
    float shadowSize = 0;
    float shadowOffsetY = 0;
    Color shadow{0, 0, 0, 0.35f};
};

// A rounded rectangle of `width` x `height` pixels (plus the shadow margin).
Image RoundedRect(int width, int height, const RoundedRectStyle& style);
// A disc of `diameter` pixels with an optional ring.
Image Circle(int diameter, Color fill, float borderWidth = 0, Color border = {0, 0, 0, 0});
// A thick open polyline (a check mark, a chevron) of points given in pixels of a
// `width` x `height` picture, with round caps.
Image Polyline(int width, int height, std::span<const glm::vec2> points, float thickness,
               Color color);

// A filled polygon (a star, an arrow head), points in pixels, anti-aliased by 4 x 4 samples
// per pixel; even-odd rule.
Image Polygon(int width, int height, std::span<const glm::vec2> points, Color color);
// A disc fading from `centre` colour to transparent at its rim (glows, sparks).
Image SoftDisc(int diameter, Color centre);

}  // namespace ShapeRaster
}  // namespace Platform
