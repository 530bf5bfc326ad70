// The auto-complete loop: what it plays, and that it always ends.
#include "ViewFixture.h"

namespace ViewTest {
namespace {

// Every test starts from a fresh deal. The recorded actions are cleared after dealing, so the
// counts hold only what the loop itself causes.
class AutoCompleteTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Deal();
        actions = FakeActions{};
    }
};

// A controller that plays every tapped card onto the first foundation, whatever it is: the
// loop ends when the columns are empty, and it never goes through the tap entry.
TEST_F(AutoCompleteTest, PlaysTheExposedColumnCardsThroughItsOwnEntryUntilTheColumnsAreEmpty) {
    // The loop has to play with this setting off.
    Shell::GameSettings::Instance().isAutoTapMoveSet = false;
    for (int c = 0; c < 7; ++c)
        for (CardItem* card : Column(c)->getChildCardsList())
            card->openCard(true);
    actions.onAutoMove = [this](std::int32_t id, std::int32_t) {
        view->MoveCard(Card(id), Top(view->GetFoundationStacks()[0]), false, nullptr);
    };
    view->AutoMoveCard();
    // The limit is simulated time. The counts below mean something only once the loop has ended.
    ASSERT_TRUE(runner.RunUntil([this] { return !view->AutoMoveActive(); }, 10.0));
    // The columns hold 1 + 2 + ... + 7 = 28 cards, one recorded move for each.
    EXPECT_EQ(actions.autoMoves.size(), 28u);
    EXPECT_TRUE(actions.clicks.empty());
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Count(Column(c)), 0);
}

TEST_F(AutoCompleteTest, ANewDealStopsTheLoopBeforeItTapsAgain) {
    view->AutoMoveCard();
    runner.RunFor(0.3);
    // Without a first move the equal counts below would prove nothing.
    ASSERT_FALSE(actions.autoMoves.empty());
    view->RemoveCards();
    // Taken before the new deal, so a move made while dealing would count too.
    const std::size_t before = actions.autoMoves.size();
    Deal(1);
    runner.RunFor(1.0);
    EXPECT_EQ(actions.autoMoves.size(), before) << "no tap reaches the new deal's cards";
    EXPECT_FALSE(view->AutoMoveActive());
}

TEST_F(AutoCompleteTest, ARestartStopsTheLoop) {
    view->AutoMoveCard();
    runner.RunFor(0.2);
    stage->Restart(game->GetStartingCardsId(), nullptr);
    const std::size_t before = actions.autoMoves.size();
    runner.RunFor(1.0);
    EXPECT_EQ(actions.autoMoves.size(), before);
    EXPECT_FALSE(view->AutoMoveActive());
}

TEST_F(AutoCompleteTest, StoppingMidPassEndsTheTapsAtOnce) {
    // Stops the loop from inside its own callback, so it must notice before it taps another card.
    actions.onAutoMove = [this](std::int32_t, std::int32_t) { view->StopAutoMove(); };
    view->AutoMoveCard();
    runner.RunFor(1.0);
    EXPECT_EQ(actions.autoMoves.size(), 1u);
}

TEST_F(AutoCompleteTest, LeavingTheTableEndsTheLoop) {
    view->AutoMoveCard();
    runner.RunFor(0.2);
    // Only the object is switched off; StopAutoMove is not called.
    view->gameObject().SetActive(false);
    const std::size_t before = actions.autoMoves.size();
    runner.RunFor(1.0);
    EXPECT_EQ(actions.autoMoves.size(), before);
    EXPECT_FALSE(view->AutoMoveActive());
}

TEST_F(AutoCompleteTest, AControllerThatNeverPlaysDoesNotKeepTheLoopAliveForEver) {
    view->AutoMoveCard();
    // No handler moves the cards, so the columns stay full and the loop must give up by itself.
    ASSERT_TRUE(runner.RunUntil([this] { return !view->AutoMoveActive(); }, 10.0));
    const std::size_t taps = actions.autoMoves.size();
    runner.RunFor(1.0);
    EXPECT_EQ(actions.autoMoves.size(), taps);
}

}  // namespace
}  // namespace ViewTest
