#pragma once

#include <functional>

#include "sound/Clip.h"

namespace Sound {

// The calm background track: a slow four-chord progression with a soft pad, a bass and a bell
// arpeggio, rendered into a circular buffer so every tail that runs past the end sounds at the
// start again and the loop has no seam.
class MusicLoop {
public:
    static constexpr double BEATS_PER_MINUTE = 84.0;
    static constexpr int BARS = 8;

    static double Seconds();
    // An empty clip once `cancelled` (asked before each bar) says so.
    static Clip Render(const std::function<bool()>& cancelled = {});
};

}  // namespace Sound
