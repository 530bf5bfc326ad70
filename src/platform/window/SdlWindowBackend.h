#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/events/Event.h"
#include "platform/window/DrawingBackend.h"
#include "platform/window/FramePacer.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

struct WindowSettings {
    std::string title = "Solitaire";
    // Window size in window points (pixels on a normal display).
    glm::ivec2 size{1280, 800};
    Renderer::Kind renderer = Renderer::Kind::Software;
    bool resizable = true;
    // Key that turns the window to its transpose (portrait <-> landscape) on a desktop.
    int swapOrientationKey = 0x4000003B;  // F2
};

// The game in a desktop window through SDL2 (and, the same code, full screen on a phone):
// resizable, high-DPI aware (the frame is drawn in the display's pixels), paced to the
// engine's target frame rate, drawing only frames whose content changed. Orientation follows
// the window's shape; the swap key turns the window round. Input: the mouse and touches become
// pointer events in pixels (the first finger is pointer 0, like the mouse; more fingers get
// ids 1, 2, ...); Escape and a phone's back key arrive as Keys::Back; typed text goes to
// TextInput. Closing the window tells the game it pauses and then quits; focus changes and
// minimising reach the engine's notifications. The engine's sleep time-out turns the system's
// screen saver off ("never sleep") or leaves it to the system.
//
// One window at a time; main thread only.
class SdlWindowBackend final : public DrawingBackend, private IFrameWaiter {
public:
    // Opens the window. The software path turns SDL's framebuffer acceleration off so that the
    // window's surface is not a GL context in disguise. Throws std::runtime_error with SDL's
    // reason when no window can be opened (no display).
    explicit SdlWindowBackend(const WindowSettings& settings);
    ~SdlWindowBackend() override;

    SDL_Window* window() const { return window_; }
    // Turns the window to its transpose: a portrait window becomes landscape and back, made
    // smaller (same shape) where the transpose would not fit the display's usable area.
    void SwapOrientation();
    // The size a window of `size` takes when turned on a display whose usable area (without
    // panels and docks) is `usable`, both in points; `frame` is what the window's decorations
    // add. A usable area of 0 x 0 (unknown) fits anything.
    static glm::ivec2 TurnedSize(glm::ivec2 size, glm::ivec2 usable, glm::ivec2 frame = {0, 0});
    // Minimises the window (the game's "move to background"); the window then reports the
    // pause through the engine.
    void Minimise();
    // Window size in points.
    glm::ivec2 windowSize() const;

    void PumpEvents(Engine& engine) override;
    // Paces to the frame rate while anything moves and sleeps in SDL's event wait while
    // nothing does (FramePacer); another thread's FrameDemand::Poke ends the sleep.
    void WaitForNextFrame(Engine& engine) override;
    FramePacer& pacer() { return pacer_; }

protected:
    bool Visible() const override { return !minimised_; }

private:
    void Sleep(double seconds) override;
    void WaitForEvent(double seconds) override;
    void Handle(Engine& engine, const SDL_Event& e);
    void SyncSize();
    void ApplySleepTimeout(int timeout);
    glm::vec2 ToPixels(float x, float y) const;
    int FingerSlot(long long fingerId, bool create);

    SDL_Window* window_ = nullptr;
    WindowSettings settings_;
    bool minimised_ = false;
    FramePacer pacer_{*this};
    // The engine whose FrameDemand may wake us from another thread; set at the first pump.
    Engine* wakerOf_ = nullptr;
    std::uint32_t wakeEvent_ = 0;
    bool busySinceTrim_ = true;
    bool trimmedOnce_ = false;
    std::size_t loggedTextureBytes_ = 0;
    std::uint64_t lastTrim_ = 0;
    std::map<long long, int> fingers_;
    // The engine's sleep time-out last handed to SDL; none yet at first.
    std::optional<int> sleepTimeout_;
    Event<bool>::Id textSubscription_ = 0;
};

}  // namespace Platform
