/*
 * Pins down the pure arithmetic and text parsing of window placement, so none of it needs a real
 * screen. Two table-driven tests feed sizes and desktop settings through `Fit` and `DesktopScale`.
 * The other two check the parsers: the DPI out of resource text, and a geometry through `Encode`
 * and back through `Decode`. A parser answers unusable text with an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/window/WindowPlacement.h"

namespace Platform {
namespace {

TEST(WindowPlacementTest, AWindowTooLargeForTheScreenShrinksInItsOwnShape) {
    const struct {
        const char* name;
        // The frame comes off the usable area first, then one factor shrinks both edges. With the
        // panel, 1280x768 less 2x26 leaves 1278x742; 742/800 is 0.9275, and 1280 times that is
        // 1187. Only the least size may break the shape.
        glm::ivec2 wanted, usable, frame, expected;
    } cases[] = {
        {"fits as it is", {1280, 800}, {1920, 1050}, {0, 30}, {1280, 800}},
        {"exactly the screen without a frame", {1280, 800}, {1280, 800}, {0, 0}, {1280, 800}},
        // The fault once seen: a 1280x800 window and its title bar on a 1280x800 screen.
        {"the title bar would push it off", {1280, 800}, {1280, 800}, {0, 20}, {1248, 780}},
        {"a panel takes the bottom", {1280, 800}, {1280, 768}, {2, 26}, {1187, 742}},
        {"scale 2 on a small laptop", {2560, 1600}, {1366, 740}, {0, 0}, {1184, 740}},
        {"portrait stays portrait", {720, 1280}, {1920, 1050}, {0, 0}, {590, 1050}},
        {"never below the least size", {1280, 800}, {200, 100}, {0, 0}, {240, 240}},
        {"no usable area known", {1280, 800}, {0, 0}, {0, 0}, {1280, 800}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::Fit(c.wanted, c.usable, c.frame, {240, 240}), c.expected)
            << c.name;
}

TEST(WindowPlacementTest, TheDesktopsScaleComesFromGdkScaleElseXftDpi) {
    // The DPI counts as a multiple of 96, held between 1 and 4: 144 gives 1.5, 48 gives 1 and 960
    // gives 4. Text that is not a whole number above zero falls through to the DPI.
    const struct {
        const char* gdkScale;
        std::optional<float> dpi;
        float expected;
    } cases[] = {
        {nullptr, std::nullopt, 1.0f},
        {nullptr, 96.0f, 1.0f},
        {nullptr, 192.0f, 2.0f},
        {nullptr, 144.0f, 1.5f},
        {"2", 96.0f, 2.0f},
        {"3", std::nullopt, 3.0f},
        {"", 192.0f, 2.0f},
        {"two", 192.0f, 2.0f},
        {"0", 96.0f, 1.0f},
        {"1.5", std::nullopt, 1.0f},
        {nullptr, 48.0f, 1.0f},
        {nullptr, 960.0f, 4.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(WindowPlacement::DesktopScale(c.gdkScale, c.dpi), c.expected)
            << (c.gdkScale ? c.gdkScale : "unset") << " " << c.dpi.value_or(0);
}

TEST(WindowPlacementTest, XftDpiIsReadFromTheResourceDatabasesText) {
    EXPECT_EQ(WindowPlacement::XftDpi("Xft.dpi:\t192\n"), 192.0f);
    EXPECT_EQ(WindowPlacement::XftDpi("*customization:\t-color\nXft.dpi:  120\nXft.hinting:\t1\n"),
              120.0f);
    EXPECT_EQ(WindowPlacement::XftDpi("Xft.dpi:\t144.5"), 144.5f);
    EXPECT_EQ(WindowPlacement::XftDpi("Xft.hinting:\t1\n"), std::nullopt);
    EXPECT_EQ(WindowPlacement::XftDpi("Xft.dpi:\tlarge\n"), std::nullopt);
    EXPECT_EQ(WindowPlacement::XftDpi("Xft.dpi:\t-96\n"), std::nullopt);
    // The key must match from the start of its line; a plain substring search would wrongly find
    // it here.
    EXPECT_EQ(WindowPlacement::XftDpi("NotXft.dpi:\t192\n"), std::nullopt);
    EXPECT_EQ(WindowPlacement::XftDpi(""), std::nullopt);
}

TEST(WindowPlacementTest, TheKeptGeometryReadsBackAndAnythingElseIsRefused) {
    // The negative x matters: a window may hang over the left edge, so the sign has to survive the
    // round trip.
    const WindowPlacement::Geometry g{{1100, 700}, {-40, 25}, true};
    const auto back = WindowPlacement::Decode(WindowPlacement::Encode(g));
    // An assertion that ends the test, since the lines below dereference the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size, g.size);
    EXPECT_EQ(back->position, g.position);
    EXPECT_TRUE(back->maximised);
    // One defect each: nothing at all, a missing or unknown state word, a size too small or too
    // large, a trailing word, a wrong first word, a position out of range, and a non-number.
    for (const char* text : {"", "window 1100 700 0 0", "window 1100 700 0 0 tall",
                             "window 10 700 0 0 normal", "window 1100 99999 0 0 normal",
                             "window 1100 700 0 0 normal extra", "door 1100 700 0 0 normal",
                             "window 1100 700 0 99999999 normal", "window x 700 0 0 normal"})
        EXPECT_FALSE(WindowPlacement::Decode(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace Platform
