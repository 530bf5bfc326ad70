#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/events/Event.h"
#include "platform/gfx/Image.h"
#include "platform/window/DrawingBackend.h"
#include "platform/window/FramePacer.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

struct WindowSettings {
    std::string title = "Solitaire";
    // The desktop's name for the program's windows (the X11 class, the Wayland app id), which a
    // desktop entry's StartupWMClass names. Empty: SDL's own (the program's file name).
    std::string appId;
    // Draws the window's icon, once the window is open; no icon when empty.
    std::function<Image()> icon;
    // Window size in window points at the desktop's scale 1; the window opens larger on a
    // scaled desktop, and never larger than the screen's usable area.
    glm::ivec2 size{1280, 800};
    // Whether `size` was asked for (the command line): it then wins over the kept geometry.
    bool sizeGiven = false;
    // Folder of the file that keeps the window's size, position and maximised state between
    // runs; empty: nothing is kept.
    std::filesystem::path geometryFolder;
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
// TextInput. F11 and Alt+Enter turn full screen on and off before any key reaches the game.
// Closing the window tells the game it pauses and then quits; focus changes and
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
    // Full screen on the window's display, or back to the window it was.
    void ToggleFullscreen();
    // The desktop's scale the window was opened at (1 where SDL itself draws at the display's
    // pixels, as on Wayland, since the pixel density then carries it).
    float desktopScale() const { return desktopScale_; }
    // The name of the file in the geometry folder that keeps the window's geometry.
    static constexpr const char* kGeometryFile = "window-geometry";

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
    void Place();
    void FitFrame();
    void NoteGeometry();
    void KeepGeometry();
    glm::vec2 ToPixels(float x, float y) const;
    int FingerSlot(long long fingerId, bool create);

    SDL_Window* window_ = nullptr;
    WindowSettings settings_;
    bool minimised_ = false;
    float desktopScale_ = 1.0f;
    // The last size and position of the window while it was neither maximised nor full screen.
    glm::ivec2 normalSize_{0, 0};
    glm::ivec2 normalPosition_{0, 0};
    // The display's usable area at the start, whether the window was centred on it, and
    // whether the window manager's frame has been fitted in yet.
    glm::ivec2 usableOrigin_{0, 0};
    glm::ivec2 usable_{0, 0};
    bool centred_ = true;
    bool frameFitted_ = false;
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
