/*
 * Strokes a card rank as line art on a cairo context. Draw sets up position and scale, has Path
 * lay down the outline in unit coordinates, then strokes it once with round caps and joins. Path
 * only builds geometry, so all numerals share one pen, and their control points can be edited
 * without regard to pixel size.
 */
#include "app/art/RankGlyph.h"

#include <cmath>

namespace Art {
namespace {

// Every numeral lives in a box of height 1 (y -0.5 .. 0.5, y down) centred on x = 0.

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    // The scale must be undone before stroking, or the pen would be squashed along with the
    // circle. The points survive the restore because cairo transforms them as they are added and
    // does not keep the path in the saved state.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The tail ends at (-0.27, 0.2), the leftmost point of the bowl, and arrives vertically, so it
// runs smoothly into the ellipse. Move or resize the bowl and this end point has to follow. Rank 9
// reuses the shape.
void Six(cairo_t* cr) {
    Ellipse(cr, 0.0, 0.2, 0.27, 0.28);
    cairo_move_to(cr, 0.22, -0.43);
    cairo_curve_to(cr, 0.02, -0.58, -0.27, -0.44, -0.27, 0.2);
}

void Path(cairo_t* cr, int rank) {
    switch (rank) {
        case 1:
            cairo_move_to(cr, -0.31, 0.5);
            cairo_line_to(cr, 0.0, -0.5);
            cairo_line_to(cr, 0.31, 0.5);
            // At y 0.15 the legs are about 0.20 from the centre, so a bar ending at 0.19 has its
            // ends hidden under their strokes.
            cairo_move_to(cr, -0.19, 0.15);
            cairo_line_to(cr, 0.19, 0.15);
            break;
        case 2:
            cairo_move_to(cr, -0.27, -0.27);
            cairo_curve_to(cr, -0.24, -0.5, 0.27, -0.56, 0.28, -0.22);
            cairo_curve_to(cr, 0.29, 0.0, 0.0, 0.16, -0.28, 0.5);
            cairo_line_to(cr, 0.3, 0.5);
            break;
        case 3:
            cairo_move_to(cr, -0.26, -0.38);
            cairo_curve_to(cr, -0.12, -0.56, 0.3, -0.54, 0.27, -0.26);
            cairo_curve_to(cr, 0.25, -0.08, 0.06, -0.04, -0.05, -0.04);
            cairo_curve_to(cr, 0.16, -0.04, 0.31, 0.07, 0.3, 0.23);
            cairo_curve_to(cr, 0.29, 0.54, -0.16, 0.58, -0.3, 0.36);
            break;
        case 4:
            // One continuous line: up the stem, down the diagonal, then right across the stem to
            // form the bar.
            cairo_move_to(cr, 0.14, 0.5);
            cairo_line_to(cr, 0.14, -0.5);
            cairo_line_to(cr, -0.31, 0.2);
            cairo_line_to(cr, 0.32, 0.2);
            break;
        case 5:
            cairo_move_to(cr, 0.26, -0.5);
            cairo_line_to(cr, -0.2, -0.5);
            cairo_line_to(cr, -0.25, -0.04);
            cairo_curve_to(cr, -0.04, -0.17, 0.31, -0.12, 0.3, 0.18);
            cairo_curve_to(cr, 0.29, 0.54, -0.16, 0.57, -0.3, 0.36);
            break;
        case 6:
            Six(cr);
            break;
        case 7:
            cairo_move_to(cr, -0.28, -0.5);
            cairo_line_to(cr, 0.3, -0.5);
            cairo_curve_to(cr, 0.1, -0.2, -0.04, 0.1, -0.07, 0.5);
            break;
        case 8:
            // The loops overlap slightly, from y -0.04 to -0.02, so their strokes merge at the
            // waist.
            Ellipse(cr, 0.0, -0.255, 0.22, 0.235);
            Ellipse(cr, 0.0, 0.225, 0.275, 0.265);
            break;
        case 9:
            cairo_save(cr);
            // A half turn about the origin moves the bowl from y 0.2 to -0.2 and keeps the numeral
            // inside the same box.
            cairo_rotate(cr, M_PI);
            Six(cr);
            cairo_restore(cr);
            break;
        case 10:
            // Set tight, so the pair fits the index column at nearly the height of one digit.
            cairo_move_to(cr, -0.4, -0.32);
            cairo_line_to(cr, -0.26, -0.5);
            cairo_line_to(cr, -0.26, 0.5);
            Ellipse(cr, 0.18, 0.0, 0.22, 0.5);
            break;
        case 11:
            cairo_move_to(cr, 0.2, -0.5);
            cairo_line_to(cr, 0.2, 0.18);
            cairo_curve_to(cr, 0.2, 0.56, -0.27, 0.56, -0.28, 0.22);
            break;
        case 12:
            Ellipse(cr, 0.0, 0.0, 0.31, 0.5);
            cairo_move_to(cr, 0.06, 0.2);
            cairo_line_to(cr, 0.34, 0.56);
            break;
        case 13:
            cairo_move_to(cr, -0.26, -0.5);
            cairo_line_to(cr, -0.26, 0.5);
            cairo_move_to(cr, 0.28, -0.5);
            cairo_line_to(cr, -0.26, 0.1);
            cairo_move_to(cr, -0.07, -0.1);
            cairo_line_to(cr, 0.31, 0.5);
            break;
        default:
            break;
    }
}

}  // namespace

double RankGlyph::Aspect(int rank) {
    // Matches the outline of the pair in Path, which spans x -0.4 to 0.4; keep the two in step.
    if (rank == 10) return 0.8;
    if (rank == 12) return 0.66;
    return 0.62;
}

void RankGlyph::Draw(cairo_t* cr, int rank, double cx, double cy, double height, double weight) {
    if (rank < 1 || rank > 13 || height <= 0) return;
    cairo_save(cr);
    // Drops any path the caller had pending, which would otherwise be stroked too; cairo_save does
    // not preserve it.
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy);
    // The stroke reaches half its weight past the outline; shrink so the ink box is `height`.
    const double inner = height / (1.0 + weight);
    cairo_scale(cr, inner, inner);
    Path(cr, rank);
    // Line width is measured in the scaled units, so it must be stroked before the restore. With
    // height 115 and weight 0.15 the outline is 100 tall and the pen 15 wide, adding 7.5 at each
    // end.
    cairo_set_line_width(cr, weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace Art
