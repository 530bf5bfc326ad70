/*
 * Rasterises shapes into straight-alpha pictures that start fully transparent. The shape functions
 * sample at pixel centres, or at a 4 x 4 grid for polygons, turn distance or sample hits into a
 * coverage from 0 to 1, and hand colour and coverage to BlendOver. Layers go on back to front, so
 * a shadow has to be blended before the shape above it. Sizes below 1 are raised to 1 for the
 * picture, so it always has a pixel.
 */
#include "platform/gfx/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Platform::ShapeRaster {

namespace {
// Signed distance from p to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    // Folds p into one quadrant and measures from the centre of the corner arc. With half size
    // (50, 20) and radius 10, p = (50, 0) gives q = (10, -10) and a distance of 10 + 0 - 10 = 0,
    // on the edge.
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    const glm::vec2 outside = glm::max(q, glm::vec2(0));
    return std::sqrt(outside.x * outside.x + outside.y * outside.y) +
           std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Ramps over one pixel across the edge: 1 from half a pixel inside, 0.5 on the edge, 0 from half a
// pixel outside.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

// Porter-Duff "over" of a straight-alpha colour onto a straight-alpha pixel.
void BlendOver(std::uint8_t* px, Color c, float coverage) {
    const float sa = c.a * coverage;
    // Also keeps outA above zero for the division below.
    if (sa <= 0) return;
    const float da = px[3] / 255.0f;
    const float outA = sa + da * (1 - sa);
    for (int i = 0; i < 3; ++i) {
        const float dc = px[i] / 255.0f;
        const float oc = (c[i] * sa + dc * da * (1 - sa)) / outA;
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(oc, 0.0f, 1.0f) * 255));
    }
    px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping t to the ends gives the round caps. A zero-length segment uses t = 0 and so
    // measures the distance to a point.
    const float t =
        len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}
}  // namespace

Image RoundedRect(int width, int height, const RoundedRectStyle& style) {
    // The margin is the same on all four sides, which keeps the shape centred whichever way the
    // shadow is offset. Size 8 with offset 4 gives 12, so a 100 x 40 shape yields a 124 x 64
    // picture.
    const int margin =
        static_cast<int>(std::ceil(style.shadowSize + std::abs(style.shadowOffsetY)));
    const int w = std::max(width, 1) + 2 * margin, h = std::max(height, 1) + 2 * margin;
    Image image(w, h, 0);
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    // A radius above half the shorter side would break the distance formula, so it is capped
    // there.
    const float radius = std::min({style.radius, half.x, half.y});
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) - centre;
            std::uint8_t* px = image.Pixel(x, y);
            if (style.shadowSize > 0) {
                const float d =
                    RoundedBoxDistance(p - glm::vec2(0, style.shadowOffsetY), half, radius);
                // A smooth fall-off over the shadow's size reads as a soft blur.
                const float s =
                    std::clamp(1.0f - (d + style.shadowSize * 0.5f) / style.shadowSize, 0.0f, 1.0f);
                // The fall-off is centred on the shadow's edge. With size 8, s is 1 at d = -4, 0.5
                // at d = 0 and 0 at d = 4; squaring turns the middle value into 0.25.
                BlendOver(px, style.shadow, s * s);
            }
            const float d = RoundedBoxDistance(p, half, radius);
            const float cover = Coverage(d);
            // Pixels outside the shape keep the shadow already blended.
            if (cover <= 0) continue;
            // The gradient runs over the shape's own height, without the margin.
            const float t =
                std::clamp((y - margin + 0.5f) / static_cast<float>(height), 0.0f, 1.0f);
            Color fill = Mix(style.fillTop, style.fillBottom, t);
            if (style.borderWidth > 0) {
                // Inside the ring the border colour wins, blended over its inner edge.
                const float inner = Coverage(d + style.borderWidth);
                // Moving the edge inwards by borderWidth gives the fill's share. For width 2, d =
                // -1 gives 0 (all border), d = -2 gives 0.5 and d = -3 gives 1 (all fill).
                fill = Mix(style.border, fill, inner);
            }
            BlendOver(px, fill, cover);
        }
    }
    return image;
}

Image Circle(int diameter, Color fill, float borderWidth, Color border) {
    RoundedRectStyle style;
    // With the radius at half the side, the rounded box has no straight edges left.
    style.radius = diameter * 0.5f;
    style.fillTop = style.fillBottom = fill;
    style.borderWidth = borderWidth;
    style.border = border;
    return RoundedRect(diameter, diameter, style);
}

Image Polyline(int width, int height, std::span<const glm::vec2> points, float thickness,
               Color color) {
    Image image(std::max(width, 1), std::max(height, 1), 0);
    if (points.empty()) return image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            float d = 1e9f;
            // A single point has no segments for the loop, so it is drawn as a dot of diameter
            // `thickness`.
            if (points.size() == 1) d = SegmentDistance(p, points[0], points[0]);
            // Taking the nearest segment and blending once keeps a translucent colour from
            // darkening at the joints.
            for (std::size_t i = 1; i < points.size(); ++i)
                d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
            const float cover = Coverage(d - thickness * 0.5f);
            if (cover > 0) BlendOver(image.Pixel(x, y), color, cover);
        }
    }
    return image;
}

Image Polygon(int width, int height, std::span<const glm::vec2> points, Color color) {
    Image image(std::max(width, 1), std::max(height, 1), 0);
    if (points.size() < 3) return image;
    auto inside = [&](glm::vec2 p) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[i], b = points[j];
            // Each edge crossed to the right of p flips the result. The first test skips
            // horizontal edges, so the division never sees b.y equal to a.y.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside({x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4}) ? 1 : 0;
            if (hits > 0) BlendOver(image.Pixel(x, y), color, hits / 16.0f);
        }
    }
    return image;
}

Image SoftDisc(int diameter, Color centre) {
    Image image(std::max(diameter, 1), std::max(diameter, 1), 0);
    const float r = image.width * 0.5f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d >= 1) continue;
            // Squared fall-off: halfway to the rim the alpha is a quarter of the centre's.
            const float a = (1 - d) * (1 - d);
            BlendOver(image.Pixel(x, y), centre, a);
        }
    }
    return image;
}

}  // namespace Platform::ShapeRaster
