#pragma once

#include "platform/core/Component.h"

namespace Platform::UI {
class Image;
}

// The face picture of a card that is only ever shown face up (the dance cards): the face
// sprite of one suit and rank on one image.
class CardImage : public Platform::Component {
public:
    // Set in the scene.
    Platform::UI::Image* image = nullptr;

    // Draws suit 0..3 and rank 0..12 (0-based: 0 is the Ace). Out-of-range values keep the
    // picture as it is.
    void SetCard(int suit, int rank);
    // Takes the face sprite again, after the faces were drawn anew at another size.
    void Refresh();

    int suit() const { return suit_; }
    int rank() const { return rank_; }

private:
    int suit_ = -1;
    int rank_ = -1;
};
