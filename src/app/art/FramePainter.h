#pragma once

#include "app/art/Art.h"

namespace Art {

// Draws the rounded panels and buttons the windows are built from, with the slice insets a
// 9-slice image needs.
class FramePainter {
public:
    static SlicedImage Draw(FrameStyle style, FrameState state, int width, int height, int radius);
    static const char* Name(FrameStyle style);
};

}  // namespace Art
