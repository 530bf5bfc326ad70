#pragma once

#include "app/art/Image.h"

namespace Art {

// Draws the table backgrounds. Every decoration is sized from the picture's shorter side, so a
// landscape and a portrait screen show the same felt or wood at the same scale.
class BackgroundPainter {
public:
    static int Count();
    // Out-of-range indexes wrap.
    static const char* Name(int index);
    static Image Draw(int index, bool landscape, int width, int height);
};

}  // namespace Art
