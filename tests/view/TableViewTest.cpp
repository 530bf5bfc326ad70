// The table as the view shows it: the deal, the moves, turns and draws of the stage
// controller's view interface, and the rules' reading of it.
#include <glm/geometric.hpp>

#include "ViewFixture.h"
#include "economy/PlayerData.h"
#include "engine/SolutionVerifier.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Text.h"
#include "view/BlinkEffect.h"
#include "view/CardShakerAnim.h"
#include "view/SaluteAnimator.h"

namespace ViewTest {
namespace {

using SolitaireEngine::ContractCommand;
using SolitaireEngine::DataTableReader;
using State = ContractCommand::State;

// TopOf answers a pile's own root id when the pile is empty, so comparing TopOf(kStock) with
// kStock, or TopOf(kWaste) with kWaste, is how the tests below ask for an empty pile.
constexpr int kStock = -100;
constexpr int kWaste = SolitaireStageViewHelperClass::WASTE_ROOT;

// Column c, counted from 0, gets c + 1 cards, so the columns take 1 + 2 + ... + 7 = 28 of the 52
// and 24 remain for the stock.
TEST_F(TableTest,
       DealGivesEachColumnItsFaceDownCardsAndOneFaceUpCardAndLeavesTwentyFourOnTheStock) {
    Deal();
    for (int c = 0; c < 7; ++c) {
        const std::vector<CardItem*> cards = Column(c)->getChildCardsList();
        ASSERT_EQ(static_cast<int>(cards.size()), c + 1) << "column " << c;
        for (int r = 0; r < c; ++r)
            EXPECT_FALSE(cards[r]->isOppened) << c << "," << r;
        EXPECT_TRUE(cards.back()->isOppened);
        // isOppened is the state the rules read and showsFace the picture on the table; they can
        // differ while a card is turning, so both are checked.
        EXPECT_TRUE(cards.back()->showsFace()) << "the face-up card turned over on landing";
    }
    EXPECT_EQ(Count(deck->deckHiddenContainer), 24);
    EXPECT_EQ(Count(deck->deckOpenedContainer), 0);
    // The first starting card is dealt first: it lies alone in column 1.
    EXPECT_EQ(Top(Column(0))->Id, game->GetStartingCards().front().id);
}

// Every step of the deal's stored solution is played on the engine's own table and on the
// view; after each step the rules must read the same table from both.
TEST_F(TableTest, TheViewReadsLikeTheEngineThroughAWholeSolution) {
    Deal();
    // The reader is built once, before the first command, and asked again after every step, so the
    // comparison relies on it following the game's data as it changes.
    const DataTableReader engineTable(game->GetData());
    // Compares the links, face, rank and suit of every card, then the top of every pile. A failed
    // ASSERT inside the lambda leaves the lambda and not the test, so later steps are still played
    // and the text in `when` tells which step went wrong first.
    auto same = [&](const std::string& when) {
        for (int id = 1; id <= 52; ++id) {
            const auto a = engineTable.FindCardItem(id);
            const auto b = view->FindCardItem(id);
            ASSERT_TRUE(a && b) << when << " id " << id;
            EXPECT_EQ(a->parentId, b->parentId) << when << " id " << id;
            EXPECT_EQ(a->rootId, b->rootId) << when << " id " << id;
            EXPECT_EQ(a->isOppened, b->isOppened) << when << " id " << id;
            EXPECT_EQ(a->hasChildCard, b->hasChildCard) << when << " id " << id;
            EXPECT_EQ(a->Rank, b->Rank);
            EXPECT_EQ(a->Suit, b->Suit);
        }
        // Empty piles are compared too: both readers must then answer the root's own id.
        for (int root :
             {-100, -101, -102, -103, -104, -105, -106, -107, -108, -109, -110, -111, kWaste})
            EXPECT_EQ(engineTable.TopOf(root), view->TopOf(root)) << when << " root " << root;
    };
    same("after the deal");
    const auto& solution = game->GetSolution();
    ASSERT_FALSE(solution.empty());
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const ContractCommand& command = solution[i];
        // The engine's table and the view hold separate state, so each command has to reach both
        // before they are compared; otherwise they would be one step apart.
        SolitaireEngine::PlayCommand(*game, command);
        switch (command.action) {
            case State::Move:
                // Even steps fly the card and odd steps place it at once. The comparison follows
                // with no frame in between, so the view must change its links at the call and not
                // when the card lands.
                stage->MoveCard(command.idFrom, command.idTo, i % 2 == 0, false);
                break;
            case State::TurnCard:
                stage->TurnCard(command.idFrom, true);
                break;
            case State::ShiftDeckOnece:
                stage->ShiftDeck(true);
                break;
            case State::ReverseDeck:
                stage->TurnDeck(true);
                break;
            default:
                break;
        }
        same("step " + std::to_string(i));
        // Two frames after steps 0, 5, 10 and so on are enough to start the flights but leave
        // little time to finish them, so later commands meet cards that may still be moving.
        if (i % 5 == 0) runner.RunFrames(2);
    }
    EXPECT_TRUE(game->IsComplete());
    Settle();
    for (CardItem* foundation : view->GetFoundationStacks())
        EXPECT_EQ(Count(foundation), 13);
}

// Asking the reader about an unknown id gives an empty result, while getCardById and MoveCard
// throw for it. TopOf answers -1 for 5 because that is a card and not a root, and -101 for the
// still empty pile of that id.
TEST_F(TableTest, TheReaderKnowsNoStrangerAndOnlyRootsHaveATop) {
    Deal();
    EXPECT_FALSE(view->FindCardItem(53));
    EXPECT_EQ(view->TopOf(5), -1);
    EXPECT_EQ(view->TopOf(-101), -101);
    // Pile roots are found through the same lookup as cards and are told apart by their flags.
    const auto stock = view->FindCardItem(kStock);
    ASSERT_TRUE(stock);
    EXPECT_TRUE(stock->isRoot && stock->isDeck);
    EXPECT_THROW(view->getCardById(99), std::out_of_range);
    EXPECT_THROW(stage->MoveCard(99, -105, false, false), std::out_of_range);
}

// toEmptyRoot chooses whether the stack lands on a bare column or on that column's card; animation
// is handed on to MoveCard. The end state must be the same with and without a flight.
struct MoveCase {
    const char* name;
    bool toEmptyRoot;
    bool animation;
};
class MoveCardTest : public TableTest, public ::testing::WithParamInterface<MoveCase> {};

// A stack put on an empty column or on a card: every card of it now belongs to that pile and
// lies at the pile's step.
TEST_P(MoveCardTest, AStackTakesItsNewPileAndLandsAtThePileStep) {
    Deal();
    // Column 7's top card and the card under it (face down; turn it so both move as a stack).
    CardItem* bottom = Column(6)->getChildCardsList()[5];
    // Column 7 holds indices 0 to 6, so index 5 lies directly under the face-up top card. Both are
    // face up once this turn is done.
    stage->TurnCard(bottom->Id, true);
    Settle();
    CardItem* target = Column(0);
    if (GetParam().toEmptyRoot) {
        // The view does not ask the rules whether a move is allowed, so the column can be cleared
        // whatever the rank of its card.
        stage->MoveCard(Top(Column(0))->Id, -101, false, false);
    } else {
        target = Top(Column(0));
    }
    // Noted before the move, because afterwards the top of column 7 is a different card.
    const int topId = Top(Column(6))->Id;
    stage->MoveCard(bottom->Id, target->Id, GetParam().animation, false);
    Settle();
    // The move is checked from both ends of the link. The root is checked for the card on top as
    // well, since that card was never named in the call and must follow its parent to the new
    // pile.
    EXPECT_EQ(bottom->parentCard, target);
    EXPECT_EQ(target->childCard(), bottom);
    EXPECT_EQ(bottom->rootCard, Column(0));
    EXPECT_EQ(Card(topId)->rootCard, Column(0));
    EXPECT_EQ(Top(Column(0))->Id, topId);
    EXPECT_EQ(view->FindCardItem(bottom->Id)->parentId, target->Id);
    // The position is relative to the parent: a card on a bare root lies exactly on it, and a card
    // on the face-up card lies 90 below.
    const glm::vec2 expected = GetParam().toEmptyRoot ? glm::vec2(0, 0) : glm::vec2(0, -90);
    EXPECT_EQ(bottom->rect()->anchoredPosition(), expected);
    // The scene hierarchy must follow the card links, because a card's position is measured from
    // its parent object.
    EXPECT_EQ(bottom->gameObject().parent()->GetComponent<CardItem>(), target);
}

INSTANTIATE_TEST_SUITE_P(Destinations, MoveCardTest,
                         ::testing::Values(MoveCase{"OntoEmptyColumnAtOnce", true, false},
                                           MoveCase{"OntoEmptyColumnFlown", true, true},
                                           MoveCase{"OntoCardAtOnce", false, false},
                                           MoveCase{"OntoCardFlown", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, TurningUpAFaceUpCardOrTurningDownTakesEffectAtOnce) {
    Deal();
    CardItem* up = Top(Column(3));
    // Turning up a card that is already up must not start a turn, so `turn` stays empty. Turning
    // it down changes state and picture within the call, which is why no frame is run before the
    // checks.
    stage->TurnCard(up->Id, true);
    EXPECT_TRUE(up->isOppened);
    EXPECT_TRUE(up->showsFace());
    EXPECT_FALSE(up->turn) << "no animation for a card already face up";
    stage->TurnCard(up->Id, false);
    EXPECT_FALSE(up->isOppened);
    EXPECT_FALSE(up->showsFace());
}

TEST_F(TableTest, ATurnOverShowsTheNewSideHalfWayAndEndsInAQuarterSecond) {
    Deal();
    CardItem* down = Column(2)->getChildCardsList()[1];
    stage->TurnCard(down->Id, true);
    EXPECT_TRUE(down->isOppened) << "the rules see the new face at once";
    EXPECT_FALSE(down->showsFace());
    // With a turn of 0.25 seconds the picture changes at 0.125. At 0.1 the back still shows, at
    // 0.2 the face shows while the turn is running, and at 0.35 the turn has ended and `turn` is
    // empty.
    runner.RunFor(0.1);
    EXPECT_FALSE(down->showsFace());
    runner.RunFor(0.1);
    EXPECT_TRUE(down->showsFace());
    EXPECT_TRUE(down->turn);
    runner.RunFor(0.15);
    EXPECT_FALSE(down->turn);
}

TEST_F(TableTest, UndoingADrawRightAfterItPutsTheSameCardBackFaceDown) {
    Deal();
    const int top = Top(deck->deckHiddenContainer)->Id;
    // ShiftDeck returns the id of the card it moved, in both directions. No frame runs between the
    // draw and its undo, so the undo has to take back a card whose flight has barely begun.
    EXPECT_EQ(stage->ShiftDeck(true), top);
    EXPECT_TRUE(Card(top)->isOppened);
    EXPECT_EQ(view->TopOf(kWaste), top);
    EXPECT_EQ(stage->ShiftDeck(false), top);
    EXPECT_FALSE(Card(top)->isOppened);
    EXPECT_EQ(view->TopOf(kStock), top);
    EXPECT_EQ(view->TopOf(kWaste), kWaste);
    Settle();
    // The interrupted draw must leave no offset behind: the card ends exactly on its parent in the
    // stock.
    EXPECT_EQ(Card(top)->rect()->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(TableTest, ARecycleTurnsTheWasteOverOntoTheStockAndItsUndoBringsItBack) {
    Deal();
    std::vector<int> drawn;
    // Drawing all 24 cards without running a frame empties the stock by state alone, with flights
    // still open when the recycle comes.
    for (int i = 0; i < 24; ++i)
        drawn.push_back(stage->ShiftDeck(true));
    EXPECT_EQ(view->TopOf(kStock), kStock);
    stage->TurnDeck(true);
    EXPECT_EQ(view->TopOf(kWaste), kWaste);
    // The first card drawn lies at the bottom of the waste, so turning the pile over brings it to
    // the top of the stock. The undo reverses this, and the last card drawn is on top of the waste
    // again.
    EXPECT_EQ(view->TopOf(kStock), drawn.front()) << "the first card drawn is drawn first again";
    for (CardItem* card : deck->deckHiddenContainer->getChildCardsList())
        EXPECT_FALSE(card->isOppened);
    stage->TurnDeck(false);
    EXPECT_EQ(view->TopOf(kStock), kStock);
    EXPECT_EQ(view->TopOf(kWaste), drawn.back());
    Settle();
    EXPECT_EQ(Count(deck->deckOpenedContainer), 24);
}

class WasteFanTest : public TableTest, public ::testing::WithParamInterface<int> {};

// Only the top three waste cards fan out, FAN_STEP apart; the rest stack exactly.
TEST_P(WasteFanTest, OnlyTheTopThreeAreFanned) {
    Deal();
    const int n = GetParam();
    for (int i = 0; i < n; ++i)
        stage->ShiftDeck(true);
    Settle();
    const std::vector<CardItem*> waste = deck->deckOpenedContainer->getChildCardsList();
    ASSERT_EQ(static_cast<int>(waste.size()), n);
    const float base = World(deck->deckOpenedContainer).x;
    // With fewer than three cards in the waste, all of them belong to the fan.
    const int fanned = std::min(n, 3);
    for (int i = 0; i < n; ++i) {
        // Counts fan steps from the left. For n = 7, n - fanned is 4, so cards 0 to 4 get place 0,
        // card 5 gets 1 and card 6 gets 2; for n = 2 the places are 0 and 1.
        const int place = std::max(0, i - (n - fanned));
        // fanStep is in the waste's own units, so it is multiplied by the waste's scale before it
        // is compared with a distance in world units.
        EXPECT_NEAR(World(waste[i]).x - base,
                    place * deck->fanStep.x * deck->deckOpenedContainer->rect()->localScale.x, 0.01)
            << "card " << i;
        EXPECT_EQ(waste[i]->allowClick(), i == n - 1) << "only the exposed card takes touches";
    }
}

// Sizes 1 to 3 fill the fan, 4 is the first to push a card back under it, and 7 leaves several
// cards stacked.
INSTANTIATE_TEST_SUITE_P(WasteSizes, WasteFanTest, ::testing::Values(1, 2, 3, 4, 7));

class FlightTest : public TableTest,
                   public ::testing::WithParamInterface<SmoothMovementManager::Speed> {};

// Every speed class brings a card across the table in a fraction of a second, exactly onto its
// place, and runs the landing action once.
TEST_P(FlightTest, ACardCrossingTheTableLandsInAFractionOfASecond) {
    Deal();
    // The speed has to be set before the move that is to fly with it.
    view->parts().movementManager->SetSpeed(GetParam());
    CardItem* card = Top(deck->deckHiddenContainer);
    CardItem* to = Top(Column(6));
    // A counter and not a flag, because a flag could not show a landing action that ran twice; the
    // three extra frames after the landing give a second call the chance to appear.
    int landed = 0;
    // Where it lands; the column's spacing pass may close it up a moment later.
    glm::vec2 place{0, 0};
    view->MoveCard(card, to, true, [&] {
        ++landed;
        place = card->rect()->anchoredPosition();
    });
    const double start = runner.engine().time().time();
    // The wait allows more than the limit checked next, so a flight that is merely slow fails with
    // its measured time.
    ASSERT_TRUE(runner.RunUntil([&] { return landed > 0; }, 2.0));
    EXPECT_LT(runner.engine().time().time() - start, 0.5);
    runner.RunFrames(3);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(place, glm::vec2(0, -90));
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlightTest,
                         ::testing::Values(SmoothMovementManager::Speed::Deal,
                                           SmoothMovementManager::Speed::Deck,
                                           SmoothMovementManager::Speed::Move,
                                           SmoothMovementManager::Speed::Undo,
                                           SmoothMovementManager::Speed::Hint,
                                           SmoothMovementManager::Speed::AutoComplete,
                                           SmoothMovementManager::Speed::Solution1x));

TEST_F(TableTest, AHintFliesToTheTargetAndEndsBackOnItsPileTouchable) {
    std::vector<bool> buttons;
    // Records every switching of the action buttons. The list is emptied after the deal so that
    // the calls counted at the end are the hint's own.
    view->links.setActionButtonsInteractive = [&](bool on) { buttons.push_back(on); };
    Deal();
    buttons.clear();
    CardItem* card = Top(Column(1));
    CardItem* parent = card->parentCard;
    const glm::vec2 home = World(card);
    // The last argument makes this a hint: the card flies to the target, but its parent stays as
    // it was.
    stage->MoveCard(card->Id, Top(Column(5))->Id, true, true);
    EXPECT_FALSE(card->allowClick());
    runner.RunFor(0.1);
    EXPECT_GT(glm::distance(World(card), home), 50.0f) << "it is on its way";
    Settle();
    EXPECT_EQ(card->parentCard, parent) << "a hint never moves the card";
    EXPECT_EQ(World(card), home);
    EXPECT_TRUE(card->allowClick());
    // Off once and on once, in that order; a missing second call would leave the buttons dead
    // after a hint.
    EXPECT_EQ(buttons, (std::vector<bool>{false, true}));
}

// The first two flags set the scene and `salutes` is the expected outcome.
struct SaluteCase {
    const char* name;
    bool effects;
    bool fromFoundation;
    bool salutes;
};
class SaluteTest : public TableTest, public ::testing::WithParamInterface<SaluteCase> {};

// A card's arrival on a foundation is saluted once it lands, with the signs of its suit, when
// effects are on; a card moved between foundations is not arriving.
TEST_P(SaluteTest, AnArrivalOnAFoundationIsSalutedOnLanding) {
    Shell::GameSettings::Instance().isEffectSet = GetParam().effects;
    Deal();
    CardItem* card = Top(Column(0));
    if (GetParam().fromFoundation) {
        // Puts the card on the first foundation at once, so that the move to -102 below goes from
        // one foundation to another.
        stage->MoveCard(card->Id, -101, false, false);
        Settle();
    }
    SaluteAnimator* salute = view->parts().originCard->salute;
    ASSERT_TRUE(salute && salute->suitParticle);
    Platform::UI::ParticleBurst* burst = salute->suitParticle;
    // The setup move above is itself an arrival on a foundation and may have used the burst.
    // Clearing particles and sprite makes sure that whatever is found later came from the move
    // under test.
    burst->Clear();
    burst->sprite = std::nullopt;
    stage->MoveCard(card->Id, -102, true, false);
    EXPECT_EQ(burst->aliveCount(), 0) << "not before it lands";
    Settle();
    EXPECT_EQ(burst->aliveCount() > 0, GetParam().salutes);
    if (!GetParam().salutes) return;
    // The textures are indexed by the number of the suit, so their order in suitTextures must
    // match the order of the Suit values.
    const auto sign =
        screen.sprites().Find(salute->suitTextures[static_cast<std::size_t>(card->Suit)]);
    ASSERT_TRUE(sign && burst->sprite) << "the salute throws the signs of the card's suit";
    EXPECT_EQ(burst->sprite->texture, sign->texture);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SaluteTest,
                         ::testing::Values(SaluteCase{"FromAColumn", true, false, true},
                                           SaluteCase{"EffectsOff", false, false, false},
                                           SaluteCase{"FromAnotherFoundation", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, ABlinkOfAnUnknownIdDoesNothingAndBlinkingNullFails) {
    Deal();
    // Unlike MoveCard, BlinkCard accepts an id that no card has and ignores it.
    EXPECT_NO_THROW(stage->BlinkCard(77));
    EXPECT_THROW(view->blinkStack(nullptr, true), std::invalid_argument);
    CardItem* card = Column(6)->getChildCardsList()[5];
    CardItem* above = Column(6)->getChildCardsList()[6];
    // Marking a card also marks what lies on it: index 5 of column 7 has one card above, which
    // gives two entries.
    view->HighlightCard(card);
    EXPECT_EQ(view->BlinkCards().size(), 2u) << "the card and the one on it";
    // The list only remembers what the hint points at: no mark is drawn for it.
    auto shown = [](SimpleEffectAbstract* mark) { return mark->gameObject().activeSelf(); };
    EXPECT_FALSE(shown(card->blink) || shown(above->highlight));
    stage->UnblinkAll();
    EXPECT_TRUE(view->BlinkCards().empty());
}

// A hint's blink fades in from 0.2 at two steps a second, turns at full and at nothing, and
// keeps the picture's own colour; a label's blink starts full at one step a second.
TEST(EffectTimingTest, BlinksTurnAtTheEndsAtTheirOwnSpeed) {
    struct Case {
        float alpha, direction, speed, dt, alphaAfter, directionAfter;
    } cases[] = {
        {0.2f, 1, 2, 0.1f, 0.4f, 1},     // fading in
        {1.0f, 1, 2, 0.1f, 0.8f, -1},    // turns down at full
        {0.0f, -1, 2, 0.1f, 0.2f, 1},    // turns up at nothing
        {1.0f, 1, 1, 0.25f, 0.75f, -1},  // a label, at one step a second
    };
    for (const Case& c : cases) {
        float alpha = c.alpha, direction = c.direction;
        // Step changes alpha and direction in place, hence the copies. It turns before it moves:
        // from 1.0 going up at speed 2 for 0.1 seconds, the direction becomes -1 and alpha falls
        // by 0.2 to 0.8 within the same step.
        Effects::Step(alpha, direction, c.speed, c.dt);
        EXPECT_NEAR(alpha, c.alphaAfter, 1e-5f) << c.alpha << " " << c.direction;
        EXPECT_EQ(direction, c.directionAfter);
    }
}

// The idle hint is a shake, over in a moment; it comes again on the hint's timer while the
// mark stands, and nothing moves in between (it once faded the card in and out for ever, and a
// table at rest drew every frame).
TEST_F(TableTest, AHintIsAShakeRepeatedOnTheHintTimerUntilTheNextTouch) {
    Deal();
    CardItem* card = Top(Column(3));
    auto* shaker = card->gameObject().GetComponent<CardShakerAnim>();
    ASSERT_NE(shaker, nullptr);
    const glm::vec2 rest = card->rect()->anchoredPosition();
    const double start = runner.engine().time().time();
    // Runs frame by frame up to time t, counted from `start` and not from the call, and returns
    // the moments at which a shake was running. Successive calls therefore cover adjoining
    // stretches: up to 9.5, then to 10.8, then to 30.
    auto runUntil = [&](double t) {
        std::vector<double> shaking;
        while (runner.engine().time().time() - start < t) {
            runner.RunFrames(1);
            if (shaker->shake) shaking.push_back(runner.engine().time().time() - start);
        }
        return shaking;
    };
    stage->BlinkCard(card->Id);
    EXPECT_TRUE(shaker->shake) << "the hint shakes the card at once";
    EXPECT_FALSE(card->blink->gameObject().activeSelf()) << "and lights nothing";
    const auto first = runUntil(9.5);
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.back(), 0.5) << "the shake is over in a moment";
    EXPECT_EQ(card->rect()->anchoredPosition(), rest) << "and the card is back in its place";
    const auto second = runUntil(10.8);
    ASSERT_FALSE(second.empty()) << "no shake on the hint's timer";
    // The tenth of a second allows for the timing of frames; a repeat any earlier means the shake
    // does not keep to the timer.
    EXPECT_GE(second.front(), SolitaireStageViewHelperClass::kHintShakeSeconds - 0.1);
    stage->UnblinkAll();
    // The previous repeat came before 10.8 seconds, so a timer left running would come round again
    // well before 30.
    EXPECT_TRUE(runUntil(30).empty()) << "the hint shook after the touch";
}

// The auto-complete offer's label pulses when it comes, then stands at full strength: a
// label pulsing for as long as the offer stood kept a table at rest drawing every frame.
TEST_F(TableTest, AnOffersLabelPulsesWhenItComesThenStandsStill) {
    Platform::GameObject& o = runner.engine().CreateObject("offer label");
    auto& label = o.AddComponent<Platform::UI::Text>();
    label.color = {1, 1, 1, 1};
    auto& pulse = o.AddComponent<BlinkTextEffect>();
    pulse.text = &label;
    // Here the length counts from each call, and the label's alpha is kept for every frame.
    auto alphas = [&](double seconds) {
        std::vector<float> seen;
        const double start = runner.engine().time().time();
        while (runner.engine().time().time() - start < seconds) {
            runner.RunFrames(1);
            seen.push_back(label.color.a);
        }
        return seen;
    };
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing == 0 ? "first shown" : "shown again");
        const auto pulsing = alphas(2);
        EXPECT_LT(*std::min_element(pulsing.begin(), pulsing.end()), 0.3f) << "no pulse";
        // The values are dropped: this run only carries the clock past pulseSeconds, so that the
        // pulse is over when the next samples begin.
        alphas(pulse.pulseSeconds);
        const auto standing = alphas(3);
        // Compared exactly, because the pulse must end by setting full strength and not wherever
        // the fade happened to be.
        for (float a : standing)
            EXPECT_EQ(a, 1.0f) << "still pulsing";
        // Hiding and showing the label again must start a new pulse, which the second round of the
        // loop checks.
        o.SetActive(false);
        runner.RunFrames(1);
        o.SetActive(true);
    }
}

TEST_F(TableTest, NoDrawOrRecycleBeforeTheMatchIsLoaded) {
    Deal();
    view->links.loadSuccess = false;
    // 0 stands for no card drawn; card ids start at 1.
    EXPECT_EQ(stage->ShiftDeck(true), 0);
    stage->TurnDeck(true);
    EXPECT_EQ(Count(deck->deckHiddenContainer), 24);
}

TEST_F(TableTest, EveryDealMarksTwoGoldAndThreeRedFaceDownColumnCards) {
    // The player data must be in place before the deal, which writes the marked cards into it.
    Economy::GameDataManager::Instance().mPlayerData = std::make_unique<Economy::PlayerData>();
    Deal();
    int gold = 0, red = 0;
    for (auto& [id, card] : view->Registry().All()) {
        if (card->mCardType == eCardType::none) continue;
        EXPECT_FALSE(card->isOppened);
        EXPECT_TRUE(card->rootCard && card->rootCard->isTableu);
        (card->mCardType == eCardType::gold ? gold : red)++;
        // A gold back shows from the start, while a red card keeps the ordinary back until
        // SetShowMoney(true).
        EXPECT_EQ(card->backSpriteName(), card->mCardType == eCardType::gold
                                              ? CardItem::GOLD_BACK_SPRITE
                                              : CardItem::BACK_SPRITE)
            << "red cards show their colour only while cash is shown";
    }
    EXPECT_EQ(gold, 2);
    EXPECT_EQ(red, 3);
    view->SetShowMoney(true);
    for (auto& [id, card] : view->Registry().All()) {
        if (card->mCardType == eCardType::red) {
            EXPECT_EQ(card->backSpriteName(), CardItem::RED_BACK_SPRITE);
        }
    }
    const auto& stored = Economy::GameDataManager::Instance().mPlayerData->mSpecialCard;
    // All five marks are stored in one list, gold first: the first entry has type 2 and the last
    // has type 1.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0].mType, 2);
    EXPECT_EQ(stored[4].mType, 1);
}

TEST_F(TableTest, WithTenThousandGoldTakenTodayNoCardTurnsGold) {
    Economy::GameDataManager::Instance().mPlayerData = std::make_unique<Economy::PlayerData>();
    // Set before the deal, since the marks are chosen while dealing.
    Economy::GameDataManager::Instance().mPlayerData->mGetGoldFromCurDay = 10000;
    Deal();
    int gold = 0, red = 0;
    for (auto& [id, card] : view->Registry().All()) {
        gold += card->mCardType == eCardType::gold;
        red += card->mCardType == eCardType::red;
    }
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(red, 3);
    const auto& stored = Economy::GameDataManager::Instance().mPlayerData->mSpecialCard;
    // The two leading entries stay in the list with type 0, so the absence of gold does not
    // shorten it.
    EXPECT_EQ(stored[0].mType, 0);
    EXPECT_EQ(stored[1].mType, 0);
}

TEST_F(TableTest, ARestartDealsTheSameDealAgainAndCallsBack) {
    Deal();
    // The draw and the move disturb the waste, a column and a foundation, so the restart has
    // something to put back in each.
    stage->ShiftDeck(true);
    stage->MoveCard(Top(Column(0))->Id, -101, false, false);
    bool done = false;
    stage->Restart(game->GetStartingCardsId(), [&] { done = true; });
    runner.RunFor(3.0);
    EXPECT_TRUE(done);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Count(Column(c)), c + 1);
    EXPECT_EQ(Top(Column(0))->Id, game->GetStartingCards().front().id);
    EXPECT_EQ(Count(deck->deckHiddenContainer), 24);
    // The card sent to -101 above must have left this foundation.
    EXPECT_EQ(Count(view->GetFoundationStacks()[0]), 0);
}

TEST_F(TableTest, ANewDealAfterRemoveCardsLeavesNoCardOfTheOldOne) {
    Deal(0);
    view->RemoveCards();
    Deal(1);
    int cards = 0;
    // The registry also holds the pile roots, which are not cards of the deal.
    for (auto& [id, card] : view->Registry().All())
        cards += !card->isRoot;
    EXPECT_EQ(cards, 52);
    // The second count follows the piles instead of the registry: 28 cards in the columns and 24
    // in the stock. It would show a card that is registered but lies on no pile, or an old one
    // still hanging under a root.
    int underPiles = 0;
    for (CardItem* root : view->GetTableuStacks())
        underPiles += Count(root);
    EXPECT_EQ(underPiles + Count(deck->deckHiddenContainer), 52);
}

TEST_F(TableTest, ASettingsRefreshHandsTheBarSwitchesToTheDisplay) {
    std::vector<std::array<bool, 3>> seen;
    view->links.setBarsVisibility = [&seen](bool moveTime, bool moveTime2, bool score) {
        seen.push_back({moveTime, moveTime2, score});
    };
    // The two settings are opposite in both rounds, so mixing them up or keeping the old value
    // would be noticed.
    for (const auto& [moveTime, score] : {std::pair{true, false}, {false, true}}) {
        Shell::GameSettings::Instance().isMoveTimeSet = moveTime;
        Shell::GameSettings::Instance().isScoreSet = score;
        view->UpdateViewSettings();
        ASSERT_FALSE(seen.empty());
        // isMoveTimeSet drives the first two switches together, and isScoreSet the third.
        EXPECT_EQ(seen.back(), (std::array<bool, 3>{moveTime, moveTime, score}));
    }
}

}  // namespace
}  // namespace ViewTest
