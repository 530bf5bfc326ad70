/*
 * Runs the program from start-up to exit code, with a real window or, when headless, with frames
 * drawn in memory on a simulated clock. Either way the clock, backend and engine are made first,
 * the game's set-up callback fills the context, and a shared loop then runs frames until the
 * engine stops. Quit requests reach that loop from the engine itself, a time limit, a finished
 * screenshot or a signal handler that leaves a number in a global for the loop to pick up between
 * frames.
 */
#include "platform/window/AppHost.h"

#include <SDL.h>

#include <csignal>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/SimulatedClock.h"
#include "platform/time/SystemClock.h"
#include "platform/window/FrameStats.h"
#include "platform/window/OffscreenBackend.h"
#include "platform/window/SdlWindowBackend.h"

namespace Platform {

namespace {

volatile std::sig_atomic_t gQuitSignal = 0;

// Stores the number and nothing else: a handler can interrupt the program at any point, where
// logging or calling the engine could deadlock or corrupt state. QuitSignalled does that work
// later, on the loop's own thread.
extern "C" void NoteQuitSignal(int signal) {
    gQuitSignal = signal;
}

// A hang-up (the terminal went away) and, without a window, an interrupt or a termination take
// the quit path that closing the window takes (the reminders are written, the record saved);
// with a window SDL turns the last two into a close of its own. A write to a socket whose peer
// went away (a speech service that ended) is an error to the writer, not the end of the game.
void TakeQuitSignals(bool headless) {
    struct sigaction quit {};
    quit.sa_handler = NoteQuitSignal;
    sigemptyset(&quit.sa_mask);
    sigaction(SIGHUP, &quit, nullptr);
    if (headless) {
        sigaction(SIGTERM, &quit, nullptr);
        sigaction(SIGINT, &quit, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
}

// Turns a noted signal into a window close. Two signals arriving between checks leave only the
// later number, so they cause one quit.
bool QuitSignalled(Engine& engine) {
    if (gQuitSignal == 0) return false;
    Log::Info("signal {} received; quitting", static_cast<int>(gQuitSignal));
    gQuitSignal = 0;
    engine.OnWindowClose();
    return true;
}

int Loop(Engine& engine, DrawingBackend& backend, const AppOptions& options, bool headless,
         const AppContext& context) {
    TakeQuitSignals(headless);
    bool requested = false;
    bool screenshotFailed = false;
    // Negative: no time limit.
    const double quitAfter = options.quitAfter                 ? *options.quitAfter
                             : headless && !options.screenshot ? 60.0
                                                               : -1.0;
    bool firstFrameLogged = false;
    FrameStats stats;
    while (!engine.isShutDown()) {
        const auto frameStart = std::chrono::steady_clock::now();
        // Compared with the count after the frame, this tells a drawn frame from one skipped
        // because nothing changed.
        const long drawnBefore = backend.framesDrawn();
        engine.RunFrame(&backend);
        if (options.frameStats) {
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - frameStart;
            // The game's callback is not asked once the frame has shut the engine down.
            const std::string state =
                context.frameState && !engine.isShutDown() ? context.frameState() : "";
            stats.Add(state.empty() ? "frame" : state, took.count(),
                      backend.framesDrawn() > drawnBefore);
        }
        if (!firstFrameLogged && backend.framesDrawn() > 0) {
            firstFrameLogged = true;
            // Measured on the steady clock, so it is real time even when the engine runs on
            // simulated time.
            const std::chrono::duration<double, std::milli> since =
                std::chrono::steady_clock::now() - options.started;
            Log::Debug("first frame drawn {:.1f} ms after start", since.count());
        }
        // The frame itself may have ended the run; no time is read and no screenshot asked for
        // after that.
        if (engine.isShutDown()) break;
        const double now = engine.time().realtimeSinceStartup();
        // Asked for once. The frame just run is already finished, so the picture comes from a
        // later one.
        if (options.screenshot && !requested && now >= options.screenshotAfter) {
            requested = true;
            // The callback holds references to this function's locals. It runs while a later frame
            // is rendered, inside this loop, so they still exist.
            backend.RequestScreenshot(*options.screenshot, [&](bool ok) {
                screenshotFailed = !ok;
                engine.Quit();
            });
        }
        // Between frames a quit takes effect at once.
        if (quitAfter >= 0 && now >= quitAfter) engine.Quit();
        if (QuitSignalled(engine)) break;
        if (engine.isShutDown()) break;
        backend.WaitForNextFrame(engine);
    }
    if (options.frameStats) stats.Print(stdout);
    // A failed screenshot takes precedence: with exitCode 3 set by the game, the result is still
    // 2.
    return screenshotFailed ? 2 : context.exitCode;
}
}  // namespace

int RunApp(const AppOptions& options, const std::function<void(AppContext&)>& setUp) {
    if (options.headless) {
        SimulatedClock clock;
        // Declared after the clock and before the engine, so destruction runs in reverse: engine,
        // backend, clock.
        std::unique_ptr<OffscreenBackend> backend;
        try {
            backend = std::make_unique<OffscreenBackend>(clock, options.size,
                                                         options.headlessFramesPerSecond);
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
            return 1;
        }
        backend->screen().SetSafeAreaInsets(options.safeInsets.x, options.safeInsets.y,
                                            options.safeInsets.z, options.safeInsets.w);
        Engine engine(clock);
        AppContext context{engine, backend->screen(), [] {}, {}, 0, nullptr, {}};
        OffscreenBackend* drawing = backend.get();
        drawing->screen().turnWindow = [drawing](bool portrait) {
            const glm::ivec2 size = drawing->screen().size();
            // A square counts as portrait. At 1280 x 800 a request for portrait finds 800 >= 1280
            // false and resizes to 800 x 1280; asking again changes nothing.
            if ((size.y >= size.x) != portrait) drawing->Resize({size.y, size.x});
        };
        context.requestScreenshot = [drawing](std::string path, std::function<void(bool)> done) {
            drawing->RequestScreenshot(std::move(path), std::move(done));
        };
        setUp(context);
        const int code = Loop(engine, *backend, options, true, context);
        context.keepAlive.reset();
        engine.Shutdown();
        return code;
    }
    SystemClock clock;
    std::unique_ptr<SdlWindowBackend> backend;
    try {
        WindowSettings settings;
        settings.title = options.title;
        settings.size = options.size;
        settings.appId = options.appId;
        settings.icon = options.icon;
        settings.sizeGiven = options.sizeGiven;
        settings.geometryFolder = options.geometryFolder;
        settings.renderer = options.renderer;
        backend = std::make_unique<SdlWindowBackend>(settings);
    } catch (const std::exception& e) {
        Log::Error("{} (try --headless)", e.what());
        return 1;
    }
    backend->screen().SetSafeAreaInsets(options.safeInsets.x, options.safeInsets.y,
                                        options.safeInsets.z, options.safeInsets.w);
    Engine engine(clock);
    SdlWindowBackend* window = backend.get();
    window->screen().turnWindow = [window](bool portrait) {
        const glm::ivec2 size = window->windowSize();
        if ((size.y >= size.x) != portrait) window->SwapOrientation();
    };
    AppContext context{engine, backend->screen(), [window] { window->Minimise(); }, {}, 0, nullptr,
                       {}};
    context.requestScreenshot = [window](std::string path, std::function<void(bool)> done) {
        window->RequestScreenshot(std::move(path), std::move(done));
    };
    setUp(context);
    const int code = Loop(engine, *backend, options, false, context);
    // Released by hand, because the context's own destruction at return would come only after
    // Shutdown.
    context.keepAlive.reset();
    engine.Shutdown();
    return code;
}

bool ShowErrorBox(const std::string& title, const std::string& message) {
    Log::Error("{}: {}", title, message);
    // The run's video system may be down already; the box needs its own.
    const bool own = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL returns 0 on success. When it fails, the error text is read before the video system is
    // closed.
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(),
                                                message.c_str(), nullptr) == 0;
    if (!shown) Log::Warning("no message box: {}", SDL_GetError());
    // Closes only what this call opened, leaving a video system that was already running
    // untouched.
    if (own) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace Platform
