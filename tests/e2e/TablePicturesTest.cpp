// What the table's pictures hold in memory in the booted game: a face is painted when a card
// of the deal first shows it, and the felt, the largest picture, is kept in 16-bit colour.
#include <set>
#include <string>

#include "BootedTable.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SpriteRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"

namespace E2ETest {
namespace {

class TablePicturesTest : public BootedTable {
protected:
    static Platform::SpriteRegistry& Sprites() { return Platform::Screen::Instance()->sprites(); }
    // Draws the frame's list, as the window does, so every shown picture is looked up (the
    // fixture runs frames without drawing them).
    static void BuildFrame() {
        Platform::UI::DrawList list;
        Platform::UI::Canvas::BuildAll(list);
    }
    // The faces the table's cards show, and every face each shown one must have been painted.
    static std::set<std::string> ShownFaces() {
        std::set<std::string> shown;
        for (auto& [id, card] : View().Registry().All())
            if (!card->isRoot && card->showsFace())
                shown.insert(CardItem::FaceSpriteName(card->Suit, card->Rank));
        return shown;
    }
    static void ExpectOnlyShownFacesPainted(const std::set<std::string>& shown) {
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                const std::string name = CardItem::FaceSpriteName(suit, rank);
                SCOPED_TRACE(name);
                ASSERT_TRUE(Sprites().Has(name));
                if (shown.count(name)) {
                    EXPECT_FALSE(Sprites().WaitsForPaint(name)) << "a shown face was not painted";
                    EXPECT_TRUE(Sprites().Find(name));
                } else {
                    EXPECT_TRUE(Sprites().WaitsForPaint(name)) << "a face no card shows is held";
                }
            }
    }
    // Draws the stock's top card onto the waste of a fresh deal: eight faces show then.
    void DrawFromTheStock() {
        Tap(-100);
        Settle();
        BuildFrame();
        const std::set<std::string> drawn = ShownFaces();
        ASSERT_EQ(drawn.size(), 8u);
        ExpectOnlyShownFacesPainted(drawn);
    }
};

// All 52 faces were painted at start, twice (the first layout changes the cards' size), and
// held by a table that shows seven of them.
TEST_F(TablePicturesTest, FacesNoCardShowedWerePaintedAndHeld) {
    Boot(0, 1);
    Settle();
    BuildFrame();
    const std::set<std::string> dealt = ShownFaces();
    EXPECT_EQ(dealt.size(), 7u) << "a fresh deal shows the top card of each column";
    ExpectOnlyShownFacesPainted(dealt);

    // A card drawn from the stock is painted when it turns up, and only it.
    DrawFromTheStock();
}

// A won deal has shown all 52 faces; the next deal at rest must hold only what it shows, not
// the last deal's pictures for the rest of the session.
TEST_F(TablePicturesTest, TheLastDealsFacesWereHeldAfterTheNextDeal) {
    Boot(0, 1);
    Settle();
    PlayTheSolution();
    if (HasFatalFailure()) return;
    // The fixture's frames draw nothing: the frame of the won table paints what it shows.
    BuildFrame();
    ASSERT_EQ(ShownFaces().size(), 52u);
    ExpectOnlyShownFacesPainted(ShownFaces());
    runner->RunFor(0.7);
    ASSERT_EQ(wins, 1);
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    ExpectTheNextDeal(1, 5);
    if (HasFatalFailure()) return;
    BuildFrame();
    const std::set<std::string> dealt = ShownFaces();
    EXPECT_EQ(dealt.size(), 7u);
    ExpectOnlyShownFacesPainted(dealt);
    // The let-go faces still come back when the cards show them.
    DrawFromTheStock();
}

TEST_F(TablePicturesTest, TheFeltIsKeptInSixteenBitColour) {
    Boot(0, 1);
    Settle();
    const auto felt = Sprites().Find("table/felt");
    ASSERT_TRUE(felt);
    EXPECT_EQ(renderer->FormatOf(felt->texture), Platform::TextureFormat::Rgb565);
    EXPECT_EQ(renderer->TextureSize(felt->texture), glm::ivec2(kWidth, kHeight));
}

}  // namespace
}  // namespace E2ETest
