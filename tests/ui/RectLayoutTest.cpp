/*
 * Checks the layout arithmetic on plain values, with no canvas or drawing involved. One table
 * resolves anchored rectangles against a parent, another turns screen sizes into scale factors,
 * and a separate test edits one corner at a time and compares the resolved rectangles before and
 * after. Y grows upwards throughout, so a rectangle's max is its upper-right corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/RectLayout.h"

namespace Platform {
namespace {

// A failure is reported at these lines, not the caller's, so the label is what tells which case
// broke.
void ExpectVec(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

struct LayoutCase {
    const char* name;
    UiRect parent;
    RectLayout layout;
    // Lower-left corner, then size rather than the opposite corner.
    UiRect want;
};

RectLayout Make(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 delta) {
    RectLayout l;
    l.anchorMin = aMin, l.anchorMax = aMax, l.pivot = pivot, l.anchoredPosition = pos,
    l.sizeDelta = delta;
    return l;
}

TEST(RectLayout, ResolvesAnchorsPivotPositionAndSize) {
    const UiRect screen{{0, 0}, {1000, 2000}};
    // TopBarStretchedAcross, worked through: the anchors span 1000 x 0, and adding the size delta
    // gives 960 x 120. The pivot sits at (500, 2000), so the lower-left corner is (500 - 480, 2000
    // - 120) = (20, 1880).
    const LayoutCase cases[] = {
        {"CentredDefault", screen, RectLayout{}, {{450, 950}, {100, 100}}},
        {"LowerLeftCorner",
         screen,
         Make({0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}),
         {{10, 20}, {50, 60}}},
        {"UpperRightCornerInset",
         screen,
         Make({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}),
         {{890, 1940}, {100, 50}}},
        {"TopBarStretchedAcross",
         screen,
         Make({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120}),
         {{20, 1880}, {960, 120}}},
        {"FullStretchWithMargins",
         screen,
         RectLayout::Stretch({-10, -10}, {10, 10}),
         {{-10, -10}, {1020, 2020}}},
        {"InsideAnOffsetParent",
         UiRect{{100, 200}, {400, 400}},
         Make({0.25f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {10, 10}),
         {{195, 495}, {10, 10}}},
        {"PivotShiftsAroundTheAnchorPoint",
         screen,
         Make({0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0}, {200, 80}),
         {{500, 0}, {200, 80}}},
    };
    for (const LayoutCase& c : cases) {
        const UiRect got = c.layout.Resolve(c.parent);
        ExpectVec(got.min, c.want.min, c.name);
        ExpectVec(got.size, c.want.size, c.name);
    }
}

TEST(RectLayout, SettingOneCornerKeepsTheOther) {
    const UiRect parent{{0, 0}, {800, 600}};
    // The off-centre, unequal pivot means a corner edit must change position as well as size:
    // moving the left edge by -30 takes the width delta from 20 to 50 and the x position from 5 to
    // 5 - 30 * 0.7 = -16.
    RectLayout layout = Make({0.2f, 0.2f}, {0.8f, 0.8f}, {0.3f, 0.7f}, {5, -5}, {20, 10});
    const UiRect before = layout.Resolve(parent);
    layout.SetOffsetMin(layout.OffsetMin() + glm::vec2(-30, 12));
    const UiRect afterMin = layout.Resolve(parent);
    ExpectVec(afterMin.max(), before.max(), "upper-right stays");
    ExpectVec(afterMin.min, before.min + glm::vec2(-30, 12), "lower-left moved");
    // Builds on the layout already edited, so the baseline is now afterMin.
    layout.SetOffsetMax(layout.OffsetMax() + glm::vec2(7, 7));
    const UiRect afterMax = layout.Resolve(parent);
    ExpectVec(afterMax.min, afterMin.min, "lower-left stays");
    ExpectVec(afterMax.max(), afterMin.max() + glm::vec2(7, 7), "upper-right moved");
}

TEST(CanvasScaler, MatchesWidthHeightOrTheirLogBlend) {
    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    };
    // The expected factors rest on a default reference of 1080 x 1920. At 2160 x 960 the ratios
    // are 2 and 0.5; blending their logarithms equally gives 1, where a plain average would give
    // 1.25. A zero width yields 1 even when only height is matched.
    const Case cases[] = {
        {{1080, 1920}, 0.3f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},
        {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{2160, 960}, 0.5f, 1.0f},
        {{1280, 800}, 1.0f, 800.0f / 1920.0f},
        {{0, 800}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.factor, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // The factor is 800 / 1920, so the width becomes 1280 * 1920 / 800 = 3072.
    CanvasScaler height;
    height.matchWidthOrHeight = 1;
    ExpectVec(height.CanvasSize({1280, 800}), {3072, 1920},
              "landscape canvas keeps the reference height");
}

}  // namespace
}  // namespace Platform
