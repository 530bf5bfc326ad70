#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keys.h"
#include "platform/input/TextInput.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"
#include "platform/window/SdlWindowBackend.h"

namespace Platform {
namespace {

// Writes down what the application was told.
class AppProbe : public Component {
public:
    // Borrowed from the fixture. The callbacks use it without a null check, so it must be set
    // before the first of them can run.
    std::vector<std::string>* log = nullptr;

protected:
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focus) override { log->push_back(focus ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// A real window on SDL's display-less video driver: events are pushed into SDL's queue as the
// system would, and read back through the engine.
class WindowTest : public ::testing::Test {
protected:
    // SDL picks its video driver when video starts, so the variable has to be set before the first
    // window is made. The last argument replaces a value already in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    SimulatedClock clock;
    std::unique_ptr<SdlWindowBackend> backend;
    std::unique_ptr<Engine> engine;
    std::vector<InputEvent> seen;
    std::vector<std::string> log;

    void SetUp() override {
        WindowSettings settings;
        settings.size = {640, 400};
        backend = std::make_unique<SdlWindowBackend>(settings);
        engine = std::make_unique<Engine>(clock);
        engine->inputEvent.Subscribe([this](const InputEvent& e) { seen.push_back(e); });
        engine->CreateObject("probe").AddComponent<AppProbe>().log = &log;
    }
    // The engine goes first because its subscription and probe point at `seen` and `log`. Left to
    // member destruction, those two would go before it, as they are declared after it.
    void TearDown() override {
        engine.reset();
        backend.reset();
    }
    // One call handles all that was pushed before it, so a test can queue several events and see
    // their combined order.
    void Frame() {
        clock.Advance(1.0 / 30);
        engine->RunFrame(backend.get());
    }
    // SDL copies the event into its queue, so passing the address of a parameter is fine.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

// Five events go in and four come out, as the right button is dropped.
TEST_F(WindowTest, MouseAndFingersBecomePointerEventsInPixels) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10, down.button.y = 20;
    Push(down);
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;  // only the main button presses
    Push(right);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 * 640 = 320 and 0.25 * 400 = 100,
    // the pixels expected below.
    finger.tfinger.x = 0.5f, finger.tfinger.y = 0.25f;
    Push(finger);
    // A second finger while the first is still down must get a pointer number of its own.
    SDL_Event second = finger;
    second.tfinger.fingerId = 78;
    Push(second);
    // Copied from the first finger, so it carries id 77 and must end pointer 0, although finger 78
    // came down later.
    SDL_Event up = finger;
    up.type = SDL_FINGERUP;
    Push(up);
    Frame();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(seen[0].x, 10);
    EXPECT_EQ(seen[0].y, 20);
    EXPECT_EQ(seen[1].pointerId, 0);  // the first finger is pointer 0, like the mouse
    EXPECT_EQ(seen[1].x, 320);
    EXPECT_EQ(seen[1].y, 100);
    EXPECT_EQ(seen[2].pointerId, 1);
    EXPECT_EQ(seen[3].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(seen[3].pointerId, 0);
}

// Four key events give three: the repeated Escape is swallowed, while the repeated Backspace
// passes.
TEST_F(WindowTest, EscapeAndThePhonesBackKeyAreTheBackKeyOnce) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // held: no second back
    Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));  // held editing keys do repeat
    Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].key, Keys::Back);
    EXPECT_EQ(seen[1].key, Keys::Back);
    EXPECT_EQ(seen[2].key, Keys::Backspace);
}

TEST_F(WindowTest, F11AndAltEnterTurnFullScreenOnAndOffAndNeverReachTheGame) {
    const auto full = [&] {
        return (SDL_GetWindowFlags(backend->window()) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    SDL_Event altEnter = Key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    const struct {
        const char* name;
        SDL_Event press;
    } keys[] = {{"F11", Key(SDL_KEYDOWN, SDLK_F11)}, {"Alt+Enter", altEnter}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        Push(k.press);
        Frame();
        EXPECT_TRUE(full());
        SDL_Event held = k.press;
        held.key.repeat = 1;  // a held key does not flicker
        Push(held);
        Frame();
        EXPECT_TRUE(full());
        Push(k.press);
        Frame();
        EXPECT_FALSE(full());
    }
    EXPECT_TRUE(seen.empty());
    Push(Key(SDL_KEYDOWN, SDLK_RETURN));  // a plain Enter is the game's
    Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(full());
}

TEST_F(WindowTest, TypedTextGoesToTextInputAndTheSwapKeyTurnsTheWindow) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
    Push(text);
    EXPECT_FALSE(backend->screen().isPortrait());
    Push(Key(SDL_KEYDOWN, 0x4000003B));  // F2
    Frame();
    EXPECT_EQ(TextInput::Get().TakeAll(), std::vector<std::string>{"é"});
    // This also shows that typed text does not arrive as an input event.
    EXPECT_TRUE(seen.empty());  // the swap key is the window's, not the game's
    EXPECT_EQ(backend->windowSize(), glm::ivec2(400, 640));
    EXPECT_TRUE(backend->screen().isPortrait());
    EXPECT_EQ(backend->screen().size(), glm::ivec2(400, 640));
}

// Both events are handled in a single frame, which must report blur, pause and quit in that order
// and leave the engine shut down.
TEST_F(WindowTest, ClosingTheWindowPausesThenQuits) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(engine->isShutDown());
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "quit"}));
}

// SDL turns the screen saver off when its video starts; the engine's setting decides instead.
TEST_F(WindowTest, TheScreenSaverFollowsTheEnginesSleepTimeout) {
    Frame();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system's own setting by default";
    // The new setting is checked after a frame has run, since that is when the backend is expected
    // to hand it to SDL.
    engine->SetSleepTimeout(SleepTimeout::NeverSleep);
    Frame();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine->SetSleepTimeout(SleepTimeout::SystemSetting);
    Frame();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowTest, SafeAreaIsTheWholeWindowUnlessInsetsAreSet) {
    Screen& screen = backend->screen();
    const RectF whole = screen.safeArea();
    EXPECT_EQ(whole.w, 640);
    EXPECT_EQ(whole.h, 400);
    // The second inset moves the top to y = 44; the second and fourth together leave a height of
    // 400 - 44 - 34 = 322.
    screen.SetSafeAreaInsets(0, 44, 0, 34);
    const RectF inset = screen.safeArea();
    EXPECT_EQ(inset.y, 44);
    EXPECT_EQ(inset.h, 400 - 44 - 34);
}

// Frames in memory, on simulated time.
class OffscreenTest : public ::testing::Test {
protected:
    // Declared first because the backend and the engine are both constructed from it.
    SimulatedClock clock;
    OffscreenBackend backend{clock, {200, 100}};
    Engine engine{clock};
    UI::Image* image = nullptr;

    void SetUp() override {
        GameObject& root = engine.CreateObject("canvas");
        auto& canvas = root.AddComponent<UI::Canvas>();
        // Equal to the backend's size, so one canvas unit is one pixel and the tests can work out
        // pixel positions from anchored ones.
        canvas.scaler.referenceResolution = {200, 100};
        GameObject& box = engine.CreateObject("box", &root);
        image = &box.AddComponent<UI::Image>();
        image->color = {1, 0, 0, 1};
    }
    // Each round ends with the frame, so counters and pixels read afterwards belong to the last
    // frame run.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend.WaitForNextFrame(engine);
            engine.RunFrame(&backend);
        }
    }
    // The same frame drawn again as a whole, to hold a frame drawn in part against.
    Platform::Image DrawnWhole() {
        // The redraw must be requested, or an unchanged frame would be skipped and the old pixels
        // read back. Partial redraw stays off afterwards; a caller that wants it again must switch
        // it on.
        backend.SetPartialRedraw(false);
        backend.screen().RequestRedraw();
        Frames(1);
        return backend.renderer().ReadPixels();
    }
};

// The first of the five frames draws and four are skipped. After that a colour change, an explicit
// request and a resize each cost exactly one more drawing.
TEST_F(OffscreenTest, AStillScreenIsDrawnOnceAndAChangeDrawsAgain) {
    Frames(5);
    EXPECT_EQ(backend.framesDrawn(), 1);
    EXPECT_EQ(backend.framesSkipped(), 4);
    image->color = {0, 1, 0, 1};
    Frames(1);
    EXPECT_EQ(backend.framesDrawn(), 2);
    backend.screen().RequestRedraw();
    Frames(1);
    EXPECT_EQ(backend.framesDrawn(), 3);
    backend.Resize({100, 200});
    Frames(1);
    EXPECT_EQ(backend.framesDrawn(), 4);
    EXPECT_TRUE(backend.screen().isPortrait());
}

TEST_F(OffscreenTest, AFrameDrawnOnlyWhereItChangedEqualsAFullDrawing) {
    // Overlapping, half-transparent pictures, so a wrong order or a missed layer would show.
    GameObject& root = *engine.Find("canvas");
    std::vector<UI::Image*> images;
    for (int i = 0; i < 4; ++i) {
        GameObject& o = engine.CreateObject("layer", &root);
        auto& img = o.AddComponent<UI::Image>();
        img.color = {0.2f * i, 1 - 0.2f * i, 0.5f, 0.6f};
        auto* rt = o.GetComponent<UI::RectTransform>();
        rt->SetSizeDelta({40, 40});
        // Centres at x = -60, -30, 0 and 30 with a width of 40 make neighbours overlap by 10, and
        // the alternating y offsets their edges.
        rt->SetAnchoredPosition({-60.0f + 30 * i, 10.0f * (i % 2)});
        images.push_back(&img);
    }
    Frames(2);
    // Two separate changes in one frame: one layer moves, another changes its alpha in place.
    images[1]->rectTransform().SetAnchoredPosition({-20, -25});
    images[3]->color.a = 0.9f;
    Frames(1);
    EXPECT_EQ(backend.framesDrawnInPart(), 1);
    const Platform::Image partial = backend.renderer().ReadPixels();
    const Platform::Image full = DrawnWhole();
    ASSERT_EQ(partial.rgba.size(), full.rgba.size());
    EXPECT_TRUE(partial.rgba == full.rgba);
    // And nothing but the changed parts was drawn: the difference of the two lists.
    UI::DrawList before, after;
    UI::Canvas::BuildAll(before);
    UI::Canvas::BuildAll(after);
    EXPECT_TRUE(UI::DrawList::Difference(before, after).empty());
    // The centre moves from -60 to -70. With the canvas centre at pixel 100 and a half width of
    // 20, the new left edge is 10 and the old right edge 60, so the area must cover at least those
    // 50 pixels.
    images[0]->rectTransform().SetAnchoredPosition({-70, 0});
    UI::Canvas::BuildAll(after);
    const auto dirty = UI::DrawList::Difference(before, after);
    ASSERT_EQ(dirty.size(), 1u);  // old and new place overlap: one area
    EXPECT_LE(dirty[0].x, 100 - 70 - 20);
    EXPECT_GE(dirty[0].x + dirty[0].w, 100 - 60 + 20);
    EXPECT_LT(dirty[0].w, 80);
}

TEST_F(OffscreenTest, AFrameDrawnInPartShowsNoStreakOnAStretchedPicture) {
    // A pop-up's 9-slice pieces and stretched icons are drawn scaled. A small change over one
    // (a button's label, a spark) redraws a part of the screen under a clip; the scaled
    // picture must come out there exactly as in a full drawing, or the seam between the
    // redrawn part and the rest stays on screen.
    Platform::Image pattern(13, 7);
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < pattern.width; ++x) {
            std::uint8_t* p = pattern.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 19), p[1] = static_cast<std::uint8_t>(y * 36);
            p[2] = static_cast<std::uint8_t>((x + y) % 2 * 220), p[3] = 255;
        }
    ASSERT_TRUE(backend.screen().sprites().Register("test/pattern", pattern));
    image->gameObject().SetActive(false);
    GameObject& root = *engine.Find("canvas");
    GameObject& picture = engine.CreateObject("picture", &root);
    auto& stretched = picture.AddComponent<UI::Image>();
    ASSERT_TRUE(stretched.SetSprite("test/pattern"));
    stretched.rectTransform().SetSizeDelta({97, 43});
    GameObject& spark = engine.CreateObject("spark", &root);
    auto& sparkImage = spark.AddComponent<UI::Image>();
    sparkImage.color = {1, 1, 1, 0.5f};
    auto* sparkRt = spark.GetComponent<UI::RectTransform>();
    sparkRt->SetSizeDelta({6, 5});
    struct Step {
        glm::vec2 sparkAt;
        float sparkAlpha;
    };
    const Step steps[] = {{{-40, 10}, 0.5f}, {{-33, 12}, 0.4f}, {{21, -19}, 0.3f},
                          {{47, 18}, 0.6f},  {{48, 19}, 0.2f},  {{-88, 0}, 0.5f}};
    Frames(2);
    for (const Step& step : steps) {
        sparkRt->SetAnchoredPosition(step.sparkAt);
        sparkImage.color.a = step.sparkAlpha;
        backend.SetPartialRedraw(true);
        Frames(1);
        const Platform::Image partial = backend.renderer().ReadPixels();
        const Platform::Image full = DrawnWhole();
        ASSERT_EQ(partial.rgba.size(), full.rgba.size());
        int differing = 0;
        for (std::size_t i = 0; i < full.rgba.size(); ++i)
            differing += std::abs(partial.rgba[i] - full.rgba[i]) > 2;
        EXPECT_EQ(differing, 0) << "with the spark at " << step.sparkAt.x << ", " << step.sparkAt.y;
    }
    EXPECT_GE(backend.framesDrawnInPart(), 1);
    // Drawn from its copy at the drawn size, so the clip never had to widen to the picture.
    EXPECT_EQ(backend.renderer().ScaledCopyCount(), 1u);
}

TEST_F(OffscreenTest, ScreenshotWritesTheDrawnFrame) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("offscreen_" + std::to_string(::getpid()) + ".png");
    Frames(3);
    bool written = false;
    backend.RequestScreenshot(path.string(), [&](bool ok) { written = ok; });
    Frames(1);  // drawn although nothing changed
    ASSERT_TRUE(written);
    const Platform::Image shot = Platform::Image::LoadPng(path.string());
    // Removed before the pixel checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(shot.width, 200);
    const std::uint8_t* centre = shot.Pixel(100, 50);  // the red box, 100 units square
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    const std::uint8_t* corner = shot.Pixel(2, 2);  // the clear colour around it
    EXPECT_LT(corner[0], 40);

    bool failed = true;
    backend.RequestScreenshot("/nonexistent-folder/x.png", [&](bool ok) { failed = !ok; });
    Frames(1);
    EXPECT_TRUE(failed);
}

// A window turned to portrait on a landscape screen keeps its shape and fits the screen's usable
// height with its frame, so its lowest buttons stay on the screen.
TEST(TurnedWindow, FitsTheUsableAreaOfTheScreen) {
    struct Case {
        glm::ivec2 size, usable, frame, expected;
    };
    const Case cases[] = {
        // 1280x800 laptop, a panel of 32 points and a 37-point title bar.
        {{1280, 800}, {1280, 768}, {0, 37}, {456, 731}},
        {{1280, 800}, {1280, 768}, {0, 0}, {480, 768}},
        {{1280, 720}, {1920, 1050}, {0, 30}, {573, 1020}},
        // Room enough: the plain transpose.
        {{800, 600}, {1920, 1050}, {0, 30}, {600, 800}},
        {{720, 1280}, {1920, 1050}, {0, 30}, {1280, 720}},
        // A tall window turned to landscape on a narrow screen fits the width.
        {{600, 1000}, {800, 1200}, {0, 0}, {800, 480}},
        // The usable area unknown.
        {{1280, 800}, {0, 0}, {0, 0}, {800, 1280}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 got = SdlWindowBackend::TurnedSize(c.size, c.usable, c.frame);
        EXPECT_EQ(got, c.expected)
            << c.size.x << "x" << c.size.y << " on " << c.usable.x << "x" << c.usable.y;
        if (c.usable.x > 0) {
            EXPECT_LE(got.y + c.frame.y, c.usable.y);
            EXPECT_LE(got.x + c.frame.x, c.usable.x);
        }
    }
}

}  // namespace
}  // namespace Platform
