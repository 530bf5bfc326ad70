#include <cmath>
#include <string>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform::UI {
namespace {

// A 9-slice panel of one flat colour inside a 2-pixel dark frame, drawn the way a pop-up opens
// and fades: under a parent whose scale runs through fractional values, at fractional places,
// opaque and half transparent. Inside the frame every pixel must match the panel's centre; a
// row or column that does not is a seam between two of the nine pieces (a gap showing the
// black behind, a doubled blend where two overlap, or a line sampled from the frame).
class NineSliceSeamTest : public UiTest {
protected:
    static constexpr int kSprite = 48, kBorder = 18, kFrame = 2;
    static constexpr std::uint8_t kFill[3] = {210, 190, 150};

    void SetUp() override {
        UiTest::SetUp();
        Platform::Image picture(kSprite, kSprite);
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x) {
                const bool frame =
                    x < kFrame || y < kFrame || x >= kSprite - kFrame || y >= kSprite - kFrame;
                std::uint8_t* p = picture.Pixel(x, y);
                p[0] = frame ? 40 : kFill[0];
                p[1] = frame ? 30 : kFill[1];
                p[2] = frame ? 20 : kFill[2];
                p[3] = 255;
            }
        ASSERT_TRUE(
            screen.sprites().Register("test/frame", picture, {kBorder, kBorder, kBorder, kBorder}));
    }

    struct Seam {
        bool found = false;
        int x = 0, y = 0;
        glm::ivec4 pixel{};
    };
    // The first pixel inside the frame (rect given in screen pixels, inset by the scaled
    // frame plus a pixel of anti-aliasing) that differs from the centre's colour.
    static Seam FindSeam(const Platform::Image& frame, float x0, float y0, float x1, float y1,
                         float inset) {
        Seam seam;
        const glm::ivec4 ref =
            Pixel(frame, static_cast<int>((x0 + x1) / 2), static_cast<int>((y0 + y1) / 2));
        for (int y = static_cast<int>(std::ceil(y0 + inset)); y < std::floor(y1 - inset); ++y)
            for (int x = static_cast<int>(std::ceil(x0 + inset)); x < std::floor(x1 - inset); ++x) {
                const glm::ivec4 p = Pixel(frame, x, y);
                if (std::abs(p.r - ref.r) > 2 || std::abs(p.g - ref.g) > 2 ||
                    std::abs(p.b - ref.b) > 2)
                    return {true, x, y, p};
            }
        return seam;
    }
};

TEST_F(NineSliceSeamTest, PanelShowsNoSeamAtAnyScaleOfItsOpeningTween) {
    RectTransform& pivot = Box(*root, "window", 0, 0, 400, 400);
    pivot.SetPivot({0.5f, 0.5f});
    pivot.SetAnchoredPosition({200, -400});
    int failures = 0;
    CanvasGroup& fade = pivot.gameObject().AddComponent<CanvasGroup>();
    for (float alpha : {1.0f, 0.6f})
        for (int step = 0; step <= 60 && failures < 5; ++step) {
            fade.alpha = alpha;
            const float scale = 0.35f + step * 0.0109f;
            for (float offset : {0.0f, 0.25f, 0.5f, 0.73f}) {
                GameObject& holder = CreateRect(pivot.gameObject(), "panel").gameObject();
                RectTransform& rt = *holder.GetComponent<RectTransform>();
                rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rt.SetPivot({0.5f, 0.5f});
                rt.SetAnchoredPosition({offset, -offset * 1.37f});
                rt.SetSizeDelta({317.3f, 251.7f});
                Image& image = holder.AddComponent<Image>();
                ASSERT_TRUE(image.SetSprite("test/frame"));
                image.type = Image::Type::Sliced;
                pivot.localScale = {scale, scale};
                const Platform::Image frame = Draw();
                const glm::vec2 centre{200 + offset * scale, 400 + offset * 1.37f * scale};
                const glm::vec2 half = glm::vec2(317.3f, 251.7f) * scale * 0.5f;
                const Seam seam =
                    FindSeam(frame, centre.x - half.x, centre.y - half.y, centre.x + half.x,
                             centre.y + half.y, kFrame * scale + 1);
                if (seam.found) {
                    ++failures;
                    ADD_FAILURE() << "scale " << scale << " offset " << offset << ": pixel ("
                                  << seam.x << ", " << seam.y << ") is " << seam.pixel.r << ","
                                  << seam.pixel.g << "," << seam.pixel.b << "," << seam.pixel.a;
                }
                engine().Destroy(holder);
                runner.RunFrames(1);
            }
        }
}

}  // namespace
}  // namespace Platform::UI
