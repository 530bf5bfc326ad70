#include "app/art/Typeface.h"

namespace Art {
namespace {

// Measured on a tall reference size so the ink ratio does not suffer from rounding.
constexpr double REFERENCE = 100.0;

void Select(cairo_t* cr, Typeface::Family family, bool bold) {
    cairo_select_font_face(cr, family == Typeface::Family::Serif ? "DejaVu Serif" : "DejaVu Sans",
                           CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted outlines: the cards are scaled freely, and hinting would make sizes jump.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Ink box of `text` at the reference size; the height is that of a capital so every index of
// a set has the same size, whatever letter it is.
cairo_text_extents_t Measure(cairo_t* cr, const std::string& text, double* capHeight) {
    cairo_set_font_size(cr, REFERENCE);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "K", &cap);
    *capHeight = cap.height > 0 ? cap.height : REFERENCE * 0.73;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext;
}

}  // namespace

void Typeface::DrawCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                           double height, Family family, bool bold, double xScale) {
    if (text.empty() || height <= 0) return;
    cairo_save(cr);
    Select(cr, family, bold);
    double capHeight = 0;
    const cairo_text_extents_t ext = Measure(cr, text, &capHeight);
    const double scale = height / capHeight;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale * xScale, scale);
    // Centre on the ink box horizontally and on the capital height vertically.
    const double x = -(ext.x_bearing + ext.width / 2.0);
    const double y = capHeight / 2.0;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_fill(cr);
    cairo_restore(cr);
}

double Typeface::InkWidth(cairo_t* cr, const std::string& text, double height, Family family,
                          bool bold, double xScale) {
    if (text.empty() || height <= 0) return 0;
    cairo_save(cr);
    Select(cr, family, bold);
    double capHeight = 0;
    const cairo_text_extents_t ext = Measure(cr, text, &capHeight);
    cairo_restore(cr);
    return ext.width * height / capHeight * xScale;
}

}  // namespace Art
