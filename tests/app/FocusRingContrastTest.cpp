// The keyboard's rings stand out from whatever they are drawn over: at least 3:1 against every
// colour the game lays behind a control, and against any colour at all.
#include <gtest/gtest.h>

// The game object first: the kit's widgets hold handles to it.
#include "app/stage/KeyboardPlay.h"
#include "app/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Contrast.h"

namespace {

using App::KeyboardPlay;
using Platform::Color;
namespace Palette = App::Palette;

TEST(ContrastRatioTest, MeetsTheKnownRatios) {
    const struct {
        Color a, b;
        float ratio;
    } cases[] = {
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},          {{1, 1, 1, 1}, {1, 1, 1, 1}, 1.0f},
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0f},  // either order
        {{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, 3.98f}, {{1, 0, 0, 1}, {1, 1, 1, 1}, 4.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Platform::ContrastRatio(c.a, c.b), c.ratio, 0.02f);
}

// Where a ring is drawn: around a window's control it lies on the window's card, a row, a
// stripe or a neighbouring button; around a pile or a display button on the felt, its darker
// foot, the bar under the display or the veil a window lays over the table.
TEST(FocusRingContrastTest, BothRingsKeepThreeToOneOnEveryBackgroundOfTheGame) {
    const Color felt = Palette::FeltTop;
    const struct {
        const char* where;
        Color background;
    } backgrounds[] = {
        {"a window's card", Palette::Panel},
        {"a shop or task row", {0.95f, 0.93f, 0.88f, 1}},
        {"a statistics stripe", {0.93f, 0.91f, 0.86f, 1}},
        {"the other stripe", {0.97f, 0.95f, 0.91f, 1}},
        {"a gift ready to claim", {1.0f, 0.95f, 0.78f, 1}},
        {"a switch's track", Palette::Track},
        {"a green button", Palette::Green},
        {"a gold button", Palette::Gold},
        {"a red button", Palette::Red},
        {"a blue button", Palette::Blue},
        {"a card's face", Palette::White},
        {"the felt", felt},
        {"the felt's foot", Palette::FeltBottom},
        {"the display's bar", Platform::Over(Palette::Bar, felt)},
        {"the veil over the table", Platform::Over({0.0f, 0.05f, 0.03f, 0.62f}, felt)},
        {"the ink of a label", Palette::Ink},
    };
    for (const auto& b : backgrounds) {
        SCOPED_TRACE(b.where);
        EXPECT_GE(KeyboardPlay::RingContrast(KeyboardPlay::kFocusColour, b.background), 3.0f);
        EXPECT_GE(KeyboardPlay::RingContrast(KeyboardPlay::kPickColour, b.background), 3.0f);
    }
}

// A table skin or a window of tomorrow may bring any colour: the two bands between them cover
// them all.
TEST(FocusRingContrastTest, BothRingsKeepThreeToOneOnAnyColour) {
    for (int r = 0; r <= 20; ++r)
        for (int g = 0; g <= 20; ++g)
            for (int b = 0; b <= 20; ++b) {
                const Color c{r / 20.0f, g / 20.0f, b / 20.0f, 1};
                ASSERT_GE(KeyboardPlay::RingContrast(KeyboardPlay::kFocusColour, c), 3.0f)
                    << r << "," << g << "," << b;
                ASSERT_GE(KeyboardPlay::RingContrast(KeyboardPlay::kPickColour, c), 3.0f)
                    << r << "," << g << "," << b;
            }
}

}  // namespace
