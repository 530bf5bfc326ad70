/*
 * Drives the match controller through the gestures a player makes and checks what each one leaves
 * behind. A test deals a chosen table, taps, drops or presses, and then compares several records
 * of the same event: the engine's piles, the commands received by the fake view, the saved steps,
 * the undo history and the player's counters. ExpectAgree holds view and engine against each other
 * after a change. Piles have negative ids, cards positive ones: the foundations are -101 to -104
 * and column n is -104 - n. Delayed effects such as hints, the auto-complete offer and the win
 * appear only once the runner has advanced time.
 */
#include "MatchFixture.h"

namespace MatchTest {
namespace {

using SolitaireEngine::ContractCommand;

// An undo takes its step out of this list again, so the count is that of the steps still in force
// and not of all gestures made.
std::size_t Steps(ContinueModeGame& save) {
    return save.dataUserClickCard.dataCardResumes.size();
}

// Column 1 holds the Ace of Diamonds alone; column 2 ends in the King of Spades, which has no
// place while no column is empty; column 3 ends in the Seven of Clubs over a face-down card,
// columns 4 and 5 in the two red Eights.
std::string SevenAndTwoEights(int total = 52) {
    // Each list runs from the bottom of a column to its open top card, and a 0 leaves the card
    // there unspecified. The columns take 28 cards, so total fixes the stock: 52 leaves 24 cards
    // in it, 29 leaves one.
    return DealLine({{D(1)}, {0, S(13)}, {0, 0, C(7)}, {0, 0, 0, D(8)}, {0, 0, 0, 0, H(8)}}, {},
                    total);
}

TEST_F(MatchFixture, TapOutcomes) {
    struct Case {
        const char* name;
        bool tapToMove;
        int card;
        // Zero can stand for "stays" because pile ids are negative.
        int expectRoot;  // 0: stays
        bool shakes;
        int score;
    };
    const std::vector<Case> cases = {
        {"tap-to-move off: only activity", false, D(1), 0, false, 0},
        {"no place: a shake, nothing recorded", true, S(13), 0, true, 0},
        {"an Ace goes to its foundation and scores", true, D(1), -102, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().isAutoTapMoveSet = c.tapToMove;
        // Dealing afresh for each case resets score, moves and saved steps, so the expected values
        // are absolute. The view's list of shakes is cleared by hand.
        Deal(SevenAndTwoEights());
        const int rootBefore = view.RootOf(c.card);
        view.shakes.clear();
        Tap(c.card);
        // Even a tap that moves nothing starts the game.
        EXPECT_TRUE(settings().isGameStarted);
        EXPECT_EQ(view.RootOf(c.card), c.expectRoot ? c.expectRoot : rootBefore);
        EXPECT_EQ(!view.shakes.empty(), c.shakes);
        EXPECT_EQ(player().mScore, c.score);
        EXPECT_EQ(Steps(save), c.expectRoot ? 1u : 0u);
        EXPECT_EQ(player().mMoves, c.expectRoot ? 1 : 0);
        EXPECT_EQ(sm.CheckCanUndoCommands(), c.expectRoot != 0);
        ExpectAgree("after the tap");
    }
}

TEST_F(MatchFixture, ABlackSevenGoesToEitherRedEightAndUndoTurnsTheUncoveredCardDownAgain) {
    std::set<int> targets;
    // Both Eights are legal and the choice varies from round to round, so the test repeats until
    // it has seen each one. With an even choice, forty rounds would miss one of them about once in
    // 2^39 runs.
    for (int round = 0; round < 40 && targets.size() < 2; ++round) {
        Deal(SevenAndTwoEights());
        const int below = view.ParentOf(C(7));
        ASSERT_FALSE(IsOpenInEngine(below));
        Tap(C(7));
        const int onto = view.ParentOf(C(7));
        ASSERT_TRUE(onto == D(8) || onto == H(8)) << onto;
        targets.insert(onto);
        EXPECT_TRUE(IsOpenInEngine(below));
        ExpectAgree("after the move");
        sm.OnUndoPressed();
        EXPECT_EQ(view.ParentOf(C(7)), below);
        EXPECT_FALSE(IsOpenInEngine(below));
        EXPECT_FALSE(view.Item(below)->isOppened);
        ExpectAgree("after the undo");
        // The move and its undo count one each, although the undo removes the saved step: 2 moves,
        // 0 steps.
        EXPECT_EQ(player().mMoves, 2) << "an undo counts as a move";
        EXPECT_EQ(Steps(save), 0u);
    }
    EXPECT_EQ(targets.size(), 2u) << "the Seven always went to the same Eight";
}

TEST_F(MatchFixture, MovingACardOffAFaceUpCardTurnsNothing) {
    Deal(SevenAndTwoEights());
    Drop(C(7), D(8));
    // Counted after the first drop, which did turn the card under the Seven. The second drop
    // leaves the Eight of Diamonds, already open, so neither it nor its undo may turn anything;
    // turning the Eight down on undo would be the mistake to catch.
    const auto turns = view.turns.size();
    Drop(C(7), H(8));
    EXPECT_EQ(view.ParentOf(C(7)), H(8));
    EXPECT_EQ(view.turns.size(), turns);
    sm.OnUndoPressed();
    EXPECT_EQ(view.turns.size(), turns);
    EXPECT_EQ(view.ParentOf(C(7)), D(8));
    ExpectAgree("after the undo");
}

TEST_F(MatchFixture, AFoundationCardScoresOnceUnlessItsArrivalIsUndone) {
    // Ace and Two of Diamonds, and the Three of Clubs to take the Two back onto.
    Deal(DealLine({{D(1)}, {0, D(2)}, {0, 0, C(3)}}, {}));
    std::vector<int> scores;
    // Each line below runs its gesture and then note, in that order, because the comma operator
    // evaluates its left side first.
    auto note = [&] { scores.push_back(player().mScore); };
    Tap(D(1)), note();           // 1
    sm.OnUndoPressed(), note();  // 0: the point is given back
    Tap(D(1)), note();           // 1 again
    Tap(D(2)), note();           // 2
    Drop(D(2), C(3)), note();    // taken back to a column: stays 2
    ASSERT_EQ(view.ParentOf(D(2)), C(3));
    Tap(D(2)), note();  // back on the foundation: already paid
    EXPECT_EQ(scores, (std::vector<int>{1, 0, 1, 2, 2, 2}));
    EXPECT_EQ(player().mGold, 2);
    // Three arrivals pay: the Ace twice, since its first point was given back, and the Two once.
    // The Two's return to the foundation shows nothing.
    EXPECT_EQ(hud.floating.size(), 3u) << "one floating score per paid arrival";
    ExpectAgree("at the end");
}

TEST_F(MatchFixture, AKingFromTheOnlyDeckCardToAnEmptyColumnIsUndoneCleanly) {
    // 29 cards: the King of Spades is the whole stock.
    Deal(DealLine({{D(1)}}, {S(13)}, 29));
    Tap(D(1));  // empties column 1
    sm.OnClickDeck();
    ASSERT_EQ(view.TopOf(kWaste), S(13));
    const int score = player().mScore;
    // The King comes from the waste, where no card lies below it to be turned. The undo therefore
    // has to put it back without any turn command, which the count of turns checks.
    Drop(S(13), -105);
    EXPECT_EQ(view.TopOf(-105), S(13));
    ExpectAgree("after the move");
    const auto turns = view.turns.size();
    sm.OnUndoPressed();
    EXPECT_EQ(view.TopOf(kWaste), S(13));
    EXPECT_EQ(view.turns.size(), turns);
    EXPECT_EQ(player().mScore, score);
    ExpectAgree("after the undo");
    sm.OnUndoPressed();  // the draw
    EXPECT_EQ(view.TopOf(kStock), S(13));
    ExpectAgree("after undoing the draw");
}

TEST_F(MatchFixture, ThreeCardDrawsWithAShortStock) {
    settings().isOneCardSet = false;
    struct Case {
        int stock;
        int drawn;
    };
    // A draw takes three cards or whatever is left: stocks of 1, 2 and 5 give 1, 2 and 3.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.stock);
        Deal(DealLine({}, {}, 28 + c.stock));
        view.shifts = 0;
        sm.OnClickDeck();
        EXPECT_EQ(view.shifts, c.drawn);
        ASSERT_EQ(Steps(save), 1u);
        const auto step = save.dataUserClickCard.dataCardResumes[0];
        EXPECT_TRUE(step.ShiftDeck());
        // For a draw, parentID holds a number of cards and not a pile or card id.
        EXPECT_EQ(step.parentID, c.drawn) << "the step records the cards really drawn";
        EXPECT_EQ(player().mMoves, 1);
        ExpectAgree("after the draw");
        sm.OnUndoPressed();
        EXPECT_EQ(view.Pile(kWaste).size(), 0u) << "one undo takes the whole draw back";
        EXPECT_EQ(static_cast<int>(view.Pile(kStock).size()), c.stock);
        ExpectAgree("after the undo");
    }
}

TEST_F(MatchFixture, StockRecyclesPerScoringMode) {
    struct Case {
        const char* name;
        bool standard, vegas, cumulative;
        int allowed;  // of five tries
    };
    const std::vector<Case> cases = {{"standard", true, false, false, 5},
                                     {"Vegas", false, true, false, 2},
                                     {"cumulative Vegas", false, false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().isStandardSet = c.standard;
        settings().isVegasSet = c.vegas;
        settings().isCumulativeVegasSet = c.cumulative;
        // Thirty cards leave two in the stock, and the two clicks in each try bring both to the
        // waste, so a recycle is refused only for want of a pass.
        Deal(DealLine({}, {}, 30));
        view.turnDecks = 0;
        for (int i = 0; i < 5; ++i) {
            sm.OnClickDeck();
            sm.OnClickDeck();
            sm.OnTurnDeck();
        }
        EXPECT_EQ(view.turnDecks, c.allowed);
        EXPECT_EQ(settings().countDeckTurn, c.allowed);
        ExpectAgree("after the recycles");
    }
}

TEST_F(MatchFixture, UndoingARecycleGivesThePassBack) {
    settings().isStandardSet = false;
    settings().isVegasSet = true;
    Deal(DealLine({}, {}, 29));
    // Uses up both Vegas passes, with a draw of the single stock card before each recycle.
    for (int i = 0; i < 2; ++i) {
        sm.OnClickDeck();
        sm.OnTurnDeck();
    }
    sm.OnClickDeck();
    sm.OnTurnDeck();  // refused: no pass left
    EXPECT_EQ(view.turnDecks, 2);
    sm.OnUndoPressed();  // the draw
    // The refused recycle left nothing in the history, so the second undo reaches the second
    // recycle and lowers the count from 2 to 1. The card is then back on the waste, and the next
    // recycle needs no new draw.
    sm.OnUndoPressed();  // the second recycle
    EXPECT_EQ(settings().countDeckTurn, 1);
    sm.OnTurnDeck();
    EXPECT_EQ(view.turnDecksBack, 1);
    // The view counts every recycle it was told to show, including the one taken back, hence 3
    // here against 2 passes in the settings.
    EXPECT_EQ(view.turnDecks, 3);
    EXPECT_EQ(settings().countDeckTurn, 2);
    ExpectAgree("at the end");
}

TEST_F(MatchFixture, APressOnTheStockDrawingItsLastCardDoesNotAlsoRecycle) {
    Deal(DealLine({}, {}, 29));
    // One press either draws or recycles, judged by the stock as it was when pressed. This draw
    // empties the stock, yet the recycle has to wait for the next press.
    sm.OnPressDeck();
    EXPECT_EQ(view.shifts, 1);
    EXPECT_EQ(view.turnDecks, 0);
    EXPECT_EQ(Steps(save), 1u);
    sm.OnPressDeck();
    EXPECT_EQ(view.turnDecks, 1);
    EXPECT_EQ(view.shifts, 1);
    ExpectAgree("at the end");
}

TEST_F(MatchFixture, ARecycleWithNothingOnTheWasteIsNoMove) {
    settings().isStandardSet = false;
    settings().isVegasSet = true;
    // All 28 cards are in the columns, so both stock and waste are empty. Vegas is chosen because
    // there a wasted recycle would cost a pass.
    Deal(DealLine({}, {}, 28));
    sm.OnTurnDeck();
    EXPECT_EQ(view.turnDecks, 0);
    EXPECT_EQ(settings().countDeckTurn, 0);
    EXPECT_FALSE(sm.CheckCanUndoCommands());
}

TEST_F(MatchFixture, DropsThatAreRefused) {
    Deal(SevenAndTwoEights());
    const int parent = view.ParentOf(C(7));
    {
        SCOPED_TRACE("an invalid candidate abandons the drop");
        // The dragged card appears among its own candidates. That drops the whole gesture,
        // although the Eight of Diamonds after it would be a legal target, and the view is not
        // even told to put the card back.
        sm.OnDropCard(C(7), parent, {C(7), D(8)}, view.Item(C(7)));
        EXPECT_TRUE(log.Contains("Invalid near card!"));
        EXPECT_TRUE(view.moves.empty());
        EXPECT_EQ(Steps(save), 0u);
    }
    {
        SCOPED_TRACE("no candidate fits: the card snaps back");
        // A snap back is a view command only: the card is sent to its old parent, with no saved
        // step and no undo.
        sm.OnDropCard(C(7), parent, {S(13), -110}, view.Item(C(7)));
        ASSERT_EQ(view.moves.size(), 1u);
        EXPECT_EQ(view.moves[0], std::make_pair(C(7), parent));
        EXPECT_EQ(Steps(save), 0u);
        EXPECT_FALSE(sm.CheckCanUndoCommands());
    }
    {
        SCOPED_TRACE("a card with cards on it under the marker snaps back");
        Drop(C(7), D(8));
        view.moves.clear();
        // The marker component tells the controller that the dragged card carries others.
        view.Item(D(8))->gameObject().AddComponent<CardHasChild>();
        // The Eight carries the Seven: dragged with it, it must not land anywhere.
        sm.OnDropCard(D(8), view.ParentOf(D(8)), {-110}, view.Item(D(8)));
        ASSERT_EQ(view.moves.size(), 1u);
        EXPECT_EQ(view.moves[0].second, view.ParentOf(D(8)));
        // The one step is the legal drop of the Seven above; the refused drop adds none.
        EXPECT_EQ(Steps(save), 1u);
    }
    ExpectAgree("at the end");
}

TEST_F(MatchFixture, TheMagicWandPlaysTheCardWithoutARuleAndDisarms) {
    struct Case {
        int card;
        int target;
    };
    // An Ace to its own foundation; any other card onto its suit's next lower card.
    for (const Case c : {Case{D(1), -102}, Case{H(1), -101}, Case{C(1), -103}, Case{S(1), -104},
                         Case{C(7), C(6)}}) {
        SCOPED_TRACE(c.card);
        // The target, when a card, ends column 2 (the wand has brought both cards out).
        Deal(DealLine({{c.card}, {0, c.target > 0 ? c.target : 0}}, {}));
        // The lift precedes the play, and the two together may add just one saved step.
        const auto steps = Steps(save);
        hud.wand = true;
        sm.OnMagicWandLift(c.card);
        sm.PlayMagicWandCard(c.card, view.ParentOf(c.card));
        EXPECT_EQ(view.ParentOf(c.card), c.target);
        EXPECT_FALSE(hud.wand);
        EXPECT_EQ(Steps(save), steps + 1);
        ExpectAgree("after the wand move");
    }
}

// Column 4 holds the Ace of Diamonds second from the bottom, face down under two cards.
class MagicWandFixture : public MatchFixture {
protected:
    static constexpr int kCard = 1;  // D(1)
    static constexpr int kColumn = -108;

    void DealBuried() {
        Deal(DealLine({{}, {}, {}, {0, D(1), 0, 0}}, {}));
        above = view.Pile(kColumn);
        // The pile is listed from the bottom, so removing the first two, the unnamed card and the
        // Ace, leaves the two that cover it.
        above.erase(above.begin(), above.begin() + 2);
        ASSERT_EQ(above.size(), 2u);
    }
    // What the display does: the view's lift, then the controller's.
    void Lift() {
        // PlayMagicWandCard accepts only the card passed to OnMagicWandLift, so a test has to call
        // this before Play.
        view.Lift(kCard);
        sm.OnMagicWandLift(kCard);
        hud.wand = true;
    }
    void Play() { sm.PlayMagicWandCard(kCard, view.ParentOf(kCard)); }
    std::vector<int> EngineColumn() {
        std::vector<int> ids;
        // Holder 8 is column 4 on the engine's side, listed from the bottom like the view's pile.
        for (const auto& card : engine().GetData().GetHolder()[8].element)
            ids.push_back(card.id);
        return ids;
    }
    std::vector<int> above;
};

TEST_F(MagicWandFixture, TheLiftHappensInTheEngineSoOnlyTheWandCardReachesTheFoundation) {
    DealBuried();
    Lift();
    ExpectAgree("after the lift");
    EXPECT_TRUE(IsOpenInEngine(kCard));
    Play();
    EXPECT_EQ(view.RootOf(kCard), -102);
    EXPECT_EQ(view.Pile(-102), std::vector<int>{kCard});
    // The cards that lay on it stay in the column, in the engine too.
    std::vector<int> rest = EngineColumn();
    // Four cards less the Ace leave three. Without the lift in the engine, the two covering cards
    // would have gone along to the foundation, as a moved card takes those on it.
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(std::vector<int>(rest.begin() + 1, rest.end()), above);
    ExpectAgree("after the wand move");
    EXPECT_FALSE(hud.wand);
}

TEST_F(MagicWandFixture, TheWandPlaysWithTapToMoveOffAndClosesTheUndoHistory) {
    settings().isAutoTapMoveSet = false;
    DealBuried();
    // Puts one undoable step in the history, so that its disappearance can be seen after the wand.
    sm.OnClickDeck();
    ASSERT_TRUE(sm.CheckCanUndoCommands());
    Lift();
    Play();
    EXPECT_EQ(view.RootOf(kCard), -102);
    // The lift is no step an undo could take back, so nothing before it can be undone either.
    EXPECT_FALSE(sm.CheckCanUndoCommands());
}

TEST_F(MagicWandFixture, OnlyTheLiftedCardIsPlayedAndATapIsJudgedByTheRules) {
    DealBuried();
    Lift();
    // A tap on another card while the wand is pending is an ordinary tap: the top card of
    // column 1 has no place, so it only wobbles.
    const int other = view.TopOf(-105);
    Tap(other);
    EXPECT_EQ(view.RootOf(other), -105);
    EXPECT_TRUE(hud.wand);
    // This card was never lifted, so the call is ignored, and the wand stays ready for the right
    // one.
    sm.PlayMagicWandCard(other, view.ParentOf(other));
    EXPECT_EQ(view.RootOf(other), -105);
    Play();
    EXPECT_EQ(view.RootOf(kCard), -102);
    // A second call finds nothing lifted.
    const auto moves = view.moves.size();
    Play();
    EXPECT_EQ(view.moves.size(), moves);
}

TEST_F(MagicWandFixture, ANewDealOrARestartDropsTheLiftedCard) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"new deal", [this] { sm.OnNewGamePressed(); }},
        {"restart", [this] { sm.OnRestartPressed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DealBuried();
        Lift();
        c.act();
        runner.RunFrames(1);
        EXPECT_FALSE(hud.wand);
        // Counted only after the new deal or restart, so that moves made by the action itself do
        // not matter.
        const auto moves = view.moves.size();
        Play();
        EXPECT_EQ(view.moves.size(), moves) << "a dropped wand card was played";
    }
}

TEST_F(MatchFixture, TheAutoCompleteMoveIgnoresTheTapSetting) {
    settings().isAutoTapMoveSet = false;
    Deal(SevenAndTwoEights());
    // The return value says whether the card moved: the King has nowhere to go, while the Ace goes
    // to its foundation even with tap-to-move off.
    EXPECT_FALSE(sm.AutoMoveCard(S(13), view.ParentOf(S(13))));
    EXPECT_TRUE(view.moves.empty());
    EXPECT_TRUE(sm.AutoMoveCard(D(1), view.ParentOf(D(1))));
    EXPECT_EQ(view.RootOf(D(1)), -102);
    ExpectAgree("at the end");
}

TEST_F(MatchFixture, AHintFliesItsCardOnATenthFrameBehindTheShield) {
    Deal(SevenAndTwoEights());
    const auto hints = sm.GetHints();
    ASSERT_EQ(hints.size(), 1u);
    sm.OnHintsPressed();
    EXPECT_EQ(hud.shields, 1);
    runner.RunFor(1.0);
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0], std::make_pair(hints[0].idFrom, hints[0].idTo));
    // The flight starts on a frame number divisible by ten, so it does not follow the press at
    // once; the shield is raised immediately and covers the wait.
    EXPECT_EQ(view.hintFrames[0] % 10, 0u);
    EXPECT_EQ(hud.lowered, 1) << "the shield comes down once the flight has played";
    EXPECT_TRUE(view.moves.empty()) << "hints move nothing";
    EXPECT_FALSE(sm.CheckCanUndoCommands());
    EXPECT_EQ(player().mMoves, 0);
}

TEST_F(MatchFixture, TouchingTheShieldStopsTheHintFlights) {
    Deal(SevenAndTwoEights());
    sm.OnHintsPressed();
    ASSERT_TRUE(hud.shieldAction);
    // Called before any frame has run, so the flight is still waiting and never starts. The shield
    // must not be lowered a second time when its moment would have come.
    hud.shieldAction();
    EXPECT_EQ(hud.lowered, 1);
    runner.RunFor(1.0);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_EQ(hud.lowered, 1);
}

TEST_F(MatchFixture, AHintThatOnlyTheStockHoldsBlinksItsCard) {
    // Every column ends in a red card above Two: nothing moves on the table. The stock holds
    // the Ace of Spades.
    Deal(DealLine({{D(5)},
                   {0, D(7)},
                   {0, 0, D(9)},
                   {0, 0, 0, D(11)},
                   {0, 0, 0, 0, H(4)},
                   {0, 0, 0, 0, 0, H(6)},
                   {0, 0, 0, 0, 0, 0, H(10)}},
                  {S(1)}));
    const auto hints = sm.GetHints();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].action, ContractCommand::State::ShiftDeckOnece);
    sm.OnHintsPressed();
    // The blink comes with the press itself, before a frame runs. No flight follows, so no shield
    // is raised, and thirty frames are enough to pass several tenth frames on which one could have
    // started.
    ASSERT_EQ(view.blinks.size(), 1u);
    EXPECT_EQ(view.blinks[0], hints[0].idFrom);
    EXPECT_EQ(hud.shields, 0);
    runner.RunFrames(30);
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(MatchFixture, IdlingBlinksOneHintPerIdlePeriod) {
    Deal(SevenAndTwoEights());
    sm.OnClickAnywhere();
    runner.RunFor(9.8);
    EXPECT_TRUE(view.blinks.empty());
    runner.RunFor(15.2);  // 25 s in all
    // Idling for 25 s would fit two waits of ten seconds, but only one blink comes: the next touch
    // has to start the wait again.
    EXPECT_EQ(view.blinks.size(), 1u);
    EXPECT_GE(hud.time, 24);
    sm.OnClickAnywhere();
    runner.RunFor(10.5);
    EXPECT_EQ(view.blinks.size(), 2u);
}

TEST_F(MatchFixture, NoIdleBlinkWithAutomaticHintsOff) {
    settings().isAutoHintSet = false;
    Deal(SevenAndTwoEights());
    sm.OnClickAnywhere();
    // As long as the idle time in the test above, where a blink did appear.
    runner.RunFor(25);
    EXPECT_TRUE(view.blinks.empty());
}

TEST_F(MatchFixture, TheAutoCompleteOfferAppearsAndHidesAgainAfterAnUndo) {
    DealPair(3);
    const auto& solution = engine().GetSolution();
    std::size_t i = 0;
    // Stops right after the step that opens the last face-down card, so i - 1 is that step and one
    // undo covers the card again.
    for (; i < solution.size() && !engine().IsCommunityHasAllOpenCard(); ++i) {
        PlayStep(solution[i], true);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(engine().IsCommunityHasAllOpenCard());
    EXPECT_TRUE(hud.complete.empty());
    runner.RunFor(0.6);
    ASSERT_EQ(hud.complete, std::vector<bool>{true});

    sm.OnUndoPressed();
    ASSERT_FALSE(engine().IsCommunityHasAllOpenCard());
    // The offer is shown after about half a second but hidden only 0.7 s after this call: still
    // there at 0.6 s, gone at 0.8 s.
    sm.VisibleButtonComplete();
    runner.RunFor(0.6);
    EXPECT_EQ(hud.complete.size(), 1u) << "hidden only 0.7 s after the undo";
    runner.RunFor(0.2);
    EXPECT_EQ(hud.complete, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sm.GetManagerLogic().isAllowAutoComplete);

    // The offer can come back because the undo left isAllowAutoComplete set; the list then reads
    // shown, hidden, shown.
    PlayStep(solution[i - 1], true);
    runner.RunFor(0.6);
    EXPECT_EQ(hud.complete, (std::vector<bool>{true, false, true}));
}

TEST_F(MatchFixture, TheAutoCompleteButtonHandsTheTableToTheViewsLoop) {
    int loops = 0;
    std::vector<StageManager::Speed> speeds;
    // Counting stubs take the place of the view's hooks, so the button's effects are seen without
    // the loop playing any cards.
    sm.view.startAutoMove = [&] { ++loops; };
    sm.view.selectSpeed = [&](StageManager::Speed speed) { speeds.push_back(speed); };
    Deal(SevenAndTwoEights());
    sm.OnAuto();
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(speeds, std::vector<StageManager::Speed>{StageManager::Speed::AutoComplete});
    EXPECT_EQ(hud.complete, std::vector<bool>{false});
    EXPECT_EQ(hud.shields, 1);
    EXPECT_FALSE(sm.GetManagerLogic().isAllowBlinkHint);
}

TEST_F(MatchFixture, TheControllerPlaysADealToTheWinWithoutADisplay) {
    // Detached before the deal, so hud.inits stays 0 and every later call has to cope without a
    // display.
    sm.SetHud(nullptr);
    DealPair(0);
    sm.OnHintsPressed();
    sm.OnAuto();
    const auto& solution = engine().GetSolution();
    for (std::size_t i = 0; i < solution.size(); ++i) {
        PlayStep(solution[i], true);
        ASSERT_FALSE(HasFatalFailure());
        // One step is undone and played again along the way, so that undo and the auto-complete
        // check also run without a display while the rest of the solution still fits the table.
        if (i == 10) {
            sm.OnUndoPressed();
            sm.VisibleButtonComplete();
            PlayStep(solution[i], true);
        }
        runner.RunFrames(1);
    }
    runner.RunFor(0.6);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(hud.inits, 0);
    ExpectAgree("at the end");
}

TEST_F(MatchFixture, AnUndoWithNothingToTakeBackDoesNothing) {
    Deal(SevenAndTwoEights());
    sm.OnUndoPressed();
    // An undo normally counts as a move; with an empty history it must not.
    EXPECT_EQ(player().mMoves, 0);
    EXPECT_TRUE(view.moves.empty());
}

TEST_F(MatchFixture, ANewDealEmptiesTheUndoStackAndCancelsAPendingWin) {
    Deal(SevenAndTwoEights());
    Tap(D(1));
    ASSERT_TRUE(sm.CheckCanUndoCommands());
    sm.OnNewGamePressed();
    EXPECT_FALSE(sm.CheckCanUndoCommands());
    runner.RunFrames(1);
    // One for the deal at the start and one for the new game; the flag recorded with each is true
    // only for the first.
    EXPECT_EQ(hud.inits, 2);
    EXPECT_EQ(hud.firstDeals, (std::vector<bool>{true, false})) << "only the start's own deal";
    EXPECT_EQ(player().mScore, 0);
    EXPECT_FALSE(settings().isGameStarted);
}

TEST_F(MatchFixture, ADealPairOutsideTheFileFallsBackToARandomOne) {
    DealPair(999999);
    EXPECT_TRUE(log.Contains("deal pair 999999"));
    // An index beyond the file is logged and replaced, so the match still has a deal to play.
    EXPECT_FALSE(settings().calendarData[0].empty());
}

TEST_F(MatchFixture, ADamagedStoredDealIsReplacedByAFreshOne) {
    Deal("not a deal", "");
    EXPECT_TRUE(log.Contains("the stored deal does not parse"));
    EXPECT_NE(settings().calendarData[0], "not a deal");
    ExpectAgree("after the deal");
}

TEST_F(MatchFixture, EngineCallsWaitWhileASavedMatchIsBeingRebuilt) {
    Deal(SevenAndTwoEights());
    const auto dealt = EngineListing();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"Move", [&] { sm.Move(D(1), -102); }},
        {"TurnCard", [&] { sm.TurnCard(view.ParentOf(C(7))); }},
        {"ShiftDeck", [&] { sm.ShiftDeck(); }},
        {"ReverseDeck", [&] { sm.ReverseDeck(true); }},
    };
    for (const auto& c : cases) {
        save.SetLoadSuccess(false);
        c.call();
        EXPECT_EQ(EngineListing(), dealt) << c.name << " changed the engine while loading";
        // The same call is repeated with the save loaded. It must now change the table, which
        // proves that the loading state held it back before and not an illegal move.
        save.SetLoadSuccess(true);
        c.call();
        EXPECT_NE(EngineListing(), dealt) << c.name << " did nothing once loaded";
        sm.OnNewGame();
        // Brings back the starting table, as each case is compared with the one listing taken at
        // the top. The same deal line gives the same cards, unspecified ones included.
        Deal(SevenAndTwoEights());
    }
    EXPECT_EQ(settings().countDeckTurn, 0);
}

TEST_F(MatchFixture, RestartDealsTheSameCardsAgainWithFreshCounters) {
    Deal(SevenAndTwoEights());
    // Taken before the two taps, so the comparison shows that the restart undid them and did not
    // shuffle anew.
    const auto dealt = EngineListing();
    const auto pair = settings().calendarData;
    Tap(D(1));
    Tap(C(7));
    sm.OnRestartPressed();
    EXPECT_EQ(EngineListing(), dealt);
    EXPECT_EQ(settings().calendarData, pair);
    ExpectAgree("after the restart");
    EXPECT_EQ(player().mScore, 0);
    EXPECT_EQ(player().mMoves, 0);
    EXPECT_FALSE(sm.CheckCanUndoCommands());
    EXPECT_EQ(Steps(save), 0u);
    // The deal is paid again from scratch.
    Tap(D(1));
    EXPECT_EQ(player().mScore, 1);
}

}  // namespace
}  // namespace MatchTest
