#pragma once

#include <cairo.h>

#include "app/art/Colour.h"
#include "app/art/Image.h"

namespace Art {

// A cairo drawing target of a fixed pixel size plus the few path and paint helpers every
// painter needs. The painters draw in pixels of this canvas; ToImage() hands the result over in
// the straight-alpha RGBA form the game uploads.
class Canvas {
public:
    // A transparent canvas; sizes below one pixel are raised to one so cairo always has a
    // surface to draw on.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Un-premultiplies and reorders cairo's native ARGB into RGBA8.
    Image ToImage() const;

    // Path helpers: each starts a new sub-path and leaves it on the context.
    void RoundedRect(double x, double y, double w, double h, double radius) const;
    void Circle(double cx, double cy, double radius) const;
    void Ellipse(double cx, double cy, double rx, double ry) const;

    void SetColour(const Colour& c) const;
    // A vertical linear gradient from `top` at y0 to `bottom` at y1, set as the source.
    void SetVerticalGradient(double y0, double y1, const Colour& top, const Colour& bottom) const;
    // A radial gradient from `inner` at the centre to `outer` at `radius`, set as the source.
    void SetRadialGradient(double cx, double cy, double radius, const Colour& inner,
                           const Colour& outer) const;

    void Fill(const Colour& c) const;
    void FillPreserve(const Colour& c) const;
    void Stroke(const Colour& c, double width) const;
    void StrokePreserve(const Colour& c, double width) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace Art
