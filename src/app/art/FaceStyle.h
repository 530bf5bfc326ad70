#pragma once

#include <string>

#include "app/art/Colour.h"
#include "app/art/Typeface.h"

namespace Art {

// How one card-face set looks: the paper, the two suit inks, how the ranks are written and how
// the courts are pictured. The face painter reads nothing else, so a new set is a new entry in
// the table of FaceStyle::All().
struct FaceStyle {
    enum class Index { Text, Picture };
    enum class Layout { Pips, BigSuit };
    enum class Court { Figure, Cameo, Emblem, Monogram };

    std::string name;
    Colour paperTop;
    Colour paperBottom;
    Colour edge;
    Colour red;
    Colour black;
    Index index;
    Typeface::Family family;
    Layout layout;
    Court court;
    // Index height as a fraction of the card height.
    double indexHeight;
    // A thin inner frame line, as older decks print it.
    bool innerFrame;

    static int Count();
    // The style of set `faceSet`; out-of-range sets wrap, so a stale saved choice still draws.
    static const FaceStyle& Get(int faceSet);
};

}  // namespace Art
