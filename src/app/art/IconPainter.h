#pragma once

#include "app/art/Art.h"
#include "app/art/Image.h"

namespace Art {

// Draws the icons of the HUD, the reward screens, the calendar and the stock.
class IconPainter {
public:
    // Unknown ids draw an empty (transparent) square.
    static Image Draw(IconId id, int size);
    static const char* Name(IconId id);
};

}  // namespace Art
