/*
 * Checks the pixel buffer behind the drawn art: bounds handling, blending with clipping, and PNG
 * output. The round-trip test writes a generated card to the temporary folder and reads it back
 * with cairo directly, comparing the file with the pixels in memory.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/art/Art.h"
#include "app/art/Image.h"

namespace {

TEST(Image, ReadsOutsideTheBoundsAsTransparentAndIgnoresWritesThere) {
    Art::Image image(3, 2);
    image.Set(-1, 0, {255, 255, 255, 255});
    // Column 3 is the first one outside a width of 3. Unchecked, this write would land at byte (1
    // * 3 + 3) * 4 = 24, just past the 24 byte buffer.
    image.Set(3, 1, {255, 255, 255, 255});
    image.Set(2, 1, {10, 20, 30, 40});
    EXPECT_EQ(image.At(5, 5).a, 0);
    EXPECT_EQ(image.At(-1, 0).a, 0);
    const Art::Pixel p = image.At(2, 1);
    EXPECT_EQ(p.r, 10);
    EXPECT_EQ(p.a, 40);
    // Row-major RGBA: pixel (2, 1) starts at byte (1 * 3 + 2) * 4.
    EXPECT_EQ(image.Bytes()[(1 * 3 + 2) * 4 + 2], 30);
}

TEST(Image, BlitBlendsOverAndClipsAtTheEdges) {
    Art::Image ground(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            ground.Set(x, y, {0, 0, 255, 255});
    }
    Art::Image stamp(2, 2);
    stamp.Set(0, 0, {255, 0, 0, 255});
    stamp.Set(1, 0, {255, 0, 0, 128});
    // Only the stamp's top left pixel falls inside the ground here; the other three are clipped.
    ground.Blit(stamp, 3, 3);
    ground.Blit(stamp, 0, 0);
    EXPECT_EQ(ground.At(3, 3).r, 255);
    EXPECT_EQ(ground.At(0, 0).r, 255);
    EXPECT_EQ(ground.At(0, 0).b, 0);
    // Half-covered: about half red, half blue, still opaque.
    const Art::Pixel half = ground.At(1, 0);
    // Alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue at 127; the tolerance allows for
    // rounding.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 127, 2);
    EXPECT_EQ(half.a, 255);
    // A transparent stamp pixel leaves the ground alone.
    EXPECT_EQ(ground.At(0, 1).b, 255);
}

// The straight-alpha bytes survive the trip through cairo's premultiplied PNG writer.
TEST(Image, PngRoundTripKeepsSizeAndColours) {
    const Art::Image card = Art::CardFace(3, 1, 1, 60, 84);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("art_png_test_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(card.WritePng(path));
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    // On a failed read cairo returns an error surface, not null, so the status has to be asked.
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 60);
    EXPECT_EQ(cairo_image_surface_get_height(read), 84);
    // The ace's heart at the middle: compare one opaque pixel channel by channel.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(read) +
                                                        42 * cairo_image_surface_get_stride(read));
    // The word is native-endian with alpha in the top byte. Its colours are premultiplied, so they
    // equal the straight ones only where alpha is 255.
    const uint32_t argb = row[30];
    const Art::Pixel p = card.At(30, 42);
    EXPECT_EQ(argb >> 24, p.a);
    EXPECT_EQ((argb >> 16) & 0xFF, p.r);
    EXPECT_EQ(argb & 0xFF, p.b);
    cairo_surface_destroy(read);
    std::filesystem::remove(path);
}

TEST(Image, PngWriteFailsForAMissingFolderOrAnEmptyImage) {
    EXPECT_FALSE(Art::CardBack(0, 20, 28).WritePng("/nonexistent-folder/x/back.png"));
    // The temporary folder exists, so the refusal comes from the image having no pixels.
    EXPECT_FALSE(Art::Image().WritePng(
        (std::filesystem::temp_directory_path() / "art_empty_image.png").string()));
}

}  // namespace
