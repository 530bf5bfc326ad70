#pragma once

#include "app/art/Colour.h"

namespace Art {

// The colours a court figure is painted in. A full-colour set gives each role its own hue; a
// one-ink set derives them all from the suit colour, so the figure reads as a print.
struct CourtPalette {
    Colour robe;
    Colour accent;
    Colour trim;
    Colour skin;
    Colour hair;
    Colour outline;
    Colour panel;
    // The suit's own colour, for the small suit sign beside the figure.
    Colour ink;
};

}  // namespace Art
