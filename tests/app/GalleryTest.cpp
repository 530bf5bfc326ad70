/*
 * Drives the gallery scene through a real engine on a simulated clock and an in-memory frame, then
 * inspects the object tree by path. A test opens a page first; taps and resizes take effect over
 * the frames run afterwards, and the outcome is read from which named children the page holds and
 * where they lie. A separate test registers the interface pictures twice against an offscreen
 * renderer and compares textures.
 */
#include <gtest/gtest.h>

#include "app/gallery/GalleryPages.h"
#include "app/gallery/GalleryScene.h"
#include "app/ui/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/SpriteRegistry.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"

namespace App {
namespace {

using namespace Platform;

// The gallery scene on a 1280 x 800 frame in memory, driven frame by frame.
class GalleryTest : public ::testing::Test {
protected:
    SimulatedClock clock;
    OffscreenBackend backend{clock, {1280, 800}};
    Engine engine{clock};

    // An empty page name opens the first page. A failed ASSERT leaves only this helper, so the
    // calling test still runs on to its own checks.
    void Open(const std::string& page = {}) {
        RegisterGalleryScene(engine, page);
        ASSERT_TRUE(engine.scenes().LoadScene(kGallerySceneName));
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend.WaitForNextFrame(engine);
            engine.RunFrame(&backend);
        }
    }
    GameObject* PageChild(const std::string& name) {
        // Looked up afresh on each call, because switching tabs replaces what lies under the page.
        // Null covers both a missing page and a missing child.
        GameObject* page = engine.Find("Gallery Canvas/Safe Area/Page");
        return page ? page->FindChild(name) : nullptr;
    }
    // Taps the middle of an object, in screen pixels.
    void Tap(const std::string& path) {
        GameObject* o = engine.Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* rt = o->GetComponent<UI::RectTransform>();
        const auto corners = rt->WorldCorners();
        // Corners 0 and 2 are diagonally opposite, so half their sum is the centre: (100, 40) and
        // (300, 120) give (200, 80). Input events use screen pixels, hence the conversion from
        // canvas units.
        const glm::vec2 p = rt->canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
        engine.input().Push(InputEvent::PointerDown(p.x, p.y));
        engine.input().Push(InputEvent::PointerUp(p.x, p.y));
        Frames(2);
    }
};

TEST_F(GalleryTest, OpensOnTheFirstPageAndTheTabsSwitchPages) {
    Open();
    EXPECT_NE(PageChild("Buttons and text"), nullptr);
    EXPECT_EQ(PageChild("Tweens"), nullptr);
    Tap("Gallery Canvas/Safe Area/Top Bar/Segments/Motion");
    EXPECT_NE(PageChild("Tweens"), nullptr);
    EXPECT_EQ(PageChild("Buttons and text"), nullptr);
    Tap("Gallery Canvas/Safe Area/Top Bar/Segments/Widgets");
    EXPECT_NE(PageChild("Buttons and text"), nullptr);
}

TEST_F(GalleryTest, OpensOnANamedPage) {
    Open("Motion");
    EXPECT_NE(PageChild("Bouncing cards"), nullptr);
}

TEST_F(GalleryTest, UnknownPageNameOpensTheFirstPage) {
    Open("No such page");
    EXPECT_NE(PageChild("Buttons and text"), nullptr);
}

TEST_F(GalleryTest, TurningTheScreenLaysThePageOutAgainForTheNewOrientation) {
    Open();
    auto* canvas = engine.Find("Gallery Canvas")->GetComponent<UI::Canvas>();
    EXPECT_EQ(canvas->scaler.referenceResolution, glm::vec2(1920, 1080));
    backend.Resize({800, 1280});
    Frames(2);
    EXPECT_EQ(canvas->scaler.referenceResolution, glm::vec2(1080, 1920));
    // The 800 pixel width spans 1080 canvas units, because the canvas is measured against the
    // portrait reference.
    EXPECT_NEAR(canvas->canvasSize().x, 1080, 1e-3);
    // Portrait stacks the cards in one column: the last one sits below the first.
    auto* first = PageChild("Buttons and text")->GetComponent<UI::RectTransform>();
    auto* last = PageChild("Input and lists")->GetComponent<UI::RectTransform>();
    // Canvas y grows upward, so the lower card has the smaller y.
    EXPECT_LT(last->position().y, first->position().y);
    EXPECT_NEAR(last->position().x, first->position().x, 1e-3);
}

TEST_F(GalleryTest, RegisteredPagesGetATab) {
    // Counted before registering because the page list is not tied to this test's engine;
    // comparing with before + 1 works however many pages exist already.
    const std::size_t before = GalleryPages().size();
    RegisterGalleryPage({"Extra", [](GalleryPageContext& ctx) {
                             ctx.engine.CreateObject("Extra Content", &ctx.area);
                         }});
    Open("Extra");
    EXPECT_EQ(GalleryPages().size(), before + 1);
    EXPECT_NE(engine.Find("Gallery Canvas/Safe Area/Top Bar/Segments/Extra"), nullptr);
    EXPECT_NE(PageChild("Extra Content"), nullptr);
}

}  // namespace
}  // namespace App

// Every scene part that draws with the kit registers its pictures; a second registration must
// leave the first textures alone, or windows built before it draw no panel.
TEST(UiKitSprites, RegisteringTwiceKeepsThePicturesImagesAlreadyHold) {
    auto renderer = Platform::Renderer::Offscreen(64, 64);
    Platform::SpriteRegistry sprites(renderer.get());
    ASSERT_TRUE(App::RegisterUiSprites(sprites));
    const auto panel = sprites.Find("ui/panel");
    // ASSERT rather than EXPECT, since the lookup result is dereferenced below.
    ASSERT_TRUE(panel);
    ASSERT_TRUE(App::RegisterUiSprites(sprites));
    const auto again = sprites.Find("ui/panel");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture, panel->texture);
}
