#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gfx/Renderer.h"

namespace Platform {
namespace {

// Colour of a pixel as 0..255 channels.
struct Rgba {
    int r, g, b, a;
};
Rgba At(const Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}
// Compares the four channels separately, so one failure shows each channel that is off. The
// default tolerance of 3 levels absorbs rounding in blending; `where` names the check, since the
// reported source position is inside this helper.
void ExpectNear(Rgba got, Rgba want, const char* where, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
    EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

constexpr Color kBlack{0, 0, 0, 1};

TEST(Renderer, ClearAndFillInMemory) {
    auto renderer = Renderer::Offscreen(16, 8);
    EXPECT_EQ(renderer->OutputSize(), glm::ivec2(16, 8));
    renderer->Clear({0, 0, 1, 1});
    // The rectangle starts at (4, 2) and is 4 wide and 4 high, so it covers x 4..7 and y 2..5;
    // pixel (8, 3) is the first one past its right edge.
    renderer->FillRect({4, 2, 4, 4}, {1, 0, 0, 1});
    const Image frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, 16);
    ExpectNear(At(frame, 0, 0), {0, 0, 255, 255}, "outside");
    ExpectNear(At(frame, 5, 3), {255, 0, 0, 255}, "inside");
    ExpectNear(At(frame, 8, 3), {0, 0, 255, 255}, "right edge is exclusive");
    // Only the fill counts as a draw call; Clear and ReadPixels add nothing.
    EXPECT_EQ(renderer->DrawCallsThisFrame(), 1);
}

TEST(Renderer, TintAndAlphaBlendOverTheBackground) {
    auto renderer = Renderer::Offscreen(8, 8);
    const TextureHandle white = renderer->CreateTexture(Image(2, 2, 0xFFFFFFFF));
    ASSERT_TRUE(renderer->IsAlive(white));
    renderer->Clear(kBlack);
    Renderer::SpriteDraw sprite;
    sprite.destination = {0, 0, 8, 8};
    // Half of full red over black gives 0.5 * 255, about 128, while the result's alpha stays 255
    // because the background is opaque.
    sprite.tint = {1, 0, 0, 0.5f};
    renderer->Draw(white, sprite);
    ExpectNear(At(renderer->ReadPixels(), 4, 4), {128, 0, 0, 255}, "half red over black");

    // A half-transparent texel blends the same way as a half-transparent tint.
    const TextureHandle halfGreen = renderer->CreateTexture(Image(1, 1, 0x00FF0080));
    renderer->Clear(kBlack);
    sprite.tint = {1, 1, 1, 1};
    renderer->Draw(halfGreen, sprite);
    ExpectNear(At(renderer->ReadPixels(), 4, 4), {0, 128, 0, 255}, "half green texel");
}

TEST(Renderer, SourceRectRotationAndFlip) {
    // A 2x1 texture: left texel red, right texel blue.
    Image twoTone(2, 1);
    // Only red or blue and alpha are written, so the expected colours rely on a new Image starting
    // with its other channels at zero.
    twoTone.Pixel(0, 0)[0] = 255, twoTone.Pixel(0, 0)[3] = 255;
    twoTone.Pixel(1, 0)[2] = 255, twoTone.Pixel(1, 0)[3] = 255;
    auto renderer = Renderer::Offscreen(20, 20);
    const TextureHandle texture = renderer->CreateTexture(twoTone);

    struct Case {
        const char* name;
        std::optional<RectF> source;
        float rotation;
        bool flip;
        int x, y;  // a pixel of the 20x20 destination
        Rgba want;
    };
    // An unset source means the whole texture. Stretched to 20 pixels, the two texels meet at x =
    // 10, so the samples at 2 and 17 stay clear of the blended middle. A turn of 90 degrees is
    // clockwise on screen, which carries the left, red side to the top.
    const Case cases[] = {
        {"LeftHalfIsRed", std::nullopt, 0, false, 2, 10, {255, 0, 0, 255}},
        {"RightHalfIsBlue", std::nullopt, 0, false, 17, 10, {0, 0, 255, 255}},
        {"SourcePicksTheBlueTexel", RectF{1, 0, 1, 1}, 0, false, 2, 10, {0, 0, 255, 255}},
        {"FlipSwapsSides", std::nullopt, 0, true, 2, 10, {0, 0, 255, 255}},
        {"QuarterTurnPutsRedOnTop", std::nullopt, 90, false, 10, 2, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        renderer->Clear(kBlack);
        Renderer::SpriteDraw sprite;
        sprite.destination = {0, 0, 20, 20};
        sprite.source = c.source;
        sprite.rotation = c.rotation;
        sprite.flipX = c.flip;
        renderer->Draw(texture, sprite);
        // The wide tolerance of 40 leaves room for filtering between the two texels yet still
        // tells red from blue.
        ExpectNear(At(renderer->ReadPixels(), c.x, c.y), c.want, c.name, 40);
    }
}

TEST(Renderer, ScaledPictureLeavesNoRimWhereItsEdgeMeetsTransparentTexels) {
    // An orange square inside a ring of fully transparent texels, drawn over the same orange:
    // whatever the blend, every pixel must stay orange. A dark (or light) line along the
    // square's edge is the colour of the transparent texels leaking in through the filter.
    struct Case {
        const char* name;
        std::uint32_t transparent;
        RectF destination;
        std::optional<RectF> source;
        float rotation;
    };
    // The transparent texels hold black or white, to catch a leak in either direction. Fractional
    // destinations and the turn make samples fall between texels, and the source rectangle starts
    // on the half-covered column and ends on a transparent one.
    const Case cases[] = {
        {"TransparentBlackScaledUp", 0x00000000u, {3.3f, 2.6f, 57.0f, 61.0f}, std::nullopt, 0},
        {"TransparentWhiteScaledUp", 0xFFFFFF00u, {3.3f, 2.6f, 57.0f, 61.0f}, std::nullopt, 0},
        {"TransparentBlackFromASourceRect", 0x00000000u, {0, 0, 64, 64}, RectF{1, 1, 6, 6}, 0},
        {"TransparentBlackScaledDown", 0x00000000u, {10, 10, 5, 5}, std::nullopt, 0},
        {"TransparentWhiteTurned", 0xFFFFFF00u, {8, 8, 48, 48}, std::nullopt, 30},
    };
    for (const Case& c : cases) {
        Image picture(8, 8, c.transparent);
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x) {
                std::uint8_t* p = picture.Pixel(x, y);
                p[0] = 0xF0, p[1] = 0xA0, p[2] = 0x40, p[3] = 0xFF;
            }
        // An anti-aliased edge: half-covered texels along the left side.
        for (int y = 2; y < 6; ++y) {
            std::uint8_t* p = picture.Pixel(1, y);
            p[0] = 0xF0, p[1] = 0xA0, p[2] = 0x40, p[3] = 0x80;
        }
        auto renderer = Renderer::Offscreen(64, 64);
        const TextureHandle texture = renderer->CreateTexture(picture);
        // If black leaked in, a sample midway between an opaque and a transparent texel would have
        // red 120 at half alpha, giving 120 / 2 + 240 / 2 = 180 over this background instead of
        // 240.
        renderer->Clear({0xF0 / 255.0f, 0xA0 / 255.0f, 0x40 / 255.0f, 1});
        Renderer::SpriteDraw sprite;
        sprite.destination = c.destination;
        sprite.source = c.source;
        sprite.rotation = c.rotation;
        renderer->Draw(texture, sprite);
        const Image frame = renderer->ReadPixels();
        // Keeps the largest error of any channel and where it was, so a failure gives one pixel to
        // look at rather than thousands of messages.
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const Rgba p = At(frame, x, y);
                const int off =
                    std::max({std::abs(p.r - 0xF0), std::abs(p.g - 0xA0), std::abs(p.b - 0x40)});
                if (off > worst) worst = off, wx = x, wy = y;
            }
        EXPECT_LE(worst, 4) << c.name << ": pixel (" << wx << ", " << wy << ") is off by " << worst;
    }
}

// A picture drawn at another size comes from a copy at that size; a tween that passes through
// a new size every frame must not pile copies up, and a picture gone takes its copies along.
TEST(Renderer, CopiesAtDrawnSizesStayFewAndGoWithTheirPicture) {
    auto r = Renderer::Offscreen(64, 64);
    Image picture(16, 16);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        picture.rgba[i] = 255;
    const TextureHandle t = r->CreateTexture(picture);
    for (int size = 600; size < 1000; size += 8) {
        r->Clear({0, 0, 0, 1});
        Renderer::SpriteDraw d;
        d.destination = {0, 0, static_cast<float>(size), static_cast<float>(size)};
        r->Draw(t, d);
        r->Present();
    }
    EXPECT_GT(r->ScaledCopyCount(), 0u);
    EXPECT_LE(r->ScaledCopyBytes(), 24u << 20);
    r->DestroyTexture(t);
    EXPECT_EQ(r->ScaledCopyCount(), 0u);
}

// A nested clip can only narrow the one around it. When the two do not overlap the result must
// hide everything, and not be taken as having no clip at all.
TEST(Renderer, ClipsNestAndAnEmptyClipHidesEverything) {
    auto renderer = Renderer::Offscreen(10, 10);
    renderer->Clear(kBlack);
    renderer->PushClip({0, 0, 6, 10});
    renderer->PushClip({4, 0, 6, 10});  // intersection: x in [4, 6)
    renderer->FillRect({0, 0, 10, 10}, {1, 1, 1, 1});
    // Both clips must be popped here, or the second scene would start inside the first one's
    // clips.
    renderer->PopClip();
    renderer->PopClip();
    const Image frame = renderer->ReadPixels();
    ExpectNear(At(frame, 3, 5), {0, 0, 0, 255}, "left of both clips");
    ExpectNear(At(frame, 5, 5), {255, 255, 255, 255}, "inside both");
    ExpectNear(At(frame, 7, 5), {0, 0, 0, 255}, "right of the outer clip");

    renderer->Clear(kBlack);
    renderer->PushClip({2, 2, 4, 4});
    renderer->PushClip({7, 7, 2, 2});  // no overlap with the outer clip
    renderer->FillRect({0, 0, 10, 10}, {1, 1, 1, 1});
    renderer->PopClip();
    renderer->PopClip();
    const Image none = renderer->ReadPixels();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(At(none, x, y).r, 0) << x << "," << y;
}

// A handle must carry more than its slot index: after the slot is reused both handles have the
// same index, yet only the newer one is alive.
TEST(Renderer, StaleTextureHandlesDrawNothing) {
    auto renderer = Renderer::Offscreen(4, 4);
    const TextureHandle first = renderer->CreateTexture(Image(1, 1, 0xFF0000FF));
    renderer->DestroyTexture(first);
    EXPECT_FALSE(renderer->IsAlive(first));
    EXPECT_EQ(renderer->TextureSize(first), glm::ivec2(0, 0));
    // The slot is reused, but the old handle must not reach the new texture.
    const TextureHandle second = renderer->CreateTexture(Image(3, 2, 0x00FF00FF));
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(renderer->IsAlive(first));
    EXPECT_EQ(renderer->TextureSize(second), glm::ivec2(3, 2));
    renderer->Clear(kBlack);
    Renderer::SpriteDraw sprite;
    sprite.destination = {0, 0, 4, 4};
    renderer->Draw(first, sprite);
    // A draw through a dead handle is dropped before it is counted. The new texture is green, so
    // checking the green channel below shows whether it was reached.
    EXPECT_EQ(renderer->DrawCallsThisFrame(), 0);
    EXPECT_EQ(At(renderer->ReadPixels(), 1, 1).g, 0);
    renderer->DestroyTexture(first);  // stale: ignored
    // The second destroy of the old handle must not free the texture that now holds its slot.
    EXPECT_EQ(renderer->LiveTextureCount(), 1u);
    // An empty image gives a handle that is not alive, with no exception. An update must match the
    // texture's size: a 1x1 image cannot replace the 3x2 one.
    EXPECT_FALSE(renderer->IsAlive(renderer->CreateTexture(Image())));
    EXPECT_FALSE(renderer->UpdateTexture(second, Image(1, 1)));  // wrong size
}

TEST(Renderer, TexturesSurviveAnOffscreenResize) {
    auto renderer = Renderer::Offscreen(4, 4);
    const TextureHandle green = renderer->CreateTexture(Image(1, 1, 0x00FF00FF));
    ASSERT_TRUE(renderer->ResizeOffscreen(8, 6));
    EXPECT_EQ(renderer->OutputSize(), glm::ivec2(8, 6));
    renderer->Clear(kBlack);
    Renderer::SpriteDraw sprite;
    sprite.destination = {0, 0, 8, 6};
    // Uses the handle made before the resize. The pixel checked, (7, 5), is the last one of the
    // new output and lies outside the old 4x4 area.
    renderer->Draw(green, sprite);
    ExpectNear(At(renderer->ReadPixels(), 7, 5), {0, 255, 0, 255}, "after resize");
}

TEST(Renderer, TrianglesFillWithVertexColours) {
    auto renderer = Renderer::Offscreen(10, 10);
    renderer->Clear(kBlack);
    const Vertex quad[] = {{{0, 0}, {0, 0, 1, 1}},
                           {{10, 0}, {0, 0, 1, 1}},
                           {{10, 10}, {0, 0, 1, 1}},
                           {{0, 10}, {0, 0, 1, 1}}};
    // The two triangles share the diagonal from corner 0 to corner 2, so each of the pixels
    // checked below lies in a different one.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    // The default handle stands for no texture, leaving the vertex colours as the fill.
    renderer->DrawTriangles({}, quad, indices);
    const Image frame = renderer->ReadPixels();
    ExpectNear(At(frame, 2, 7), {0, 0, 255, 255}, "lower triangle");
    ExpectNear(At(frame, 7, 2), {0, 0, 255, 255}, "upper triangle");
}

// The frame drawn by one texture made in `format` and stretched over the whole output.
Image DrawnAlone(Renderer& renderer, TextureHandle texture) {
    // Clearing to black first makes any transparency show as a darker colour. The size is read
    // from the renderer on each call, so the helper also works after a resize.
    renderer.Clear(kBlack);
    Renderer::SpriteDraw sprite;
    sprite.destination = {0, 0, static_cast<float>(renderer.OutputSize().x),
                          static_cast<float>(renderer.OutputSize().y)};
    renderer.Draw(texture, sprite);
    return renderer.ReadPixels();
}

// A 16-bit picture shows each flat colour within one step of 5-6-5 bits (8 levels of red and
// blue, 4 of green), and its ends to a level: white stays white, black stays black.
TEST(Renderer, SixteenBitPicturesKeepFlatColoursWithinAStep) {
    struct Case {
        std::uint32_t rgba;
        int tolerance;
    };
    const Case cases[] = {{0xFFFFFFFF, 1}, {0x000000FF, 1}, {0xFF0000FF, 1},
                          {0x2E9A4EFF, 8}, {0x0A0C24FF, 8}, {0x808080FF, 8}};
    auto renderer = Renderer::Offscreen(4, 4);
    for (const Case& c : cases) {
        const TextureHandle texture =
            renderer->CreateTexture(Image(4, 4, c.rgba), TextureFormat::Rgb565);
        ASSERT_TRUE(renderer->IsAlive(texture));
        EXPECT_EQ(renderer->FormatOf(texture), TextureFormat::Rgb565);
        const Image frame = DrawnAlone(*renderer, texture);
        // Shifts bind tighter than &, so each channel is moved down and then masked: 0x2E9A4EFF
        // gives 46, 154 and 78. Alpha is fixed at 255 because every case is opaque.
        const Rgba want{static_cast<int>(c.rgba >> 24), static_cast<int>(c.rgba >> 16 & 0xFF),
                        static_cast<int>(c.rgba >> 8 & 0xFF), 255};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                ExpectNear(At(frame, x, y), want, "flat colour", c.tolerance);
        renderer->DestroyTexture(texture);
    }
}

// Cut straight to 16 bits a soft gradient shows bands: each 4x4 block must keep the mean of
// the colour it was (a truncated picture would be up to 7 levels too dark everywhere).
TEST(Renderer, SixteenBitGradientsKeepTheirMeanColour) {
    Image ramp(256, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = ramp.Pixel(x, y);
            // The grey level equals x, so the column number serves as the expected colour later
            // on.
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x);
            p[3] = 255;
        }
    auto renderer = Renderer::Offscreen(256, 4);
    const TextureHandle texture = renderer->CreateTexture(ramp, TextureFormat::Rgb565);
    ASSERT_EQ(renderer->FormatOf(texture), TextureFormat::Rgb565);
    // Texture and output are both 256x4, so pixels map one to one and scaling cannot hide banding.
    const Image frame = DrawnAlone(*renderer, texture);
    // Each block holds 16 pixels over four neighbouring levels: block 10 spans x 40..43 and must
    // average 41.5, however its single pixels are rounded.
    for (int block = 0; block < 64; ++block) {
        double red = 0, green = 0, wanted = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = block * 4; x < block * 4 + 4; ++x) {
                red += At(frame, x, y).r;
                green += At(frame, x, y).g;
                wanted += x;
            }
        EXPECT_NEAR(red / 16, wanted / 16, 2.0) << "red of block " << block;
        // Green has one bit more than red, so its mean is held to a tighter limit.
        EXPECT_NEAR(green / 16, wanted / 16, 1.5) << "green of block " << block;
    }
}

// 16 bits hold no alpha: a picture with a see-through pixel keeps full colour, and a 16-bit
// texture refuses new pixels that are see-through instead of showing them opaque.
TEST(Renderer, SeeThroughPicturesStayInFullColour) {
    auto renderer = Renderer::Offscreen(4, 4);
    const TextureHandle halfGreen =
        renderer->CreateTexture(Image(4, 4, 0x00FF0080), TextureFormat::Rgb565);
    // The requested format is a wish, not a promise, so callers must ask FormatOf for the one in
    // use.
    EXPECT_EQ(renderer->FormatOf(halfGreen), TextureFormat::Rgba8888);
    ExpectNear(At(DrawnAlone(*renderer, halfGreen), 1, 1), {0, 128, 0, 255}, "blended");
    EXPECT_EQ(renderer->LiveTextureBytes(), 4u * 4 * 4 * 2);  // texture and the kept copy

    const TextureHandle red =
        renderer->CreateTexture(Image(4, 4, 0xFF0000FF), TextureFormat::Rgb565);
    ASSERT_EQ(renderer->FormatOf(red), TextureFormat::Rgb565);
    // The first texture takes 64 bytes twice. The 16-bit one adds 16 pixels at 2 bytes plus a kept
    // copy at 4 bytes, 96 in all, for a total of 224.
    EXPECT_EQ(renderer->LiveTextureBytes(), 4u * 4 * 4 * 2 + 4 * 4 * (2 + 4));
    EXPECT_FALSE(renderer->UpdateTexture(red, Image(4, 4, 0x0000FF80)));
    // A refused update must leave the old pixels in place, so the texture still shows red.
    ExpectNear(At(DrawnAlone(*renderer, red), 1, 1), {255, 0, 0, 255}, "refused update", 1);
    EXPECT_TRUE(renderer->UpdateTexture(red, Image(4, 4, 0x0000FFFF)));
    ExpectNear(At(DrawnAlone(*renderer, red), 1, 1), {0, 0, 255, 255}, "opaque update", 1);
    // An offscreen resize uploads the kept pixels again, in the same format.
    ASSERT_TRUE(renderer->ResizeOffscreen(8, 8));
    EXPECT_EQ(renderer->FormatOf(red), TextureFormat::Rgb565);
    // Blue here shows that the kept copy follows UpdateTexture; a copy left from creation would
    // bring back red.
    ExpectNear(At(DrawnAlone(*renderer, red), 6, 6), {0, 0, 255, 255}, "after resize", 1);
}

// A picture kept in the frame's own pixel order must show the same colours as it was given, and
// a see-through one whose middle is drawn as a copy and only its rim blended must come out as
// the whole picture blended: each pixel where it belongs (a piece drawn from the wrong part of
// the picture, or blended where it should be copied, shows here).
TEST(Renderer, PicturesDrawnAtTheirOwnSizeShowEveryPixelWhereItBelongs) {
    struct Case {
        const char* name;
        int cornerAlpha;  // 255: an opaque picture
    };
    const Case cases[] = {{"opaque", 255}, {"rounded corners", 0}, {"soft corners", 100}};
    constexpr int kW = 24, kH = 32, kCorner = 3;
    for (const Case& c : cases) {
        Image picture(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* p = picture.Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(x * 10);
                p[1] = static_cast<std::uint8_t>(y * 7);
                p[2] = static_cast<std::uint8_t>(200 - x - y);
                const bool corner = (x < kCorner || x >= kW - kCorner) &&
                                    (y < kCorner || y >= kH - kCorner);
                p[3] = static_cast<std::uint8_t>(corner ? c.cornerAlpha : 255);
            }
        auto renderer = Renderer::Offscreen(40, 48);
        const TextureHandle texture = renderer->CreateTexture(picture);
        ASSERT_TRUE(renderer->OpaquePart(texture)) << c.name;
        renderer->Clear({1, 0, 0, 1});
        Renderer::SpriteDraw sprite;
        sprite.destination = {5, 7, kW, kH};
        renderer->Draw(texture, sprite);
        const Image frame = renderer->ReadPixels();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* p = picture.Pixel(x, y);
                const int a = p[3];
                const Rgba want{(p[0] * a + 255 * (255 - a)) / 255, p[1] * a / 255,
                                p[2] * a / 255, 255};
                const std::string where = std::string(c.name) + " at (" + std::to_string(x) +
                                          ", " + std::to_string(y) + ")";
                ExpectNear(At(frame, x + 5, y + 7), want, where.c_str(), a == 255 ? 0 : 2);
            }
    }
}

// A 16-bit backdrop drawn over most of the frame is drawn from a copy in the frame's format:
// the same pixels as drawn from the 16-bit picture itself, and the copy goes when the program
// comes to rest.
TEST(Renderer, SixteenBitBackdropsDrawTheSameFromTheirBusyCopy) {
    Image backdrop(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = backdrop.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 8), p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 90, p[3] = 255;
        }
    auto renderer = Renderer::Offscreen(32, 32);
    const TextureHandle texture = renderer->CreateTexture(backdrop, TextureFormat::Rgb565);
    ASSERT_EQ(renderer->FormatOf(texture), TextureFormat::Rgb565);
    Renderer::SpriteDraw sprite;
    sprite.destination = {0, 0, 32, 32};
    // A small part first: drawn from the 16-bit picture, no copy made for it.
    renderer->Clear({0, 0, 0, 1});
    renderer->PushClip({4, 4, 8, 8});
    renderer->Draw(texture, sprite);
    renderer->PopClip();
    const Image small = renderer->ReadPixels();
    EXPECT_EQ(renderer->ScaledCopyCount(), 0u);
    renderer->Clear({0, 0, 0, 1});
    renderer->Draw(texture, sprite);
    const Image whole = renderer->ReadPixels();
    EXPECT_EQ(renderer->ScaledCopyCount(), 1u);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            ExpectNear(At(whole, x, y), At(small, x, y), "copy against picture", 0);
    renderer->ReleaseBusyCopies();
    EXPECT_EQ(renderer->ScaledCopyCount(), 0u);
}

// An opaque picture is kept without alpha where the frame has none: new pixels that are
// see-through must still show the frame through them.
TEST(Renderer, OpaquePictureUpdatedWithSeeThroughPixelsShowsThemSeeThrough) {
    auto renderer = Renderer::Offscreen(4, 4);
    const TextureHandle texture = renderer->CreateTexture(Image(4, 4, 0x0000FFFF));
    ASSERT_TRUE(renderer->UpdateTexture(texture, Image(4, 4, 0x00FF0080)));
    ExpectNear(At(DrawnAlone(*renderer, texture), 1, 1), {0, 128, 0, 255}, "half green", 2);
    ASSERT_TRUE(renderer->UpdateTexture(texture, Image(4, 4, 0xFF0000FF)));
    ExpectNear(At(DrawnAlone(*renderer, texture), 1, 1), {255, 0, 0, 255}, "opaque red", 1);
}

TEST(Image, PngRoundTripKeepsPixelsAndReportsFailures) {
    // Four different channel values catch swapped channels, and the low alpha of 0x40 would lose
    // colour precision if the file stored multiplied colours. The last pixel differs, so a flipped
    // or shifted image fails too.
    Image image(3, 2, 0x10203040);
    image.Pixel(2, 1)[0] = 250;
    const auto path = std::filesystem::temp_directory_path() / "solitaire_image_test.png";
    std::string error;
    ASSERT_TRUE(image.SavePng(path.string(), &error)) << error;
    const Image loaded = Image::LoadPng(path.string(), &error);
    // Removed before the checks, since a failing ASSERT leaves the test at once and would leave
    // the file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(loaded.width, 3);
    ASSERT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.rgba, image.rgba);

    // A failed load returns an empty image and fills in the message; an empty image in turn cannot
    // be saved.
    EXPECT_TRUE(Image::LoadPng("/nonexistent/none.png", &error).Empty());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Image().SavePng(path.string(), &error));
}

}  // namespace
}  // namespace Platform
