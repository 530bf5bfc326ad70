// A whole deal played by a person's gestures on the running table: drags for the moves, taps on
// the stock for draws and recycles, with the stand-in controller answering by the engine's rules.
#include "ViewFixture.h"
#include "app/stage/StandInStageController.h"

namespace ViewTest {
namespace {

using SolitaireEngine::ContractCommand;
using State = ContractCommand::State;

class StandInPlayTest : public TableTest {
protected:
    App::StandInStageController* controller = nullptr;
    void SetUp() override {
        TableTest::SetUp();
        controller =
            &runner.engine()
                 .CreateObject("Stand-in")
                 .AddComponent<App::StandInStageController>(*view, *deck, SOLITAIRE_ASSETS_DIR);
        runner.RunFor(3.0);
    }
    void Press(glm::vec2 at) {
        runner.Tap(at.x, at.y);
        runner.RunFrames(3);
    }
    // Takes the card by its uncovered upper edge and lets go over the target's place.
    void DragOnto(CardItem* card, CardItem* target) {
        const glm::vec2 from = ScreenOf(card) + glm::vec2(0, -75);
        const glm::vec2 to = ScreenOf(target);
        runner.Drag(from.x, from.y, to.x, to.y, 6);
        runner.RunFrames(10);
        Settle();
    }
};

TEST_F(StandInPlayTest, TheStoredSolutionPlayedByHandWinsTheDeal) {
    SolitaireEngine::Solitaire* game = controller->engineFacade();
    ASSERT_TRUE(game);
    // The controller deals a random pair; play that deal's own solution.
    const std::vector<ContractCommand> solution = game->GetSolution();
    // Two seconds after a win the controller deals anew, replacing the engine facade.
    auto won = [&] { return controller->engineFacade() != game || game->IsComplete(); };
    ASSERT_FALSE(solution.empty());
    std::size_t i = 0;
    // Once every card is face up and nothing is left to draw the table finishes by itself (in
    // some deals that happens only with the last step).
    for (; i < solution.size() && !view->activeAutoMove && !won(); ++i) {
        const ContractCommand& step = solution[i];
        switch (step.action) {
            case State::Move:
                DragOnto(Card(step.idFrom), view->getCardById(step.idTo));
                // (Unless this move set the auto-complete going, which plays on at once.)
                if (!view->activeAutoMove && !won()) {
                    ASSERT_EQ(Card(step.idFrom)->parentCard->Id, step.idTo) << "step " << i;
                }
                break;
            case State::ShiftDeckOnece: {
                const int top = view->TopOf(-100);
                Press(ScreenOf(Top(deck->deckHiddenContainer)));
                ASSERT_EQ(view->TopOf(SolitaireStageViewHelperClass::WASTE_ROOT), top)
                    << "step " << i;
                break;
            }
            case State::ReverseDeck:
                Press(ScreenOf(deck->deckHiddenContainer));
                ASSERT_EQ(view->TopOf(SolitaireStageViewHelperClass::WASTE_ROOT),
                          SolitaireStageViewHelperClass::WASTE_ROOT)
                    << "step " << i;
                break;
            default:  // the controller turns what a move uncovers by itself
                break;
        }
        Settle();
    }
    ASSERT_TRUE(runner.RunUntil(won, 20.0));
    if (controller->engineFacade() == game) {
        Settle();
        for (CardItem* foundation : view->foundationStacks)
            EXPECT_EQ(Count(foundation), 13);
    }
}

TEST_F(StandInPlayTest, ATapPlaysACardToItsPlaceOrShakesIt) {
    SolitaireEngine::Solitaire* game = controller->engineFacade();
    for (int c = 0; c < 7; ++c) {
        CardItem* card = Top(Column(c));
        const int id = card->Id;
        const bool fits = game->HasBetterPlace(id);
        Press(ScreenOf(card));
        Settle();
        if (fits)
            EXPECT_NE(card->rootCard, Column(c)) << "card " << id << " went to its place";
        else
            EXPECT_EQ(card->rootCard, Column(c)) << "card " << id << " stays";
        if (fits) break;
    }
}

}  // namespace
}  // namespace ViewTest
