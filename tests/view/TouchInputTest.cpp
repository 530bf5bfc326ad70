// Presses, taps and drags on the table and what reaches the stage controller.
#include "ViewFixture.h"
#include "view/CardShakerAnim.h"
#include "view/CardTouchHandler.h"

namespace ViewTest {
namespace {

// Each test starts on a fully dealt table and drives it mostly through simulated pointer input in
// screen pixels, where y grows downward.
class TouchTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Deal();
        // Cleared after the deal, so nothing reported while dealing is counted. The view and the
        // deck hold the address of this member, so it is assigned in place.
        actions = FakeActions{};
    }
    void TapOn(CardItem* card, glm::vec2 nudge = {0, 0}) {
        const glm::vec2 at = ScreenOf(card) + nudge;
        runner.Tap(at.x, at.y);
        runner.RunFrames(2);
    }
    void DragTo(CardItem* card, glm::vec2 to) {
        // The card is gripped 40 pixels below its pivot. A target given with the same 40 pixel
        // offset makes the finger travel exactly the distance between the two pivots.
        const glm::vec2 from = ScreenOf(card) + glm::vec2(0, 40);
        runner.Drag(from.x, from.y, to.x, to.y, 8);
        runner.RunFrames(12);
    }
};

TEST_F(TouchTest, ATapOnAFaceUpCardReportsThePressAndTheTap) {
    CardItem* card = Top(Column(3));
    TapOn(card, {0, 40});
    EXPECT_EQ(actions.anywhere, 1);
    ASSERT_EQ(actions.clicks.size(), 1u);
    // Column 3 holds four cards, so the parent here is the card underneath and not the pile.
    EXPECT_EQ(actions.clicks[0], std::make_pair(card->Id, card->parentCard->Id));
    EXPECT_TRUE(actions.drops.empty());
    EXPECT_FALSE(view->IsNewGame()) << "the first tap ends the new-game state";
}

TEST_F(TouchTest, ATapOnAFaceDownCardReportsOnlyThePress) {
    // Rows 0 to 2 of column 3 are dealt face down and row 3 face up, so index 0 is a face-down
    // card with three others over it.
    CardItem* card = Column(3)->getChildCardsList()[0];
    TapOn(card, {0, -80});
    EXPECT_EQ(actions.anywhere, 1);
    EXPECT_TRUE(actions.clicks.empty());
}

TEST_F(TouchTest, APressThatBecomesADragNeverTaps) {
    // Column 0 has a single card that hangs directly on the pile, which is why the drop names the
    // pile's id as the parent.
    CardItem* card = Top(Column(0));
    DragTo(card, ScreenOf(Top(Column(1))) + glm::vec2(0, 40));
    EXPECT_TRUE(actions.clicks.empty());
    ASSERT_EQ(actions.drops.size(), 1u);
    EXPECT_EQ(actions.drops[0].id, card->Id);
    EXPECT_EQ(actions.drops[0].parent, Column(0)->Id);
    ASSERT_FALSE(actions.drops[0].candidates.empty());
    EXPECT_EQ(actions.drops[0].candidates[0], Top(Column(1))->Id) << "nearest first";
    EXPECT_TRUE(card->allowClick()) << "the card takes touches again";
}

TEST_F(TouchTest, ReleasedFarFromEveryOtherPileTheDropHasNoCandidates) {
    CardItem* card = Top(Column(0));
    const glm::vec2 below = ScreenOf(Column(0)) + glm::vec2(0, 900);
    DragTo(card, below);
    ASSERT_EQ(actions.drops.size(), 1u);
    EXPECT_TRUE(actions.drops[0].candidates.empty()) << "its own pile is never a candidate";
}

TEST_F(TouchTest, EmptyPilesAreCandidatesByTheirPileIdNearestFirst) {
    CardItem* card = Top(Column(2));
    const glm::vec2 nearFirst = ScreenOf(view->GetFoundationStacks()[0]) + glm::vec2(30, 0);
    DragTo(card, nearFirst);
    ASSERT_EQ(actions.drops.size(), 1u);
    const auto& candidates = actions.drops[0].candidates;
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], view->GetFoundationStacks()[0]->Id);
    EXPECT_EQ(candidates[1], view->GetFoundationStacks()[1]->Id);
    // The id is also pinned as a number, because the comparison with the pile's own id would still
    // agree if that id changed.
    EXPECT_EQ(candidates[0], -101);
}

TEST_F(TouchTest, DropCandidatesLieStrictlyWithinTheRadius) {
    CardItem* card = Top(Column(2));
    const float radius = view->DropTargets().Radius();
    EXPECT_FLOAT_EQ(radius, 1.5f * glm::distance(World(Column(0)), World(Column(1))));
    for (const float d : {radius - 1, radius + 1}) {
        // Shifting only in x makes the distance exactly d. With a radius of 210, the card at 209
        // must be found and the one at 211 must not.
        card->rect()->SetPosition(World(Top(Column(5))) + glm::vec2(d, 0));
        const auto near = view->getNearestCards(card);
        const bool has = std::find(near.begin(), near.end(), Top(Column(5))->Id) != near.end();
        EXPECT_EQ(has, d < radius) << d;
    }
}

// Regression: on a wide landscape table the cards grow against the columns' spacing, and a card
// held by its top strip hung farther below the finger than 1.5 column steps: a legal drop with
// the finger on the target card was refused.
TEST_F(TouchTest, ACardHeldByItsStripReachesTheCardUnderTheFingerHoweverTightTheColumns) {
    CardItem* card = Top(Column(2));
    const auto corners = card->rect()->WorldCorners();
    const float height = std::abs(corners[1].y - corners[0].y);
    view->DropTargets().SetRadius(height / 4);  // columns much tighter than the cards are tall
    // World y grows upward, so this hangs the card below the target. For a height of 200 the
    // offset is 180 against a radius of 50, yet a tenth of the card still overlaps the target, and
    // that must be enough.
    card->rect()->SetPosition(World(Top(Column(5))) + glm::vec2(0, -0.9f * height));
    const auto near = view->getNearestCards(card);
    EXPECT_NE(std::find(near.begin(), near.end(), Top(Column(5))->Id), near.end());
}

TEST_F(TouchTest, PressingTheStockDrawsAndPressingItEmptyRecycles) {
    TapOn(Top(deck->deckHiddenContainer));
    EXPECT_EQ(actions.deckClicks, 1);
    EXPECT_EQ(actions.anywhere, 1);
    EXPECT_EQ(actions.deckTurns, 0);
    // The fake controller only counts the press above, so the stock is still full: 52 cards less
    // the 28 in the columns leaves 24 to shift.
    for (int i = 0; i < 24; ++i)
        stage->ShiftDeck(true);
    Settle();
    TapOn(deck->deckHiddenContainer);
    EXPECT_EQ(actions.deckTurns, 1);
    EXPECT_EQ(actions.deckClicks, 1) << "a press draws or recycles, never both";
}

TEST_F(TouchTest, PressingACoveredWasteCardShakesItAndReportsNothing) {
    for (int i = 0; i < 3; ++i)
        stage->ShiftDeck(true);
    Settle();
    CardItem* covered = deck->deckOpenedContainer->getChildCardsList()[0];
    // The handler is called directly, so the press reaches the covered card whatever lies over it
    // on the screen.
    auto* handler = covered->gameObject().GetComponent<CardTouchHandler>();
    ASSERT_TRUE(handler);
    Platform::UI::PointerEventData event;
    handler->OnPointerDown(event);
    handler->OnPointerUp(event);
    EXPECT_EQ(actions.anywhere, 0);
    EXPECT_TRUE(actions.clicks.empty());
    EXPECT_TRUE(covered->gameObject().GetComponent<CardShakerAnim>()->shake);
    runner.RunFor(0.3);
    EXPECT_EQ(covered->rect()->anchoredPosition(), glm::vec2(0, 0)) << "back at its place";
}

TEST_F(TouchTest, ADragEndWithoutADragDoesNothing) {
    view->endDragCard(Top(Column(4)));
    EXPECT_TRUE(actions.drops.empty());
    // Index 0 of column 4 is face down, so the start of the drag has to be refused and leave
    // nothing held.
    view->startDragCard(Column(4)->getChildCardsList()[0]);
    EXPECT_EQ(view->Dragged(), nullptr) << "face-down cards are not dragged";
}

}  // namespace
}  // namespace ViewTest
