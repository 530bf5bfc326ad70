/*
 * Checks the art library by drawing pictures in memory and measuring their pixels, with no stored
 * reference images. The probes imported from ArtTesting reduce a picture to numbers, such as the
 * share of an ink inside a region or the share by which two pictures differ, and the tests hold
 * those numbers against loose limits. Exact byte comparison is kept for cases where two calls must
 * give the same picture. Loops take their bounds from the library's own counts, so a new set,
 * back, background, icon or frame style is tested without editing the loops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ImageProbe.h"
#include "app/art/Art.h"

namespace {

using ArtTesting::DifferentShare;
using ArtTesting::Ink;
using ArtTesting::InkShare;

// Exactly twice 60 x 84, the small card size used below, so both sizes keep the same 5:7 shape.
constexpr int W = 120;
constexpr int H = 168;

// Suits 0 and 1 are the red ones, 2 and 3 the black ones. The colour tests below rest on this
// order.
Ink SuitInk(int suit) {
    return suit <= 1 ? Ink::Red : Ink::Black;
}

// Every kind of picture the library draws, each at a few sizes including odd and tiny ones.
struct Drawing {
    std::string name;
    std::function<Art::Image(int, int)> draw;
};

// Each entry pairs a label for failure messages with a function that draws at a size chosen later.
// The lambdas capture their loop variables by value because they run after these loops have ended.
std::vector<Drawing> AllDrawings() {
    std::vector<Drawing> all;
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        // The remainder spreads the suits over the ranks: 1, 7, 10, 11, 12 and 13 take suits 1, 3,
        // 2, 3, 0 and 1, so all four suits appear without drawing all 52 cards.
        for (int card : {1, 7, 10, 11, 12, 13}) {
            all.push_back(
                {"face set " + std::to_string(set) + " rank " + std::to_string(card),
                 [set, card](int w, int h) { return Art::CardFace(set, card, card % 4, w, h); }});
        }
        all.push_back({"blank face " + std::to_string(set),
                       [set](int w, int h) { return Art::BlankFace(set, w, h); }});
    }
    all.push_back({"gold card back", [](int w, int h) {
                       return Art::SpecialCardBack(Art::SpecialCard::Gold, w, h);
                   }});
    all.push_back({"red card back",
                   [](int w, int h) { return Art::SpecialCardBack(Art::SpecialCard::Red, w, h); }});
    all.push_back({"pile slot", [](int w, int h) { return Art::PileSlot(w, h); }});
    for (int i = 0; i < Art::CardBackCount(); ++i) {
        all.push_back(
            {"back " + std::to_string(i), [i](int w, int h) { return Art::CardBack(i, w, h); }});
    }
    for (int i = 0; i < Art::BackgroundCount(); ++i) {
        for (bool landscape : {false, true}) {
            all.push_back(
                {"background " + std::to_string(i) + (landscape ? " landscape" : " portrait"),
                 [i, landscape](int w, int h) { return Art::Background(i, landscape, w, h); }});
        }
    }
    for (int s = 0; s < Art::FRAME_STYLE_COUNT; ++s) {
        for (auto state : {Art::FrameState::Normal, Art::FrameState::Pressed}) {
            all.push_back(
                {Art::FrameStyleName(static_cast<Art::FrameStyle>(s)), [s, state](int w, int h) {
                     // Frame returns the picture together with its slice insets; only the picture
                     // matters here, and the insets have their own test below.
                     return Art::Frame(static_cast<Art::FrameStyle>(s), state, w, h).image;
                 }});
        }
    }
    return all;
}

TEST(ArtSizes, EveryDrawingHasTheRequestedSizeAndIsNotBlank) {
    // Two sizes with the card's own shape, one with odd sides, and one wider than it is high,
    // which a layout made for upright cards could get wrong.
    const std::pair<int, int> sizes[] = {{60, 84}, {120, 168}, {37, 53}, {200, 90}};
    for (const Drawing& d : AllDrawings()) {
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(d.name + " at " + std::to_string(w) + "x" + std::to_string(h));
            const Art::Image image = d.draw(w, h);
            // A wrong size stops the test here, because the byte count and the coverage limit
            // below are both worked out from w and h.
            ASSERT_EQ(image.Width(), w);
            ASSERT_EQ(image.Height(), h);
            // Four bytes per pixel, with no padding between rows: 60 x 84 must give 20160 bytes.
            ASSERT_EQ(image.Bytes().size(), static_cast<size_t>(w) * h * 4);
            // Most of the picture is covered, and it is more than one flat colour.
            EXPECT_GT(ArtTesting::OpaqueCount(image), w * h / 2);
            EXPECT_GT(ArtTesting::ColourCount(image), 1);
        }
    }
}

// Each side is raised to at least 1 on its own, so a request for -5 x 10 gives 1 x 10 and not 1 x
// 1. Callers may therefore pass a layout size that has collapsed to nothing.
TEST(ArtSizes, DegenerateSizesStillGiveAPicture) {
    for (auto [w, h] : {std::pair{0, 0}, {-5, 10}, {1, 1}}) {
        const Art::Image face = Art::CardFace(3, 1, 0, w, h);
        EXPECT_EQ(face.Width(), std::max(w, 1));
        EXPECT_EQ(face.Height(), std::max(h, 1));
        EXPECT_EQ(Art::Icon(Art::IconId::Coin, w).Width(), std::max(w, 1));
    }
}

TEST(ArtSizes, IconsAreSquareAndDrawnInTheMiddle) {
    for (int i = 0; i < Art::ICON_COUNT; ++i) {
        const auto id = static_cast<Art::IconId>(i);
        SCOPED_TRACE(Art::IconName(id));
        for (int size : {24, 64, 128}) {
            const Art::Image icon = Art::Icon(id, size);
            ASSERT_EQ(icon.Width(), size);
            ASSERT_EQ(icon.Height(), size);
            // A transparent ground around a drawing that covers a good part of the square.
            EXPECT_EQ(icon.At(0, size - 1).a, 0);
            // The limits scale with the icon: at size 64, more than 682 and fewer than all 4096
            // pixels must count as opaque.
            EXPECT_GT(ArtTesting::OpaqueCount(icon), size * size / 6);
            EXPECT_LT(ArtTesting::OpaqueCount(icon), size * size);
        }
    }
}

// The corner of a card is cut round: its outermost pixel is clear, the body is opaque paper.
TEST(CardFaces, CornersAreRoundAndThePaperIsLight) {
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        // The corner must stay clear at the small size too, where the rounding has far fewer
        // pixels to work with.
        for (auto [w, h] : {std::pair{60, 84}, {W, H}}) {
            SCOPED_TRACE("set " + std::to_string(set) + " width " + std::to_string(w));
            const Art::Image ace = Art::CardFace(set, 1, 1, w, h);
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
                EXPECT_EQ(ace.At(x, y).a, 0) << "corner " << x << "," << y;
            }
            EXPECT_EQ(ace.At(w / 2, h / 2).a, 255);
            // Bottom middle is paper in every layout.
            EXPECT_GT(InkShare(ace, 0.4, 0.9, 0.6, 0.95, Ink::Light), 0.9);
        }
    }
}

// Suit colours where the ace's big pip sits, for every set and suit, at the size of a phone
// card and at twice it: red suits red, black suits dark, never the other way round.
TEST(CardFaces, AcePipHasTheSuitColour) {
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        for (int suit = 0; suit < 4; ++suit) {
            for (auto [w, h] : {std::pair{60, 84}, {W, H}}) {
                SCOPED_TRACE("set " + std::to_string(set) + " suit " + std::to_string(suit) +
                             " width " + std::to_string(w));
                const Art::Image ace = Art::CardFace(set, 1, suit, w, h);
                const Ink ink = SuitInk(suit);
                const Ink other = ink == Ink::Red ? Ink::Black : Ink::Red;
                // The right ink has to fill only a fifth of the patch, which leaves each set free
                // in the shape of its pip. The wrong ink must be wholly absent, so even one pixel
                // of it fails the next check.
                EXPECT_GT(InkShare(ace, 0.42, 0.5, 0.58, 0.6, ink), 0.2);
                EXPECT_EQ(InkShare(ace, 0.42, 0.5, 0.58, 0.6, other), 0.0);
            }
        }
    }
}

// The index in the top-left corner is what a player reads on an overlapped column, so it must
// be there, in the suit's colour, for every rank of every set, small cards included.
TEST(CardFaces, TopLeftIndexIsInkedInTheSuitColour) {
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                SCOPED_TRACE("set " + std::to_string(set) + " suit " + std::to_string(suit) +
                             " rank " + std::to_string(rank));
                const Art::Image card = Art::CardFace(set, rank, suit, 60, 84);
                const Ink ink = SuitInk(suit);
                // On a 60 x 84 card this region is roughly columns 2 to 14 and rows 3 to 17. It
                // starts a little inside the edge, past the clear corner pixel.
                EXPECT_GT(InkShare(card, 0.04, 0.04, 0.24, 0.2, ink), 0.12);
                EXPECT_EQ(
                    InkShare(card, 0.04, 0.04, 0.24, 0.2, ink == Ink::Red ? Ink::Black : Ink::Red),
                    0.0);
            }
        }
    }
}

TEST(CardFaces, EveryCardOfASetIsDistinct) {
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        std::vector<Art::Image> cards;
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank)
                cards.push_back(Art::CardFace(set, rank, suit, 60, 84));
        }
        // Compares each pair once. The indexes in a failure message decode as suit = i / 13 and
        // rank = i % 13 + 1, so card 27 is rank 2 of suit 2.
        for (size_t i = 0; i < cards.size(); ++i) {
            for (size_t j = i + 1; j < cards.size(); ++j) {
                // The limit is low because two cards of a set share their paper and outline and
                // may differ in little more than rank and pips.
                EXPECT_GT(DifferentShare(cards[i], cards[j]), 0.005)
                    << "set " << set << " cards " << i << " and " << j;
            }
        }
    }
}

TEST(CardFaces, SetsLookDifferentFromEachOther) {
    // An ace, one number card and the three highest ranks, all in suit 3, so a difference found
    // here comes from the set and not from the card.
    for (int card : {1, 5, 11, 12, 13}) {
        for (int a = 0; a < Art::FaceSetCount(); ++a) {
            for (int b = a + 1; b < Art::FaceSetCount(); ++b) {
                EXPECT_GT(DifferentShare(Art::CardFace(a, card, 3, W, H),
                                         Art::CardFace(b, card, 3, W, H)),
                          0.04)
                    << "sets " << a << " and " << b << " rank " << card;
            }
        }
    }
}

TEST(CardFaces, OutOfRangeCardsDrawTheBlankFace) {
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        const Art::Image blank = Art::BlankFace(set, W, H);
        // One step outside each end of the valid ranges: ranks 0, 14 and -1 with good suits, then
        // suits 4 and -1 with a good rank.
        for (auto [rank, suit] : {std::pair{0, 0}, {14, 1}, {-1, 2}, {5, 4}, {5, -1}}) {
            EXPECT_EQ(Art::CardFace(set, rank, suit, W, H).Bytes(), blank.Bytes())
                << "set " << set << " rank " << rank << " suit " << suit;
        }
        // Without this check the comparisons above would also pass if CardFace drew a blank for
        // every card.
        EXPECT_GT(DifferentShare(blank, Art::CardFace(set, 1, 0, W, H)), 0.01);
        EXPECT_GT(InkShare(blank, 0.1, 0.1, 0.9, 0.9, Ink::Light), 0.95);
    }
}

TEST(CardFaces, DrawingIsDeterministicAndOutOfRangeSetsWrap) {
    // Two separate calls must agree byte for byte, so the drawing may not depend on a clock, on
    // unseeded random numbers or on what was drawn before.
    EXPECT_EQ(Art::CardFace(2, 12, 1, W, H).Bytes(), Art::CardFace(2, 12, 1, W, H).Bytes());
    const int n = Art::FaceSetCount();
    // Set numbers wrap in both directions: n + 1 is set 1, and -1 is the last set. The C++
    // remainder of -1 is still -1, so a bare % would not be enough for the negative case.
    EXPECT_EQ(Art::CardFace(n + 1, 3, 2, 60, 84).Bytes(), Art::CardFace(1, 3, 2, 60, 84).Bytes());
    EXPECT_EQ(Art::CardFace(-1, 3, 2, 60, 84).Bytes(), Art::CardFace(n - 1, 3, 2, 60, 84).Bytes());
    EXPECT_EQ(Art::FaceSetName(n), Art::FaceSetName(0));
}

TEST(CardFaces, ShopPreviewsShowTheirOwnSetAtTheRequestedSize) {
    std::vector<Art::Image> previews;
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        // The requested shape is wider than high, unlike a card, since the preview has to hold two
        // cards side by side.
        previews.push_back(Art::FaceSetPreview(set, 150, 110));
        ASSERT_EQ(previews.back().Width(), 150);
        ASSERT_EQ(previews.back().Height(), 110);
        // Ace of Spades on the left, King of Hearts on the right.
        EXPECT_GT(InkShare(previews.back(), 0.1, 0.05, 0.5, 0.6, Ink::Black), 0.03) << set;
        // The two regions meet at the middle of the width, so each ink must be found in its own
        // half. Swapping the two cards would fail both checks.
        EXPECT_GT(InkShare(previews.back(), 0.5, 0.4, 0.9, 0.95, Ink::Red), 0.03) << set;
    }
    for (size_t a = 0; a < previews.size(); ++a) {
        for (size_t b = a + 1; b < previews.size(); ++b) {
            EXPECT_GT(DifferentShare(previews[a], previews[b]), 0.03) << a << " and " << b;
        }
    }
}

TEST(CardBacks, AllBacksDifferAndShareTheCardOutline) {
    // A lower bound and not an exact count, so backs can be added freely but not dropped below
    // seven.
    ASSERT_GE(Art::CardBackCount(), 7);
    std::vector<Art::Image> backs;
    for (int i = 0; i < Art::CardBackCount(); ++i)
        backs.push_back(Art::CardBack(i, W, H));
    for (size_t i = 0; i < backs.size(); ++i) {
        SCOPED_TRACE("back " + std::to_string(i));
        EXPECT_EQ(backs[i].At(0, 0).a, 0);
        EXPECT_EQ(backs[i].At(W - 1, H - 1).a, 0);
        // The white rim around the print, and a print that is not paper.
        EXPECT_TRUE(ArtTesting::IsInk(backs[i].At(W / 2, 3), Ink::Light));
        // Light ink must stay under half of the middle region, which a back left as plain paper
        // would exceed.
        EXPECT_LT(InkShare(backs[i], 0.2, 0.2, 0.8, 0.8, Ink::Light), 0.5);
        for (size_t j = i + 1; j < backs.size(); ++j) {
            EXPECT_GT(DifferentShare(backs[i], backs[j]), 0.3) << "backs " << i << " and " << j;
        }
    }
}

// A special card must be told apart from the ordinary backs in a column, and gold from red.
TEST(CardBacks, SpecialBacksAreGoldAndRed) {
    const Art::Image gold = Art::SpecialCardBack(Art::SpecialCard::Gold, W, H);
    const Art::Image red = Art::SpecialCardBack(Art::SpecialCard::Red, W, H);
    EXPECT_EQ(gold.At(0, 0).a, 0);
    // Near the inner edge, away from the icon and the rays' bright middle.
    const Art::Pixel g = gold.At(W / 2, 12);
    const Art::Pixel r = red.At(W / 2, 12);
    // The limits on green keep the two apart: gold needs more than 90 and red less than 90, so no
    // single colour can satisfy both sets of checks.
    EXPECT_GT(g.r, 150);
    EXPECT_GT(g.g, 90);
    EXPECT_LT(g.b, g.g);
    EXPECT_GT(r.r, 140);
    EXPECT_LT(r.g, 90);
    // Each special back is compared with all ordinary ones, so a new ordinary back that comes too
    // close to gold or red fails here.
    for (int i = 0; i < Art::CardBackCount(); ++i) {
        EXPECT_GT(DifferentShare(gold, Art::CardBack(i, W, H)), 0.3) << i;
        EXPECT_GT(DifferentShare(red, Art::CardBack(i, W, H)), 0.3) << i;
    }
}

TEST(Backgrounds, AllDifferAndAreOpaqueEverywhere) {
    ASSERT_GE(Art::BackgroundCount(), 6);
    std::vector<Art::Image> tables;
    for (int i = 0; i < Art::BackgroundCount(); ++i) {
        // A table fills its whole rectangle. The corner pixels checked below must be opaque, where
        // those of a card must be clear.
        tables.push_back(Art::Background(i, true, 160, 100));
        EXPECT_EQ(tables.back().At(0, 0).a, 255) << i;
        EXPECT_EQ(tables.back().At(159, 99).a, 255) << i;
    }
    for (size_t i = 0; i < tables.size(); ++i) {
        for (size_t j = i + 1; j < tables.size(); ++j) {
            // A higher limit than for card backs, which share a rim and outline; tables have no
            // such common part.
            EXPECT_GT(DifferentShare(tables[i], tables[j]), 0.5) << i << " and " << j;
        }
    }
}

// The light falls where the columns are: above the middle of a portrait table, and evenly about
// the middle of a landscape one.
TEST(Backgrounds, EachOrientationIsLitWhereItsCardsLie) {
    for (int i = 0; i < Art::BackgroundCount(); ++i) {
        SCOPED_TRACE("background " + std::to_string(i));
        const Art::Image port = Art::Background(i, false, 200, 360);
        const Art::Image land = Art::Background(i, true, 360, 200);
        // The two bands lie at equal distances either side of the middle, so their difference is a
        // tilt: positive when the upper band is brighter, near zero when the light is even.
        const double portTilt = ArtTesting::BandBrightness(port, 0.3, 0.45) -
                                ArtTesting::BandBrightness(port, 0.55, 0.7);
        const double landTilt = ArtTesting::BandBrightness(land, 0.3, 0.45) -
                                ArtTesting::BandBrightness(land, 0.55, 0.7);
        EXPECT_GT(portTilt, 1.0);
        // The landscape tilt is measured against the same background's portrait tilt, not against
        // zero. If portrait gives 6, landscape may lean either way by anything less than 6.
        EXPECT_LT(std::abs(landTilt), portTilt);
    }
}

TEST(Icons, MedalsAreToldApartByTheirMetal) {
    // The middle of each medal: gold is yellow, silver is grey, bronze is brown-orange.
    auto centre = [](Art::IconId id) { return Art::Icon(id, 64).At(32, 46); };
    // All four medals are sampled at the same pixel of a 64-pixel icon, so the colours can be
    // compared directly.
    const Art::Pixel gold = centre(Art::IconId::MedalGold);
    const Art::Pixel silver = centre(Art::IconId::MedalSilver);
    const Art::Pixel bronze = centre(Art::IconId::MedalBronze);
    const Art::Pixel none = centre(Art::IconId::MedalNone);
    EXPECT_GT(gold.r, 180);
    EXPECT_GT(gold.g, 130);
    EXPECT_LT(gold.b, 110);
    // Grey means the channels lie close together, so red and blue are compared with each other and
    // not with fixed levels.
    EXPECT_LT(std::abs(silver.r - silver.b), 40);
    // Bronze is defined by the order of its channels, red well above green and green above blue,
    // which holds whether it is drawn light or dark.
    EXPECT_GT(bronze.r, bronze.g + 30);
    EXPECT_GT(bronze.g, bronze.b);
    // A medal not yet won is faded, not a fourth metal.
    EXPECT_LT(none.a, 255);
}

TEST(Icons, EveryIconIsDistinctAndNamed) {
    std::vector<Art::Image> icons;
    // Icon ids are taken to run from 0 to ICON_COUNT - 1 without gaps, which is what makes the
    // cast valid.
    for (int i = 0; i < Art::ICON_COUNT; ++i) {
        EXPECT_FALSE(Art::IconName(static_cast<Art::IconId>(i)).empty());
        icons.push_back(Art::Icon(static_cast<Art::IconId>(i), 48));
    }
    for (size_t i = 0; i < icons.size(); ++i) {
        for (size_t j = i + 1; j < icons.size(); ++j) {
            EXPECT_GT(DifferentShare(icons[i], icons[j]), 0.05) << i << " and " << j;
        }
    }
}

TEST(Frames, SliceInsetsFitAndCoverTheRoundedCorners) {
    for (int s = 0; s < Art::FRAME_STYLE_COUNT; ++s) {
        const auto style = static_cast<Art::FrameStyle>(s);
        // A button shape, a small square and a strip only 12 pixels wide. In the strip the left
        // and right insets must shrink to share those 12 pixels.
        for (auto [w, h] : {std::pair{240, 72}, {40, 40}, {12, 200}}) {
            SCOPED_TRACE(Art::FrameStyleName(style) + " " + std::to_string(w) + "x" +
                         std::to_string(h));
            const Art::SlicedImage f = Art::Frame(style, Art::FrameState::Normal, w, h);
            EXPECT_GT(f.left, 0);
            EXPECT_GT(f.top, 0);
            // Insets that added up to more than the side would make opposite corner slices overlap
            // and leave the middle slice a negative size.
            EXPECT_LE(f.left + f.right, w);
            EXPECT_LE(f.top + f.bottom, h);
            // The rounded corner is (nearly) transparent and lies inside the fixed corner slice.
            EXPECT_LT(f.image.At(0, 0).a, 100);
            // The middle slice is a flat stretchable body: fully opaque.
            EXPECT_EQ(f.image.At(w / 2, (f.top + h - f.bottom) / 2).a, 255);
        }
    }
}

TEST(Frames, PressedButtonsLookPressed) {
    for (auto style : {Art::FrameStyle::ButtonGreen, Art::FrameStyle::ButtonBlue,
                       Art::FrameStyle::ButtonOrange, Art::FrameStyle::ButtonGrey}) {
        const Art::Image up = Art::Frame(style, Art::FrameState::Normal, 200, 64).image;
        const Art::Image down = Art::Frame(style, Art::FrameState::Pressed, 200, 64).image;
        EXPECT_GT(DifferentShare(up, down), 0.2) << Art::FrameStyleName(style);
        // Pressed is the darker of the two at the middle of the face.
        const Art::Pixel a = up.At(100, 40);
        const Art::Pixel b = down.At(100, 40);
        // The plain sum of the three channels serves as brightness, so a pressed button may change
        // its hue as long as it gets darker overall.
        EXPECT_LT(b.r + b.g + b.b, a.r + a.g + a.b) << Art::FrameStyleName(style);
    }
}

TEST(Frames, AGivenRadiusSetsTheCornerSlice) {
    const Art::SlicedImage small =
        Art::Frame(Art::FrameStyle::Panel, Art::FrameState::Normal, 300, 200, 8);
    const Art::SlicedImage large =
        Art::Frame(Art::FrameStyle::Panel, Art::FrameState::Normal, 300, 200, 40);
    EXPECT_LT(small.left, large.left);
    // The slice must be at least as wide as the radius. Otherwise part of the curve would lie in
    // the stretched middle and be distorted when the frame is resized.
    EXPECT_GE(small.left, 8);
    EXPECT_GE(large.left, 40);
}

}  // namespace
