#pragma once

#include <vector>

#include "platform/gfx/Renderer.h"

namespace App {

// The economy's windows as the gallery's Windows page opens them, on sample progress when no
// game is running.
struct EconomyDemo {
    const char* label;
    Platform::Color color;
    void (*open)();
};
const std::vector<EconomyDemo>& EconomyDemos();

}  // namespace App
