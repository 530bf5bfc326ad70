/*
 * Adds card suit outlines to a cairo path without painting them, leaving fill or stroke to the
 * caller. Append maps the unit box to the requested centre and size, then picks the shape by suit;
 * Spade and Club both finish with the shared Stem.
 */
#include "app/art/SuitPath.h"

#include <cmath>

namespace Art {
namespace {

// All outlines are drawn in a unit box (x and y in -0.5..0.5, y down) and scaled on the way in.

void Heart(cairo_t* cr) {
    // Runs from the bottom tip up the left side, through the dip at y -0.30 and down the right.
    // The right half mirrors the left, so change control points in pairs.
    cairo_move_to(cr, 0.0, 0.5);
    cairo_curve_to(cr, -0.16, 0.30, -0.5, 0.10, -0.5, -0.19);
    cairo_curve_to(cr, -0.5, -0.40, -0.36, -0.50, -0.25, -0.50);
    cairo_curve_to(cr, -0.11, -0.50, -0.02, -0.41, 0.0, -0.30);
    cairo_curve_to(cr, 0.02, -0.41, 0.11, -0.50, 0.25, -0.50);
    cairo_curve_to(cr, 0.36, -0.50, 0.5, -0.40, 0.5, -0.19);
    cairo_curve_to(cr, 0.5, 0.10, 0.16, 0.30, 0.0, 0.5);
    cairo_close_path(cr);
}

void Diamond(cairo_t* cr) {
    // Slightly hollow sides read as a card diamond rather than a road sign.
    const double w = 0.39;
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.10, -0.33, 0.24, -0.15, w, 0.0);
    cairo_curve_to(cr, 0.24, 0.15, 0.10, 0.33, 0.0, 0.5);
    cairo_curve_to(cr, -0.10, 0.33, -0.24, 0.15, -w, 0.0);
    cairo_curve_to(cr, -0.24, -0.15, -0.10, -0.33, 0.0, -0.5);
    cairo_close_path(cr);
}

void Stem(cairo_t* cr) {
    cairo_move_to(cr, -0.035, 0.14);
    cairo_curve_to(cr, -0.04, 0.34, -0.12, 0.46, -0.24, 0.5);
    cairo_line_to(cr, 0.24, 0.5);
    cairo_curve_to(cr, 0.12, 0.46, 0.04, 0.34, 0.035, 0.14);
    cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.14, -0.30, 0.5, -0.12, 0.5, 0.13);
    cairo_curve_to(cr, 0.5, 0.31, 0.37, 0.40, 0.25, 0.40);
    cairo_curve_to(cr, 0.13, 0.40, 0.04, 0.33, 0.0, 0.24);
    cairo_curve_to(cr, -0.04, 0.33, -0.13, 0.40, -0.25, 0.40);
    cairo_curve_to(cr, -0.37, 0.40, -0.5, 0.31, -0.5, 0.13);
    cairo_curve_to(cr, -0.5, -0.12, -0.14, -0.30, 0.0, -0.5);
    cairo_close_path(cr);
    Stem(cr);
}

void Club(cairo_t* cr) {
    const double r = 0.225;
    auto lobe = [cr](double x, double y, double radius) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
    lobe(0.0, -0.27, r);
    lobe(-0.255, 0.09, r);
    lobe(0.255, 0.09, r);
    // The side lobes stop at x -0.03 and 0.03, so this small circle bridges the gap between them.
    lobe(0.0, 0.03, 0.13);
    Stem(cr);
}

}  // namespace

double SuitPath::Aspect(int suit) {
    return suit == DIAMONDS ? 0.78 : 1.0;
}

// Existing path contents are kept, so several suits can be gathered before painting. An unknown
// suit adds nothing. Size must not be zero, since cairo treats a zero scale as an invalid matrix
// and puts the context into an error state.
void SuitPath::Append(cairo_t* cr, int suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
        case DIAMONDS:
            Diamond(cr);
            break;
        case HEARTS:
            Heart(cr);
            break;
        case CLUBS:
            Club(cr);
            break;
        case SPADES:
            Spade(cr);
            break;
        default:
            break;
    }
    // Only the transform is undone; the points already added stay where they were placed.
    cairo_restore(cr);
}

}  // namespace Art
