#pragma once

namespace Platform {

class Engine;

// What drives the engine's frames: the SDL window, or the headless runner. The engine calls
// the backend at fixed points of every frame, so both run the same frame order.
class IBackend {
public:
    virtual ~IBackend() = default;
    // Start of a frame: move the platform's input into engine.input() and report window and
    // application changes (Engine::NotifyFocus, NotifyPause, OnWindowClose).
    virtual void PumpEvents(Engine& engine) = 0;
    // Draw the frame (the headless backend draws nothing).
    virtual void Render(Engine& engine) = 0;
    // Between frames: wait for the next frame (pace to the target frame rate, or advance the
    // simulated clock).
    virtual void WaitForNextFrame(Engine& engine) = 0;
};

}  // namespace Platform
