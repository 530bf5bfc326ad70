/*
 * Tests text in two stages: markup is parsed into styled runs, and Text components are measured
 * and drawn with the real font. The parser tests call ParseRichText directly and need no screen.
 * The others build a text through Make, then either ask it for PreferredSize or draw a frame off
 * screen and read its pixels. Text::textScale is static and so shared by every text in the
 * process, which is why the tests that raise it must put it back to 1.
 */
#include <memory>

#include "UiFixture.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace Platform::UI {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

TEST(RichText, ParsesTheSubsetAndKeepsWhatItDoesNotKnow) {
    struct Case {
        const char* input;
        std::vector<std::string> texts;
        std::vector<bool> bold;
    };
    // A tag the parser does not know, or a value it cannot read, stays as literal text, but a
    // known closing tag is dropped even with nothing open: "<color=red>x</color>" becomes
    // "<color=red>x". Neighbouring runs of the same style merge, so two bold pieces give one run
    // "xy".
    const Case cases[] = {
        {"plain", {"plain"}, {false}},
        {"a <b>bold</b> word", {"a ", "bold", " word"}, {false, true, false}},
        {"<i>x</i>", {"<i>x</i>"}, {false}},
        {"<color=red>x</color>", {"<color=red>x"}, {false}},
        {"<size=abc>x", {"<size=abc>x"}, {false}},
        {"</b>dangling", {"dangling"}, {false}},
        {"<b>never closed", {"never closed"}, {true}},
        {"a < b", {"a < b"}, {false}},
        {"<b>x</b><b>y</b>", {"xy"}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto runs = ParseRichText(c.input, kWhite, 20, false);
        // Must stop the test on a mismatch, because the loop below indexes the expected lists by
        // the number of runs.
        ASSERT_EQ(runs.size(), c.texts.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.texts[i]);
            EXPECT_EQ(runs[i].bold, c.bold[i]);
        }
    }
}

TEST(RichText, ColoursAndSizesNest) {
    const auto runs =
        ParseRichText("<size=40>big <color=#ff000080>red</color></size> base", kWhite, 20, false);
    // The runs are "big ", "red" and " base"; the inner colour keeps the outer size, and closing
    // both tags returns to the base style.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].size, 40);
    EXPECT_EQ(runs[1].size, 40);
    // The last hex pair is the alpha: 0x80 is 128, so 128/255.
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(runs[2].size, 20);
    EXPECT_EQ(runs[2].color, kWhite);
}

// Texts with the real font; the screen is 400 x 800 at scale 1.
class TextTest : public UiTest {
protected:
    // Each call adds another object under the same canvas, so earlier texts stay in the frame
    // unless they are switched off. The font size of 30 set here is also used in the margin sum of
    // the larger-text test.
    Text& Make(const std::string& s, float x, float y, float w, float h, Text::Align align) {
        RectTransform& rt = Box(*root, "text", x, y, w, h);
        auto& t = rt.gameObject().AddComponent<Text>();
        t.text = s;
        t.fontSize = 30;
        t.alignment = align;
        t.color = {1, 1, 1, 1};
        return t;
    }
    // Horizontal extent of lit pixels in a row band.
    glm::ivec2 LitColumns(const Platform::Image& f, int y0, int y1) {
        // The bounds start inverted, so the first lit pixel sets both. A band with no lit pixel
        // returns {400, -1}; y1 itself is not scanned.
        int lo = kWidth, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Pixel(f, x, y).r > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
};

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    Text& left = Make("Moves", 0, 0, 400, 100, Text::Align::MiddleLeft);
    Text& right = Make("Moves", 0, 100, 400, 100, Text::Align::MiddleRight);
    Text& centre = Make("Moves", 0, 200, 400, 100, Text::Align::MiddleCenter);
    (void)left, (void)right;
    const Platform::Image f = Draw();
    // The bands are the rows of the three boxes, so each measures one text alone.
    const glm::ivec2 l = LitColumns(f, 0, 100), r = LitColumns(f, 100, 200),
                     c = LitColumns(f, 200, 300);
    EXPECT_LT(l.x, 6);
    EXPECT_GT(r.y, 393);
    EXPECT_NEAR((c.x + c.y) / 2.0, 200, 4);
    EXPECT_GT(centre.renderedSize().x, 50);
}

TEST_F(TextTest, WrappingBreaksAtTheWidthAndTheCacheFollowsChanges) {
    Text& t = Make("one two three four five six", 0, 0, 120, 400, Text::Align::UpperLeft);
    const glm::vec2 single = t.PreferredSize();
    t.wrap = true;
    const glm::vec2 wrapped = t.PreferredSize();
    EXPECT_LE(wrapped.x, 120);
    // More than 2.5 times the single-line height means the text broke into several lines.
    EXPECT_GT(wrapped.y, single.y * 2.5f);
    // Same text, same texture: no new upload when nothing changed.
    const std::size_t textures = renderer->LiveTextureCount();
    Draw();
    Draw();
    EXPECT_EQ(renderer->LiveTextureCount(), textures);
    // A plain field write; the next measurement has to notice it without being told.
    t.text = "one";
    EXPECT_LT(t.PreferredSize().y, wrapped.y);
    EXPECT_EQ(renderer->LiveTextureCount(), textures);  // the old picture was freed
}

TEST_F(TextTest, RichTextColourReachesThePixels) {
    Text& t = Make("<color=#00ff00>GGGG</color>", 0, 0, 400, 100, Text::Align::MiddleCenter);
    t.fontSize = 60;
    const Platform::Image f = Draw();
    int green = 0, white = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec4 p = Pixel(f, x, y);
            // Blended edge pixels such as (0, 120, 0) fall in neither count. White would mean the
            // text's own colour won over the tag.
            if (p.g > 200 && p.r < 60) ++green;
            if (p.r > 200 && p.g > 200) ++white;
        }
    EXPECT_GT(green, 200);
    EXPECT_EQ(white, 0);
}

// The larger-text setting: a text grows as far as its box holds it (with air at the sides of
// one line), never past the setting and never below its own size.
TEST_F(TextTest, ALargerTextGrowsAsFarAsItsBoxHoldsIt) {
    // A destructor, so the scale is restored even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { Text::textScale = 1.0f; }
    } restore;
    Text& probe = Make("Settings", 0, 0, 400, 200, Text::Align::MiddleLeft);
    const glm::vec2 own = probe.PreferredSize();
    ASSERT_GT(own.x, 0);
    // The side margin at the raised scale: 2 * (0.3 * 30 * 1.25 + 6) = 34.5 units for both sides
    // together.
    const float air = 2 * (0.3f * 30 * 1.25f + 6);
    struct Case {
        const char* what;
        glm::vec2 box;
        bool grows;
        float least, most;  // the width over the text's own width
    };
    // The second box is 1.15 times the own width plus that margin, so growth stops near 1.15
    // instead of 1.25. The third has only 4 spare units, less than 34.5, so it stays at 1.
    const Case cases[] = {
        {"room to spare", {400, 200}, true, 1.2f, 1.3f},
        {"room for half the growth", {own.x * 1.15f + air, 200}, true, 1.08f, 1.17f},
        {"no room at the sides", {own.x + 4, 200}, true, 1.0f, 1.0f},
        {"no room above and below", {400, own.y + 2}, true, 1.0f, 1.0f},
        {"a caption that does not grow", {400, 200}, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text& t = Make("Settings", 0, 200, c.box.x, c.box.y, Text::Align::MiddleLeft);
        t.grows = c.grows;
        Text::textScale = 1.25f;
        const glm::vec2 grown = t.PreferredSize();
        EXPECT_GE(grown.x / own.x, c.least - 0.02f);
        EXPECT_LE(grown.x / own.x, c.most + 0.02f);
        EXPECT_LE(grown.y, std::max(c.box.y, own.y) + 0.5f);
        Text::textScale = 1.0f;
        // Only the static scale changed here, so the measurement must follow it as well as the
        // text's own fields.
        EXPECT_FLOAT_EQ(t.PreferredSize().x, own.x) << "back to its own size";
        t.gameObject().SetActive(false);
    }
}

// A wrapped paragraph may take more lines, as long as they fit the box's height.
TEST_F(TextTest, ALargerParagraphWrapsIntoMoreLinesWithinItsHeight) {
    struct Restore {
        ~Restore() { Text::textScale = 1.0f; }
    } restore;
    const std::string words = "Move all fifty-two cards to the four foundations in suit order";
    // The tall box leaves room to grow; the low one checks only that the growth stays inside.
    for (const float height : {400.0f, 150.0f}) {
        SCOPED_TRACE(height);
        Text& t = Make(words, 0, 0, 300, height, Text::Align::UpperLeft);
        t.wrap = true;
        const glm::vec2 own = t.PreferredSize();
        Text::textScale = 1.25f;
        const glm::vec2 grown = t.PreferredSize();
        Text::textScale = 1.0f;
        EXPECT_LE(grown.x, 300.5f);
        EXPECT_LE(grown.y, std::max(height, own.y) + 0.5f);
        if (height >= 400) {
            // Letters 1.25 times as large already make the same lines about 1.25 times as high,
            // and extra lines only add to that.
            EXPECT_GT(grown.y, own.y * 1.2f) << "it did not grow with room to";
        }
        t.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace Platform::UI
