/*
 * Runs FontLibrary against the fonts installed on the machine, from finding a font file by family
 * name to rendering and measuring text. Glyph shapes depend on the font, so the checks compare
 * sizes and pixel counts with each other or with loose bounds rather than with stored pictures.
 */
#include <gtest/gtest.h>

#include "platform/gfx/FontLibrary.h"

namespace Platform {
namespace {

// Counts pixels more than half covered, so faint anti-aliased edges do not add to the total.
int OpaquePixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += image.Pixel(x, y)[3] > 128 ? 1 : 0;
    return count;
}

TEST(FontLibrary, FindsDejaVuAndRefusesAFamilyThatIsNotThere) {
    EXPECT_NE(FontLibrary::FindFontFile("DejaVu Sans", false).find("DejaVuSans"),
              std::string::npos);
    EXPECT_NE(FontLibrary::FindFontFile("DejaVu Sans", true).find("Bold"), std::string::npos);
    // The lookup reports a missing family with an empty path, while the constructor throws.
    EXPECT_TRUE(FontLibrary::FindFontFile("No Such Family Anywhere", false).empty());
    EXPECT_THROW(FontLibrary("No Such Family Anywhere"), std::runtime_error);
}

TEST(FontLibrary, DrawsTextAndSuitSignsInTheGivenColour) {
    FontLibrary fonts;
    const Image suits =
        fonts.RenderText("\u2660\u2665\u2666\u2663", 32, false, {0.8f, 0.1f, 0.1f, 1});
    ASSERT_FALSE(suits.Empty());
    EXPECT_GT(OpaquePixels(suits), 200);
    // Every visible pixel carries the colour; coverage goes to alpha only.
    for (int y = 0; y < suits.height; ++y)
        for (int x = 0; x < suits.width; ++x)
            if (suits.Pixel(x, y)[3] > 0) {
                // 0.8 * 255 = 204 exactly, even on soft edges: the colour is not multiplied by
                // alpha.
                ASSERT_EQ(suits.Pixel(x, y)[0], 204);
            }
    EXPECT_TRUE(fonts.RenderText("", 20, false, {1, 1, 1, 1}).Empty());
}

TEST(FontLibrary, SizesFollowTextFontSizeWeightAndWrapping) {
    FontLibrary fonts;
    const glm::ivec2 short_ = fonts.Measure("King", 24, false);
    const glm::ivec2 long_ = fonts.Measure("King of Spades", 24, false);
    EXPECT_GT(long_.x, short_.x);
    EXPECT_GT(fonts.Measure("King", 48, false).y, short_.y);
    // Bold may tie in width, so the pixel counts below must show that the weight changed.
    EXPECT_GE(fonts.Measure("King", 24, true).x, short_.x);
    EXPECT_NE(OpaquePixels(fonts.RenderText("King", 24, true, {1, 1, 1, 1})),
              OpaquePixels(fonts.RenderText("King", 24, false, {1, 1, 1, 1})));
    const Image wrapped =
        fonts.RenderText("New Game Restart Undo Hint", 24, false, {1, 1, 1, 1}, 80);
    EXPECT_LE(wrapped.width, 80);
    // At least three lines are needed; two pixels of slack are allowed on the total height.
    EXPECT_GE(wrapped.height, 3 * fonts.LineSkip(24, false) - 2);
}

}  // namespace
}  // namespace Platform
