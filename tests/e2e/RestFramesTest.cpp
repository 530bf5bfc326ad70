// What the booted game costs while the player sits still: frames built and pixels drawn over
// 30 s of simulated time, the loop paced as the window paces it (asleep while nothing is due).
// After a move, with the idle hint due, on the bare table and under every window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "app/art/Art.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/HUDController.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {

// The window's waits on the simulated clock: nothing arrives while the player sits still.
class StillWaiter final : public Platform::IFrameWaiter {
public:
    explicit StillWaiter(Platform::SimulatedClock& clock) : clock_(clock) {}
    void Sleep(double seconds) override {
        if (seconds > 0) clock_.Advance(seconds);
    }
    void WaitForEvent(double seconds) override {
        if (seconds > 0) clock_.Advance(seconds);
    }

private:
    Platform::SimulatedClock& clock_;
};

struct Rest {
    long built = 0;
    long drawn = 0;
    double screens = 0;  // pixels drawn, in whole screens
};

class RestFramesTest : public FrameTest::GameFixture {
protected:
    // The desktop window's size: a whole redraw here is what the software renderer pays most.
    static constexpr int kWidth = 1280, kHeight = 800;
    static constexpr double kSeconds = 30;
    Platform::OffscreenBackend drawing{runner->clock(), {kWidth, kHeight}};
    StillWaiter waiter{runner->clock()};

    ~RestFramesTest() override {
        game.reset();
        Art::ReleaseCaches();
    }

    void SetUp() override {
        drawing.PaceWith(waiter);
        Frame::GameRuntime::Options o = Options();
        Frame::GameRuntime::Options built =
            App::GameOptions(dir.path().string(), {.deal = 1, .draw = 1, .startWindows = false});
        o.stageBuilder = std::move(built.stageBuilder);
        StartGame(std::move(o));
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready && Table().ready(); }, 30))
            << "the first deal never came";
        // The gift box's flight is an animation of its own, due 30 s after the deal.
        if (HUDController::instance) HUDController::instance->_flyGiftAni = nullptr;
        Settle();
    }

    static const App::ScriptTable& Table() { return App::ScriptPlayer::Table(); }
    void Settle() {
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 10))
            << "the table did not come to rest";
    }
    // A draw from the stock: the move after which the player sits still.
    void DrawFromTheStock() {
        const auto at = Table().screenPointOf(-100);
        ASSERT_TRUE(at);
        const double now = runner->engine().time().realtimeSinceStartup();
        runner->Schedule(now + 0.5 * runner->frameInterval(),
                         Platform::InputEvent::PointerDown(at->x, at->y));
        runner->Schedule(now + 1.5 * runner->frameInterval(),
                         Platform::InputEvent::PointerUp(at->x, at->y));
        runner->RunFrames(3);
        Settle();
        ASSERT_TRUE(Shell::GameSettings::Instance().isGameStarted) << "the draw was no move";
    }
    static bool WindowsAtRest() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        return popUp && popUp->animator && !popUp->animator->isAnimating;
    }

    // Runs the paced loop for `seconds` and counts what it built and drew.
    Rest Sit(double seconds) {
        Platform::Engine& engine = runner->engine();
        const double until = runner->clock().Now() + seconds;
        const long drawn = drawing.framesDrawn();
        const double pixels = drawing.pixelsDrawn();
        Rest r;
        while (runner->clock().Now() < until && !engine.isShutDown()) {
            engine.RunFrame(&drawing);
            ++r.built;
            drawing.WaitForNextFrame(engine);
        }
        r.drawn = drawing.framesDrawn() - drawn;
        r.screens = (drawing.pixelsDrawn() - pixels) / (double(kWidth) * kHeight);
        return r;
    }
    // The first frames after the switch to the drawing backend draw everything once.
    Rest SitAfterWarmUp() {
        Sit(2);
        return Sit(kSeconds);
    }

    // What the loop may spend in 30 still seconds: a frame drawn for each second a clock on
    // the screen shows (the match clock, a window's countdown: two at most), the hint's short
    // shake on its timer, a few frames built after each change to see it settle, and never
    // more than a sliver of the screen drawn again each time (was: 45 whole frames a second).
    static void ExpectAtRest(const Rest& r, const std::string& where) {
        std::printf("%-14s built %ld drawn %ld screens %.2f\n", where.c_str(), r.built, r.drawn,
                    r.screens);
        EXPECT_LE(r.built, 6 * kSeconds) << where << ": frames built in " << kSeconds << " s";
        EXPECT_LE(r.drawn, 2 * kSeconds + 12) << where << ": frames drawn in " << kSeconds << " s";
        EXPECT_LE(r.screens, 1.0) << where << ": screens' worth of pixels drawn in " << kSeconds
                                  << " s (" << r.drawn << " frames drawn)";
    }
};

TEST_F(RestFramesTest, TheBareTableAfterAMoveWithTheIdleHintRests) {
    ASSERT_TRUE(Shell::GameSettings::Instance().isAutoHintSet);
    DrawFromTheStock();
    const Rest r = SitAfterWarmUp();
    ExpectAtRest(r, "the bare table");
    EXPECT_FALSE(SolitaireStageViewHelperClass::instance()->blinkCards.empty())
        << "the idle hint never came";
}

// A drag draws the dragged card's old and new places again, and nothing of the table around
// them (once, a change anywhere in the list of drawings redrew everything between it and the
// next change).
TEST_F(RestFramesTest, ADragRedrawsOnlyTheDraggedCardsOldAndNewPlaces) {
    SolitaireStageViewHelperClass* view = SolitaireStageViewHelperClass::instance();
    CardItem* card = nullptr;
    for (CardItem* root : view->GetTableuStacks())
        if (CardItem* top = root->getChildestCard(); top != root && top->isOppened) card = top;
    ASSERT_NE(card, nullptr);
    const auto from = Table().screenPointOf(card->Id);
    ASSERT_TRUE(from);
    const auto corners = card->rect()->WorldCorners();
    const auto* canvas = card->rect()->canvas();
    const glm::vec2 a = canvas->CanvasToScreen(corners[0]), b = canvas->CanvasToScreen(corners[2]);
    const double cardPixels = std::abs((b.x - a.x) * (b.y - a.y));
    Platform::Engine& engine = runner->engine();
    auto frame = [&](std::optional<Platform::InputEvent> e) {
        if (e) engine.input().Push(*e);
        engine.RunFrame(&drawing);
        runner->clock().Advance(runner->frameInterval());
    };
    for (int i = 0; i < 3; ++i)
        frame(std::nullopt);
    frame(Platform::InputEvent::PointerDown(from->x, from->y));
    // Past the drag threshold first, then the moves that count.
    frame(Platform::InputEvent::PointerMove(from->x - 20, from->y - 20));
    frame(Platform::InputEvent::PointerMove(from->x - 24, from->y - 24));
    const double before = drawing.pixelsDrawn();
    const long drawnBefore = drawing.framesDrawn();
    constexpr int kMoves = 30;
    for (int i = 1; i <= kMoves; ++i)
        frame(Platform::InputEvent::PointerMove(from->x - 24 - 6 * i, from->y - 24 - 3 * i));
    const double perFrame = (drawing.pixelsDrawn() - before) / kMoves;
    EXPECT_GE(drawing.framesDrawn() - drawnBefore, kMoves - 1) << "the drag drew no frames";
    std::printf("drag: %.0f pixels a frame, a card is %.0f\n", perFrame, cardPixels);
    // The card's old and new places overlap: together a little more than one card.
    EXPECT_LE(perFrame, 2.5 * cardPixels);
    frame(Platform::InputEvent::PointerUp(from->x - 24 - 6 * kMoves, from->y - 24 - 3 * kMoves));
}

struct WindowCase {
    const char* name;
    std::function<void(Frame::PopUpManager&)> open;
};

class RestUnderWindowTest : public RestFramesTest,
                            public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RestUnderWindowTest, TheTableUnderAnOpenWindowRests) {
    DrawFromTheStock();
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    ASSERT_NE(popUp, nullptr);
    GetParam().open(*popUp);
    ASSERT_TRUE(runner->RunUntil(
        [] {
            Frame::PopUpManager* p = Frame::PopUpManager::Instance();
            return WindowsAtRest() && p->animator->windowsCount() > 0;
        },
        5))
        << GetParam().name << " did not open";
    const Rest r = SitAfterWarmUp();
    ExpectAtRest(r, GetParam().name);
    EXPECT_GT(Frame::PopUpManager::Instance()->animator->windowsCount(), 0u)
        << GetParam().name << " closed by itself";
}

void OpenWindow(Frame::PopUpManager& p, Platform::Handle<Platform::GameObject> window) {
    if (Platform::GameObject* w = window.Get()) p.ShowWindow(*w);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, RestUnderWindowTest,
    ::testing::Values(
        WindowCase{"MainMenu", [](Frame::PopUpManager& p) { p.ShowMainMenu(); }},
        WindowCase{"Settings", [](Frame::PopUpManager& p) { p.ShowSettings(); }},
        WindowCase{"SkinShop", [](Frame::PopUpManager& p) { p.ShowSkinShop(); }},
        WindowCase{"LuckyWheel", [](Frame::PopUpManager& p) { p.ShowLuckPanel(); }},
        WindowCase{"Rules", [](Frame::PopUpManager& p) { p.ShowRule(); }},
        WindowCase{"DailyTasks", [](Frame::PopUpManager& p) { OpenWindow(p, p._dialyTaskScreen); }},
        WindowCase{"Achievements",
                   [](Frame::PopUpManager& p) { OpenWindow(p, p._achivementTaskScreen); }},
        WindowCase{"OnlineGifts",
                   [](Frame::PopUpManager& p) { OpenWindow(p, p._onlineTaskScreen); }},
        WindowCase{"Statistics", [](Frame::PopUpManager& p) { OpenWindow(p, p.statsScreen); }},
        WindowCase{"Calendar", [](Frame::PopUpManager& p) { OpenWindow(p, p.calendarScreen); }},
        WindowCase{"Dialog",
                   [](Frame::PopUpManager& p) { p.ShowDialog("Quit the game?", "", {}); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
