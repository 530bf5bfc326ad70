#pragma once

#include "app/art/Image.h"

namespace Art {

// The program's icon: two fanned cards, a red heart behind the ace of spades, on a rounded
// felt tile. Drawn as vectors at `size` pixels on a side (16 to 1024), so every size the desktop
// asks for is sharp; below 32 pixels the cards lose their corner indices, which would only blur.
Image AppIcon(int size);

}  // namespace Art
