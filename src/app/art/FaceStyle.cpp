/*
 * Keeps the fixed table of card-face sets and hands out its entries by number, the position in the
 * table being the set number. The table is built on first use and lives until the program ends, so
 * a reference from Get stays valid. Get takes its range from Count, and Count reads the table
 * itself.
 */
#include "app/art/FaceStyle.h"

#include <array>

namespace Art {
namespace {

// The default set of a new player is number 3, so the traditional deck sits there.
const std::array<FaceStyle, 4>& Table() {
    static const std::array<FaceStyle, 4> table{{
        {"Big Index", Colour::Hex(0xFFFFFF), Colour::Hex(0xF1F4F7), Colour::Hex(0x9AA3AD),
         Colour::Hex(0xD3122A), Colour::Hex(0x161A22), FaceStyle::Index::Text,
         Typeface::Family::Sans, FaceStyle::Layout::BigSuit, FaceStyle::Court::Monogram, 0.2,
         false},
        {"Modern", Colour::Hex(0xFDFDFD), Colour::Hex(0xEEF1F6), Colour::Hex(0x8C97A6),
         Colour::Hex(0xE0283A), Colour::Hex(0x1E2430), FaceStyle::Index::Picture,
         Typeface::Family::Sans, FaceStyle::Layout::Pips, FaceStyle::Court::Emblem, 0.165, false},
        {"Vintage", Colour::Hex(0xFBF3DE), Colour::Hex(0xF1E4C4), Colour::Hex(0x9C8A66),
         Colour::Hex(0xA8242A), Colour::Hex(0x2A2420), FaceStyle::Index::Text,
         Typeface::Family::Serif, FaceStyle::Layout::Pips, FaceStyle::Court::Cameo, 0.165, true},
        {"Classic", Colour::Hex(0xFFFFFF), Colour::Hex(0xF4F4F0), Colour::Hex(0x9A9A96),
         Colour::Hex(0xCC1A22), Colour::Hex(0x111111), FaceStyle::Index::Text,
         Typeface::Family::Serif, FaceStyle::Layout::Pips, FaceStyle::Court::Figure, 0.165, false},
    }};
    return table;
}

}  // namespace

int FaceStyle::Count() {
    return static_cast<int>(Table().size());
}

const FaceStyle& FaceStyle::Get(int faceSet) {
    const int n = Count();
    // The second remainder is for negative numbers, as C++ keeps the sign: with n = 4, -1 % 4 is
    // -1, plus 4 gives 3; 6 gives 2.
    return Table()[((faceSet % n) + n) % n];
}

}  // namespace Art
