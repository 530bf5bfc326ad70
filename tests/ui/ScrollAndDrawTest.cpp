#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Platform::UI {
namespace {

// A 200 x 200 viewport at (100, 100) with a mask, holding a 200 x 1000 content of ten
// 100-unit rows, row i coloured (i * 20, 0, 0) (row 0 black) so a pixel tells which row is
// there.
class ScrollTest : public UiTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> rows;

    void SetUp() override {
        UiTest::SetUp();
        Image& view = Picture(*root, "view", 100, 100, 200, 200, {0, 0, 1, 1});
        view.gameObject().AddComponent<RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->inertia = false;
        content = &Box(view.gameObject(), "content", 0, 0, 200, 1000);
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            Image& row = Picture(content->gameObject(), "row" + std::to_string(i), 0, 100.0f * i,
                                 200, 100, {(i * 20 + 20) / 255.0f, 0, 0, 1});
            rows.push_back(&row.gameObject().AddComponent<Button>());
        }
    }
    int RowAt(const Platform::Image& frame, int x, int y) {
        const glm::ivec4 p = Pixel(frame, x, y);
        if (p.b > 200) return -2;  // the view's own blue
        if (p.r == 0) return -1;   // outside everything
        return (p.r - 20 + 10) / 20;
    }
};

TEST_F(ScrollTest, ContentIsClippedToTheViewportForDrawing) {
    const Platform::Image frame = Draw();
    EXPECT_EQ(RowAt(frame, 150, 150), 0);
    EXPECT_EQ(RowAt(frame, 150, 250), 1);
    // Row 2 would be at y 300..400, below the viewport: not drawn.
    EXPECT_EQ(RowAt(frame, 150, 350), -1);
    EXPECT_EQ(RowAt(frame, 150, 99), -1);
}

TEST_F(ScrollTest, ContentIsClippedToTheViewportForPresses) {
    int clicked = -1;
    for (int i = 0; i < 10; ++i)
        rows[i]->onClick.Subscribe([&clicked, i] { clicked = i; });
    TapAt(150, 350);  // where row 2 lies, hidden
    EXPECT_EQ(clicked, -1);
    TapAt(150, 250);
    EXPECT_EQ(clicked, 1);
}

TEST_F(ScrollTest, DraggingScrollsAndStopsAtTheEnds) {
    auto drag = [&](float fromY, float toY) {
        runner.Drag(200, fromY, 200, toY, 2);
        runner.RunFrames(4);
    };
    drag(280, 130);  // 150 px up
    Platform::Image frame = Draw();
    EXPECT_EQ(RowAt(frame, 150, 140), 1);  // row 1 now spans y 50..150
    EXPECT_EQ(RowAt(frame, 150, 200), 2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 800.0f, 1e-4);

    for (int i = 0; i < 5; ++i)
        drag(280, 110);  // far more than is left
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
    frame = Draw();
    EXPECT_EQ(RowAt(frame, 150, 290), 9);  // the last row rests on the viewport's bottom
    EXPECT_EQ(RowAt(frame, 150, 190), 8);

    for (int i = 0; i < 6; ++i)
        drag(110, 300);  // and pulling back never goes past the top
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    frame = Draw();
    EXPECT_EQ(RowAt(frame, 150, 110), 0);
}

// The mouse wheel over the list scrolls it a step a notch, within its ends; elsewhere nothing.
TEST_F(ScrollTest, TheMouseWheelOverTheListScrollsItWithinItsEnds) {
    auto wheel = [&](float x, float y, float notches) {
        runner.engine().input().Push(InputEvent::Wheel(x, y, notches));
        runner.RunFrames(1);
    };
    wheel(400, 400, -1);  // beside the list
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    wheel(150, 150, -1);  // towards the user: further down the list
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - scroll->wheelStep / 800.0f, 1e-4);
    wheel(150, 150, 3);  // back up, and no further than the top
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    for (int i = 0; i < 10; ++i)
        wheel(150, 150, -1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
}

// A row button under the mouse without a button held is tinted; it clears when the mouse
// leaves.
TEST_F(ScrollTest, AButtonUnderTheMouseShowsItCanBePressed) {
    const Graphic* row0 = rows[0]->targetGraphic();
    ASSERT_NE(row0, nullptr);
    runner.engine().input().Push(InputEvent::PointerMove(150, 150));
    runner.RunFrames(1);
    EXPECT_TRUE(rows[0]->isHovered());
    EXPECT_FALSE(rows[1]->isHovered());
    EXPECT_EQ(row0->stateTint, rows[0]->hoverTint);
    runner.engine().input().Push(InputEvent::PointerMove(150, 250));
    runner.RunFrames(1);
    EXPECT_FALSE(rows[0]->isHovered());
    EXPECT_TRUE(rows[1]->isHovered());
    EXPECT_EQ(row0->stateTint, rows[0]->normalTint);
}

TEST_F(ScrollTest, NormalizedPositionMovesTheContent) {
    scroll->SetVerticalNormalizedPosition(0.5f);  // 400 of 800 hidden units scrolled
    const Platform::Image frame = Draw();
    EXPECT_EQ(RowAt(frame, 150, 150), 4);
    EXPECT_EQ(RowAt(frame, 150, 250), 5);
}

TEST_F(ScrollTest, AFlickGlidesOnWithInertiaAndSlowsDown) {
    scroll->inertia = true;
    runner.Drag(200, 290, 200, 190, 4);
    runner.RunFrames(6);
    const float afterRelease = scroll->verticalNormalizedPosition();
    runner.RunFrames(10);
    const float later = scroll->verticalNormalizedPosition();
    EXPECT_LT(later, afterRelease);
    runner.RunFrames(200);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0, 0));
}

using DrawTest = UiTest;

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Image& outer = Picture(*root, "outer", 0, 0, 100, 100, {1, 1, 1, 1});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& inner = Picture(outer.gameObject(), "inner", 0, 0, 50, 50, {1, 1, 1, 1});
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    const Platform::Image frame = Draw();
    EXPECT_NEAR(Pixel(frame, 75, 75).r, 128, 2);               // white at 50% over black
    EXPECT_NEAR(Pixel(frame, 25, 25).r, 128 + 127 * 0.25, 3);  // 25% more over it
}

TEST_F(DrawTest, FillAmountsCoverTheRightPart) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        glm::ivec2 filled, empty;
    };
    // The picture spans pixels (100, 100)..(300, 300); its centre is (200, 200).
    const Case cases[] = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         0,
         0.5f,
         {150, 200},
         {250, 200}},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         1,
         0.25f,
         {280, 200},
         {200, 200}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, 0.5f, {200, 250}, {200, 150}},
        {"radial quarter from the top",
         Image::FillMethod::Radial360,
         0,
         0.25f,
         {260, 140},
         {140, 140}},
        {"radial quarter stops at three o'clock",
         Image::FillMethod::Radial360,
         0,
         0.25f,
         {290, 195},
         {260, 260}},
        {"radial three quarters", Image::FillMethod::Radial360, 0, 0.75f, {140, 260}, {140, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = Picture(*root, "fill", 100, 100, 200, 200, {0, 1, 0, 1});
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        const Platform::Image frame = Draw();
        EXPECT_EQ(Pixel(frame, c.filled.x, c.filled.y).g, 255);
        EXPECT_EQ(Pixel(frame, c.empty.x, c.empty.y).g, 0);
        engine().Destroy(image.gameObject());
    }
}

TEST_F(DrawTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    // A 30 x 30 sprite: 10-pixel red border ring, green middle.
    Platform::Image picture(30, 30, 0xFF0000FFu);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = 0, p[1] = 255;
        }
    ASSERT_TRUE(screen.sprites().Register("test/ring", picture, {10, 10, 10, 10}));
    Image& image = Picture(*root, "panel", 100, 100, 200, 120);
    ASSERT_TRUE(image.SetSprite("test/ring"));
    image.type = Image::Type::Sliced;
    const Platform::Image frame = Draw();
    EXPECT_EQ(Pixel(frame, 105, 105), glm::ivec4(255, 0, 0, 255));  // corner
    EXPECT_EQ(Pixel(frame, 200, 160), glm::ivec4(0, 255, 0, 255));  // stretched middle
    EXPECT_EQ(Pixel(frame, 200, 105).r, 255);                       // top edge, 10 px thick
    EXPECT_GT(Pixel(frame, 200, 125).g, 200);                       // past the edge: middle
    EXPECT_EQ(Pixel(frame, 105, 160).r, 255);                       // left edge keeps 10 px
    EXPECT_EQ(Pixel(frame, 295, 215).r, 255);                       // other corner
}

TEST_F(DrawTest, NineSliceWhoseBordersMeetLeavesNoGapInTheMiddle) {
    // A pill: its 10-pixel top and bottom borders cover the whole 20-pixel height.
    ASSERT_TRUE(screen.sprites().Register("test/pill", Platform::Image(40, 20, 0xFF0000FFu),
                                          {10, 10, 10, 10}));
    Image& image = Picture(*root, "pill", 100, 100, 200, 60);
    ASSERT_TRUE(image.SetSprite("test/pill"));
    image.type = Image::Type::Sliced;
    const Platform::Image frame = Draw();
    EXPECT_EQ(Pixel(frame, 200, 130), glm::ivec4(255, 0, 0, 255));  // the stretched middle
    EXPECT_EQ(Pixel(frame, 105, 130), glm::ivec4(255, 0, 0, 255));
}

TEST_F(DrawTest, DrawListSignatureChangesOnlyWithWhatShows) {
    Image& image = Picture(*root, "a", 10, 10, 50, 50);
    DrawList list;
    Canvas::BuildAll(list);
    const std::uint64_t first = list.Signature();
    Canvas::BuildAll(list);
    EXPECT_EQ(list.Signature(), first);
    image.color.r = 0.5f;
    Canvas::BuildAll(list);
    const std::uint64_t recoloured = list.Signature();
    EXPECT_NE(recoloured, first);
    image.rectTransform().SetAnchoredPosition({11, -10});
    Canvas::BuildAll(list);
    EXPECT_NE(list.Signature(), recoloured);
    image.gameObject().SetActive(false);
    Canvas::BuildAll(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(DrawTest, SpritesAreFoundByNameAndAStaleOneDrawsAsMissing) {
    EXPECT_FALSE(screen.sprites().Register("", Platform::Image(2, 2, 0xFFFFFFFFu)));
    EXPECT_FALSE(screen.sprites().Register("empty", Platform::Image()));
    ASSERT_TRUE(screen.sprites().Register("dot", Platform::Image(2, 2, 0xFFFFFFFFu)));
    Image& image = Picture(*root, "a", 0, 0, 10, 10);
    EXPECT_TRUE(image.SetSprite("dot"));
    EXPECT_FALSE(image.SetSprite("nothing"));
    EXPECT_FALSE(image.sprite().has_value());
    ASSERT_TRUE(screen.sprites().Register("dot", Platform::Image(4, 4, 0xFFFFFFFFu)));  // replaced
    EXPECT_EQ(screen.sprites().Find("dot")->source.w, 4);
    EXPECT_EQ(renderer->LiveTextureCount(), 1u);  // the old texture was freed
}

TEST_F(DrawTest, RectTransformKeepsItsScreenPlaceWhenReparented) {
    RectTransform& a = Box(*root, "a", 50, 50, 200, 200);
    a.localScale = {2, 2};
    RectTransform& b = Box(*root, "b", 0, 400, 100, 100);
    const glm::vec2 before = b.position();
    b.SetParent(&a, true);
    EXPECT_NEAR(b.position().x, before.x, 1e-3);
    EXPECT_NEAR(b.position().y, before.y, 1e-3);
    RectTransform& c = Box(*root, "c", 0, 400, 100, 100);
    c.SetParent(&a, false);  // keeps its numbers instead, so it lands elsewhere
    EXPECT_GT(std::abs(c.position().y - before.y), 1.0f);
}

}  // namespace
}  // namespace Platform::UI
