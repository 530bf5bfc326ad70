#pragma once

#include <memory>

#include "platform/time/SimulatedClock.h"
#include "platform/window/FramePacer.h"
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

    // Paces frames as the window does, sleeping while nothing moves, through `waiter` (not
    // owned; it must outlive the backend and move `clock` itself). For tests of the idle loop on
    // simulated time; without it every frame is one interval of the clock.
    void PaceWith(IFrameWaiter& waiter);
    FramePacer* pacer() { return pacer_.get(); }

    void PumpEvents(Engine&) override {}
    void WaitForNextFrame(Engine& engine) override;

private:
    SimulatedClock& clock_;
    double interval_;
    std::unique_ptr<FramePacer> pacer_;
};

}  // namespace Platform
