#include "platform/window/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/input/Keys.h"
#include "platform/input/TextInput.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/window/WindowPlacement.h"

namespace Platform {

namespace {
// Xft.dpi of the X server's resource database, where desktops put their scale for X11
// programs; SDL itself draws X11 windows at one pixel a point whatever the scale.
std::optional<float> X11Dpi(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(SOLITAIRE_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const char* resources = XResourceManagerString(info.info.x11.display);
    if (resources == nullptr) return std::nullopt;
    return WindowPlacement::XftDpi(resources);
#else
    (void)window;
    return std::nullopt;
#endif
}

bool Intersects(SDL_Rect a, const SDL_Rect& b) {
    SDL_Rect both;
    return SDL_IntersectRect(&a, &b, &both) == SDL_TRUE;
}
}  // namespace

SdlWindowBackend::SdlWindowBackend(const WindowSettings& settings) : settings_(settings) {
    if (settings.renderer == Renderer::Kind::Software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // We read fingers and the mouse ourselves; neither should pretend to be the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL reads the class when video starts; a class the user set for the run stays.
    if (!settings.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", settings.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", settings.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    // Hidden until it has its size and place, so it never shows at the wrong one.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.size.x, settings.size.y, flags);
    if (!window_) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 240, 240);
    if (settings.icon) {
        Image icon = settings.icon();
        if (SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                   icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    Place();
    try {
        auto renderer = Renderer::ForWindow(window_, settings.renderer, false);
        const glm::ivec2 pixels = renderer->OutputSize();
        SetUp(std::move(renderer), pixels, 1.0f);
    } catch (...) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    SyncSize();
    Log::Debug("window {}x{} with the {} renderer", screen_->size().x, screen_->size().y,
               renderer_->BackendName());
    // SDL starts with text input on; it stays off until a text control asks for it (a phone
    // would show its keyboard otherwise).
    SDL_StopTextInput();
    textSubscription_ = TextInput::Get().activeChanged.Subscribe([](bool on) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    wakeEvent_ = SDL_RegisterEvents(1);
}

SdlWindowBackend::~SdlWindowBackend() {
    TextInput::Get().activeChanged.Unsubscribe(textSubscription_);
    KeepGeometry();
    // The renderer and its textures go before the window they draw into.
    screen_.reset();
    fonts_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindowBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlWindowBackend::SyncSize() {
    // The window's own pixel size: the renderer's output follows it, but only once it has
    // seen the resize itself.
    glm::ivec2 pixels{0, 0};
    SDL_GetWindowSizeInPixels(window_, &pixels.x, &pixels.y);
    const glm::ivec2 points = windowSize();
    const float density = points.x > 0 ? static_cast<float>(pixels.x) / points.x : 1.0f;
    screen_->SetSize(pixels, density);
}

glm::vec2 SdlWindowBackend::ToPixels(float x, float y) const {
    return glm::vec2(x, y) * screen_->pixelDensity();
}

void SdlWindowBackend::Place() {
    std::optional<WindowPlacement::Geometry> kept;
    if (!settings_.geometryFolder.empty() && !settings_.sizeGiven) {
        DataFolder folder(settings_.geometryFolder);
        if (folder.Exists(kGeometryFile))
            kept = WindowPlacement::Decode(folder.ReadText(kGeometryFile));
    }
    // Where SDL draws at the display's pixels itself (Wayland, macOS) the points already are
    // the desktop's; on X11 the desktop's scale has to be applied by hand.
    glm::ivec2 points{0, 0}, pixels{0, 0};
    SDL_GetWindowSize(window_, &points.x, &points.y);
    SDL_GetWindowSizeInPixels(window_, &pixels.x, &pixels.y);
    if (pixels.x <= points.x)
        desktopScale_ = WindowPlacement::DesktopScale(std::getenv("GDK_SCALE"), X11Dpi(window_));
    Log::Debug("desktop scale {} (SDL: {} pixels for {} points)", desktopScale_, pixels.x,
               points.x);
    glm::ivec2 size = kept ? kept->size : glm::ivec2(glm::vec2(settings_.size) * desktopScale_);
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
        size = WindowPlacement::Fit(size, {usable.w, usable.h}, {0, 0}, {240, 240});
    SDL_SetWindowSize(window_, size.x, size.y);
    // The kept place only while some display still shows the window's top edge.
    bool placed = false;
    if (kept) {
        const SDL_Rect top{kept->position.x, kept->position.y, size.x, 32};
        for (int d = 0; d < SDL_GetNumVideoDisplays() && !placed; ++d) {
            SDL_Rect bounds;
            if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 && Intersects(top, bounds)) {
                SDL_SetWindowPosition(window_, kept->position.x, kept->position.y);
                placed = true;
            }
        }
    }
    if (!placed)
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_ShowWindow(window_);
    usableOrigin_ = {usable.x, usable.y};
    usable_ = {usable.w, usable.h};
    centred_ = !placed;
    frameFitted_ = kept && kept->maximised;
    FitFrame();
    if (kept && kept->maximised) SDL_MaximizeWindow(window_);
    NoteGeometry();
    if (kept) {
        // Restoring a maximised window gives back the normal size it had.
        normalSize_ = kept->size;
        normalPosition_ = kept->position;
    }
}

void SdlWindowBackend::FitFrame() {
    // The window manager tells its frame some time after the window shows (on X11, a property
    // it sets when it has framed the window); until then SDL reports none. Once known, the
    // window and its frame must fit the usable area, once: later sizes are the player's.
    if (frameFitted_ || usable_.x <= 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right <= 0)
        return;
    frameFitted_ = true;
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) return;
    const glm::ivec2 size = windowSize();
    const glm::ivec2 fitted =
        WindowPlacement::Fit(size, usable_, {left + right, top + bottom}, {240, 240});
    if (fitted == size) return;
    SDL_SetWindowSize(window_, fitted.x, fitted.y);
    // Centred with its frame, so the title bar stays on the screen.
    if (centred_)
        SDL_SetWindowPosition(window_,
                              usableOrigin_.x + (usable_.x - fitted.x - left - right) / 2 + left,
                              usableOrigin_.y + (usable_.y - fitted.y - top - bottom) / 2 + top);
    // Called first while the window opens, before there is a screen to tell.
    if (screen_) SyncSize();
}

void SdlWindowBackend::NoteGeometry() {
    const Uint32 state = SDL_GetWindowFlags(window_);
    if ((state & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    normalSize_ = windowSize();
    SDL_GetWindowPosition(window_, &normalPosition_.x, &normalPosition_.y);
}

void SdlWindowBackend::KeepGeometry() {
    if (settings_.geometryFolder.empty() || window_ == nullptr || normalSize_.x <= 0) return;
    WindowPlacement::Geometry g;
    g.size = normalSize_;
    g.position = normalPosition_;
    g.maximised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    DataFolder folder(settings_.geometryFolder);
    if (!folder.WriteTextAtomic(kGeometryFile, WindowPlacement::Encode(g)))
        Log::Warning("the window's size and place could not be kept for the next start");
}

void SdlWindowBackend::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning("full screen: {}", SDL_GetError());
    SyncSize();
    screen_->RequestRedraw();
}

void SdlWindowBackend::Minimise() {
    SDL_MinimizeWindow(window_);
}

glm::ivec2 SdlWindowBackend::TurnedSize(glm::ivec2 size, glm::ivec2 usable, glm::ivec2 frame) {
    const glm::ivec2 turned{size.y, size.x};
    if (usable.x <= 0 || usable.y <= 0 || turned.x <= 0 || turned.y <= 0) return turned;
    const glm::ivec2 room{std::max(1, usable.x - frame.x), std::max(1, usable.y - frame.y)};
    glm::ivec2 t = turned;
    if (t.y > room.y) t = {std::max(1, t.x * room.y / t.y), room.y};
    if (t.x > room.x) t = {room.x, std::max(1, t.y * room.x / t.x)};
    return t;
}

void SdlWindowBackend::SwapOrientation() {
    const glm::ivec2 size = windowSize();
    // A landscape window of a laptop's screen turned to portrait would run past the screen's
    // bottom edge, its lowest buttons out of reach: it keeps its new shape, smaller.
    glm::ivec2 usable{0, 0};
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0)
        usable = {bounds.w, bounds.h};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const glm::ivec2 turned = TurnedSize(size, usable, {left + right, top + bottom});
    SDL_SetWindowSize(window_, turned.x, turned.y);
    if (display >= 0 && usable.x > 0) {
        // Kept on the screen: its top edge where the usable area starts if it would sit above.
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        const int maxY = bounds.y + bounds.h - turned.y - bottom;
        const int maxX = bounds.x + bounds.w - turned.x - right;
        const int nx = std::max(bounds.x + left, std::min(x, maxX));
        const int ny = std::max(bounds.y + top, std::min(y, maxY));
        if (nx != x || ny != y) SDL_SetWindowPosition(window_, nx, ny);
    }
    SyncSize();
}

int SdlWindowBackend::FingerSlot(long long fingerId, bool create) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so a lone finger is always pointer 0, like the mouse.
    int slot = 0;
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (const auto& [id, s] : fingers_)
            taken = taken || s == slot;
        if (!taken) break;
    }
    fingers_[fingerId] = slot;
    return slot;
}

void SdlWindowBackend::PumpEvents(Engine& engine) {
    if (wakerOf_ != &engine && wakeEvent_ != static_cast<std::uint32_t>(-1)) {
        wakerOf_ = &engine;
        // SDL_PushEvent may be called from any thread; the event only ends the wait.
        const std::uint32_t type = wakeEvent_;
        engine.frameDemand().SetWaker([type] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }
    ApplySleepTimeout(engine.sleepTimeout());
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(engine, e);
}

void SdlWindowBackend::ApplySleepTimeout(int timeout) {
    if (sleepTimeout_ == timeout) return;
    sleepTimeout_ = timeout;
    // SDL turns the screen saver off by itself when video starts; the engine's setting is what
    // counts, so "as the system says" turns it back on.
    if (timeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlWindowBackend::Handle(Engine& engine, const SDL_Event& e) {
    InputQueue& input = engine.input();
    switch (e.type) {
        case SDL_QUIT:
            engine.OnWindowClose();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            FitFrame();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    SyncSize();
                    NoteGeometry();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    NoteGeometry();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    screen_->RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    engine.NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (minimised_) {
                        minimised_ = false;
                        engine.NotifyPause(false);
                        screen_->RequestRedraw();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 p =
                ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input.Push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(p.x, p.y, 0)
                                                     : InputEvent::PointerUp(p.x, p.y, 0));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p =
                ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.Push(InputEvent::PointerMove(p.x, p.y, 0));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const glm::vec2 p = ToPixels(static_cast<float>(mx), static_cast<float>(my));
            const float notches = static_cast<float>(
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            input.Push(InputEvent::Wheel(p.x, p.y, notches));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(screen_->size());
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            if (e.type == SDL_FINGERDOWN)
                input.Push(InputEvent::PointerDown(p.x, p.y, slot));
            else if (e.type == SDL_FINGERMOTION)
                input.Push(InputEvent::PointerMove(p.x, p.y, slot));
            else {
                input.Push(InputEvent::PointerUp(p.x, p.y, slot));
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int key = e.key.keysym.sym;
            // Ctrl+Q is the desktop's quit, the same as the window's close button.
            if (e.type == SDL_KEYDOWN && key == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) != 0) {
                if (!e.key.repeat) engine.OnWindowClose();
                break;
            }
            if (key == SDLK_AC_BACK) key = Keys::Back;
            if (e.type == SDL_KEYDOWN && key == settings_.swapOrientationKey) {
                if (!e.key.repeat) SwapOrientation();
                break;
            }
            if (e.type == SDL_KEYDOWN &&
                (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) &&
                                     (e.key.keysym.mod & KMOD_ALT) != 0))) {
                if (!e.key.repeat) ToggleFullscreen();
                break;
            }
            // A held key repeats for editing (Backspace), but the back key acts once.
            if (e.key.repeat && key == Keys::Back) break;
            const Uint16 held = e.key.keysym.mod;
            const int mods = ((held & KMOD_CTRL) ? Keys::Ctrl : 0) |
                             ((held & KMOD_SHIFT) ? Keys::Shift : 0) |
                             ((held & KMOD_ALT) ? Keys::Alt : 0);
            input.Push(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key, mods)
                                             : InputEvent::KeyUp(key, mods));
            break;
        }
        case SDL_TEXTINPUT:
            TextInput::Get().Push(e.text.text);
            break;
        default:
            break;
    }
}

void SdlWindowBackend::WaitForNextFrame(Engine& engine) {
    pacer_.Wait(engine, lastFrameChanged(), minimised_);
}

void SdlWindowBackend::Sleep(double seconds) {
    busySinceTrim_ = true;
    // Whole milliseconds of sleep and no spinning: a frame a millisecond late is not seen, a
    // core kept busy while the game idles is.
    if (seconds >= 0.0005) SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(seconds * 1000)));
}

void SdlWindowBackend::WaitForEvent(double seconds) {
    // Rounded up: waking a millisecond early would only cost another round of waiting.
    const int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
    // At rest the copies that only made busy frames cheaper are memory for nothing.
    if (busySinceTrim_) renderer_->ReleaseBusyCopies();
#ifdef __GLIBC__
    // Falling asleep after busy frames (the start, a deal, a move): the memory the allocator
    // kept for them goes back to the system, at most every few seconds (a trim walks the heap).
    const std::uint64_t now = SDL_GetTicks64();
    if (busySinceTrim_ && (!trimmedOnce_ || now - lastTrim_ >= 5000)) {
        malloc_trim(0);
        // What the pictures hold is the largest part of the game's memory; said when it changed.
        const std::size_t bytes = renderer_->LiveTextureBytes();
        if (bytes != loggedTextureBytes_) {
            loggedTextureBytes_ = bytes;
            Log::Debug("at rest: {} textures holding {:.1f} MB of pictures",
                       renderer_->LiveTextureCount(), bytes / 1048576.0);
        }
        busySinceTrim_ = false;
        trimmedOnce_ = true;
        lastTrim_ = now;
    }
#endif
    SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace Platform
