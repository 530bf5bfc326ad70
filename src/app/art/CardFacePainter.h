#pragma once

#include "app/art/FaceStyle.h"
#include "app/art/Image.h"

namespace Art {

// Draws the face of one card in one face set at a given pixel size.
class CardFacePainter {
public:
    // Rank 1 (Ace) .. 13 (King), suit 0 Diamonds .. 3 Spades. A rank or suit out of range gives
    // the blank face of the set (the empty card a pile root shows), never a wrong card.
    static Image Draw(const FaceStyle& style, int rank, int suit, int width, int height);

    // The outline of an empty pile, in the card's shape.
    static Image Slot(int width, int height);
    // A bright rim in the card's shape, laid over a card a hint points at.
    static Image Glow(int width, int height);

    // Corner radius of a card of this width; backs use the same so faces and backs match.
    static double CornerRadius(int width, int height);

    // The index text of a rank: "A", "2" .. "10", "J", "Q", "K"; empty for anything else.
    static const char* RankText(int rank);
};

}  // namespace Art
