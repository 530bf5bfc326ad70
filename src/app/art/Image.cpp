/*
 * Holds pixels in one byte vector and composites or exports them. At and Set share the same index
 * formula and bounds test, so Blit can read and write through them without touching offsets
 * itself. Pixels stay in straight alpha throughout; WritePng premultiplies into a temporary cairo
 * surface and leaves the image unchanged.
 */
#include "app/art/Image.h"

#include <cairo.h>

#include <algorithm>

namespace Art {

// bytes_ is sized from the clamped members, not the parameters, which relies on width_ and height_
// being declared before it.
Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* d = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = p.a;
}

void Image::Blit(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < source.Width(); ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            const Pixel s = source.At(sx, sy);
            // Besides saving work, this keeps oa above zero for the division in mix.
            if (s.a == 0) continue;
            const Pixel d = At(dx, dy);
            const double sa = s.a / 255.0;
            const double da = d.a / 255.0;
            const double oa = sa + da * (1.0 - sa);
            // Straight-alpha "over": each colour is weighted by its coverage, then divided by the
            // result's. White at alpha 128 over opaque black gives 128 with alpha 255.
            auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
                const double v = (sc * sa + dc * da * (1.0 - sa)) / oa;
                return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
            };
            Set(dx, dy,
                {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                 static_cast<std::uint8_t>(std::clamp(oa * 255.0 + 0.5, 0.0, 255.0))});
        }
    }
}

bool Image::WritePng(const std::string& path) const {
    if (Empty()) return false;
    // Cairo wants premultiplied native-endian ARGB, so convert back for the writer.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Stride is in bytes and chosen by cairo, so rows are not assumed to be width * 4 apart.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const Pixel p = At(x, y);
            // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
            auto pm = [&](std::uint8_t c) {
                return static_cast<std::uint32_t>((c * p.a + 127) / 255);
            };
            row[x] = (static_cast<std::uint32_t>(p.a) << 24) | (pm(p.r) << 16) | (pm(p.g) << 8) |
                     pm(p.b);
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace Art
