/*
 * Wraps a cairo ARGB surface and its drawing context. Callers build a path with the shape helpers,
 * choose a colour or gradient, then fill or stroke it. Path, source, line width, transform and
 * clip all live in the one context, so each call acts on what earlier calls left there. ToImage
 * then copies the pixels out as RGBA with the alpha multiplication undone, and the canvas can go
 * on being drawn on.
 */
#include "app/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Art {

// The surface is created from width_ and height_, and the context from surface_, so the members
// must stay declared in this order in the header.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Image Canvas::ToImage() const {
    // Pending drawing has to reach the surface's memory before its pixels are read directly.
    cairo_surface_flush(surface_);
    Image image(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::uint8_t* out = image.Bytes().data();
    for (int y = 0; y < height_; ++y) {
        // Rows are found by cairo's stride, which counts bytes and may exceed width * 4, while the
        // output is tightly packed.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            std::uint8_t* p = out + (static_cast<size_t>(y) * width_ + x) * 4;
            // Fully transparent pixels are written as zero here, which also keeps the division
            // below from dividing by zero.
            if (a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Rounds to nearest by adding half the divisor: a stored 64 at alpha 128 gives (16320
            // + 64) / 128 = 128.
            auto un = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(
                    std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            p[0] = un((argb >> 16) & 0xFF);
            p[1] = un((argb >> 8) & 0xFF);
            p[2] = un(argb & 0xFF);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

void Canvas::RoundedRect(double x, double y, double w, double h, double radius) const {
    // The radius is held to half the shorter side so that corner arcs never overlap: 30 asked for
    // on a 100 by 40 box becomes 20.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2.0);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::Circle(double cx, double cy, double radius) const {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry) const {
    // A zero scale would make the matrix singular and put the context into an error state, so a
    // flat ellipse adds no path at all.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    // The path keeps its stretched shape after the restore, while a later stroke uses the unscaled
    // pen and so has an even width.
    cairo_restore(cr_);
}

void Canvas::SetColour(const Colour& c) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void Canvas::SetVerticalGradient(double y0, double y1, const Colour& top,
                                 const Colour& bottom) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    // The context holds its own reference to the pattern, so only the local one is dropped here.
    cairo_pattern_destroy(p);
}

void Canvas::SetRadialGradient(double cx, double cy, double radius, const Colour& inner,
                               const Colour& outer) const {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(radius, 0.5));
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    cairo_pattern_destroy(p);
}

void Canvas::Fill(const Colour& c) const {
    SetColour(c);
    cairo_fill(cr_);
}

void Canvas::FillPreserve(const Colour& c) const {
    // Keeps the path, so a following Stroke can outline the very shape just filled.
    SetColour(c);
    cairo_fill_preserve(cr_);
}

void Canvas::Stroke(const Colour& c, double width) const {
    SetColour(c);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::StrokePreserve(const Colour& c, double width) const {
    SetColour(c);
    cairo_set_line_width(cr_, width);
    cairo_stroke_preserve(cr_);
}

}  // namespace Art
