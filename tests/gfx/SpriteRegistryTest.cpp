/*
 * Checks that a sprite registered with a painter function is painted when it is first looked up
 * and not before. The fixture's painter adds to a shared counter on each run, and the offscreen
 * renderer reports how many textures are live, so a test can tell a registration from a painting
 * without looking at pixels.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteRegistry.h"

namespace Platform {
namespace {

// A painted sprite costs nothing until it is shown: the game registers every window's icons at
// start, and a table at rest shows few of them.
class PaintedSpriteTest : public ::testing::Test {
protected:
    std::unique_ptr<Renderer> renderer = Renderer::Offscreen(16, 16);
    // Works on the raw renderer pointer, so it is declared after the renderer and destroyed before
    // it.
    SpriteRegistry sprites{renderer.get()};
    int painted = 0;

    std::function<Image()> Painter(int w, int h) {
        return [this, w, h] {
            ++painted;
            return Image(w, h, 0xff0000ff);
        };
    }
};

TEST_F(PaintedSpriteTest, IsPaintedOnceOnItsFirstLookUpAndNotByHas) {
    ASSERT_TRUE(sprites.RegisterPainted("icon", Painter(6, 4)));
    EXPECT_TRUE(sprites.Has("icon"));
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(renderer->LiveTextureCount(), 0u);
    const auto first = sprites.Find("icon");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(renderer->TextureSize(first->texture), glm::ivec2(6, 4));
    EXPECT_EQ(first->source.w, 6);
    const auto again = sprites.Find("icon");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->texture, first->texture);
    EXPECT_EQ(painted, 1);
}

TEST_F(PaintedSpriteTest, AnEmptyPictureLeavesTheSpriteMissing) {
    ASSERT_TRUE(sprites.RegisterPainted("blank", [] { return Image(); }));
    // The failed look-up has to come first: Has does not paint, so before it the sprite still
    // counts as present.
    EXPECT_FALSE(sprites.Find("blank").has_value());
    EXPECT_FALSE(sprites.Has("blank"));
}

TEST_F(PaintedSpriteTest, ReplacingOrRemovingAnUnpaintedSpriteFreesNothingElse) {
    ASSERT_TRUE(sprites.Register("kept", Image(2, 2, 0xffffffff)));
    ASSERT_TRUE(sprites.RegisterPainted("icon", Painter(3, 3)));
    ASSERT_TRUE(sprites.RegisterPainted("icon", Painter(5, 5)));
    EXPECT_TRUE(sprites.Remove("icon"));
    EXPECT_EQ(painted, 0);
    // The one texture belongs to "kept"; neither icon painter ran.
    EXPECT_EQ(renderer->LiveTextureCount(), 1u);
    EXPECT_TRUE(sprites.Find("kept").has_value());
}

}  // namespace
}  // namespace Platform
