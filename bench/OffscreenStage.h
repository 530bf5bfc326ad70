#pragma once

#include "platform/core/Engine.h"
#include "platform/time/SimulatedClock.h"
#include "platform/window/OffscreenBackend.h"

// An engine drawing into memory at 1280 x 800 on simulated time, one 30 fps frame per call.
struct OffscreenStage {
    Platform::SimulatedClock clock;
    Platform::OffscreenBackend backend{clock, {1280, 800}};
    Platform::Engine engine{clock};
    ~OffscreenStage() { engine.Shutdown(); }
    void Frame() {
        clock.Advance(1.0 / 30);
        engine.RunFrame(&backend);
    }
};
