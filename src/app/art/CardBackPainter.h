#pragma once

#include "app/art/Image.h"

namespace Art {

// Draws the card backs: a white rim around a printed design, in the faces' rounded outline.
class CardBackPainter {
public:
    static int Count();
    // Out-of-range indexes wrap, as the face sets do.
    static const char* Name(int index);
    static Image Draw(int index, int width, int height);
    // The ground of a special card's back (gold, or red for cash): a glowing sunburst in the
    // back's usual rim, with room in the middle for the reward's icon.
    static Image DrawSpecial(bool gold, int width, int height);
};

}  // namespace Art
