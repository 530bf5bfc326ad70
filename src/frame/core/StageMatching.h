#pragma once

namespace Frame {

// Raised by the stage scene's safe-area component once it has placed its rectangle; the
// start-up waits for it before closing the loading window. The stage controller starts it at
// false when it is made.
struct StageMatching {
    static inline bool mMatchingEnd = false;
};

}  // namespace Frame
