#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/gfx/Renderer.h"

namespace Platform {

class Engine;
class Screen;

// What the game gets to build itself with.
struct AppContext {
    Engine& engine;
    Screen& screen;
    // Sends the program to the background (minimises the window; nothing when headless).
    std::function<void()> moveToBackground;
    // Writes the next drawn frame as a PNG file and then calls back with whether it was written.
    std::function<void(std::string path, std::function<void(bool)> done)> requestScreenshot;
    // The process exit code once the engine quits; 0 unless the game reports a failure.
    int exitCode = 0;
    // What the game keeps for the run (its services, say): released after the last frame,
    // while the engine is still alive, so its destructor may still talk to the engine.
    std::shared_ptr<void> keepAlive;
    // What the screen shows in the frame just run ("rest", "drag", ...), for the frame
    // statistics; empty: every frame counts as "frame".
    std::function<std::string()> frameState;
};

// How the program runs: in a window or headless, at what size, and what it does on its own
// (a screenshot, quitting after a while).
struct AppOptions {
    std::string title = "Solitaire";
    // The window's class and icon for the desktop (see WindowSettings).
    std::string appId;
    std::function<Image()> icon;
    // Whether `size` came from the command line, and the folder that keeps the window's
    // geometry between runs (none when empty).
    bool sizeGiven = false;
    std::filesystem::path geometryFolder;
    // Draw into memory on simulated time instead of opening a window; needs no display.
    bool headless = false;
    glm::ivec2 size{1280, 800};
    Renderer::Kind renderer = Renderer::Kind::Software;
    // Safe-area insets in pixels (left, top, right, bottom), to try a phone's cut-outs.
    glm::vec4 safeInsets{0, 0, 0, 0};
    // Write the frame drawn once `screenshotAfter` seconds have passed to this PNG file, then
    // quit.
    std::optional<std::string> screenshot;
    double screenshotAfter = 0;
    // Quit once this many seconds have passed.
    std::optional<double> quitAfter;
    // Frames per second of a headless run's simulated clock.
    int headlessFramesPerSecond = 30;
    // Print the frames' time percentiles by state to standard output at the end of the run.
    bool frameStats = false;
    // When the program started (set this first thing in main): the log tells how long the
    // first frame took to appear.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Runs the game: makes the clock, the backend (window, or memory when headless) with its
// Screen, and the engine; calls `setUp` once so the game registers and loads its scenes; then
// runs frames until the engine quits. Returns the process exit code: 0 after a normal quit, 1
// when the window cannot be opened, 2 when a requested screenshot could not be written, else
// the context's exitCode when the game set one.
// A headless run without --quit-after or a screenshot would never end, so it stops after
// 60 simulated seconds.
int RunApp(const AppOptions& options, const std::function<void(AppContext&)>& setUp);

// Tells a desktop user why the program cannot go on, in the system's message box (it needs no
// window of ours). False when no box could be shown (no display); the message is logged
// either way.
bool ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace Platform
