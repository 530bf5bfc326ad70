/*
 * Draws frames in memory and moves simulated time between them, either by a fixed step or through
 * a pacer once one has been given.
 */
#include "platform/window/OffscreenBackend.h"

#include <stdexcept>

namespace Platform {

OffscreenBackend::OffscreenBackend(SimulatedClock& clock, glm::ivec2 size, int framesPerSecond)
    : clock_(clock) {
    if (framesPerSecond <= 0) throw std::invalid_argument("frames per second must be positive");
    interval_ = 1.0 / framesPerSecond;
    SetUp(Renderer::Offscreen(size.x, size.y), size, 1.0f);
}

void OffscreenBackend::Resize(glm::ivec2 size) {
    // The screen changes only after the renderer accepts the new size, so a failed resize leaves
    // both as they were.
    if (renderer_->ResizeOffscreen(size.x, size.y)) screen_->SetSize(size, 1.0f);
}

void OffscreenBackend::PaceWith(IFrameWaiter& waiter) {
    pacer_ = std::make_unique<FramePacer>(waiter);
}

void OffscreenBackend::WaitForNextFrame(Engine& engine) {
    if (pacer_)
        pacer_->Wait(engine, lastFrameChanged(), false);
    else
        clock_.Advance(interval_);
}

}  // namespace Platform
