#pragma once

#include "platform/time/SimulatedClock.h"
#include "platform/window/DrawingBackend.h"

namespace Platform {

// Frames drawn into memory on simulated time: no display is needed, and a run is the same
// every time. Each WaitForNextFrame moves `clock` on by one frame of `framesPerSecond`. Used by
// --headless runs (screenshots without a display) and by tests that look at pixels.
class OffscreenBackend final : public DrawingBackend {
public:
    // Throws std::runtime_error when the frame cannot be made; std::invalid_argument for a
    // non-positive rate.
    OffscreenBackend(SimulatedClock& clock, glm::ivec2 size, int framesPerSecond = 30);

    // A new frame size (as a rotation would give); the UI sees it from the next frame.
    void Resize(glm::ivec2 size);

    void PumpEvents(Engine&) override {}
    void WaitForNextFrame(Engine&) override { clock_.Advance(interval_); }

private:
    SimulatedClock& clock_;
    double interval_;
};

}  // namespace Platform
