/*
 * Checks how a match in play is written to the preferences store and taken up again at the next
 * start. The plain tests turn steps, layouts and counters into text and back without a stage. The
 * fixture tests play a few moves on a fixed short deal, store the table as the view does after a
 * landing, and start the program again over the same store. The result is then judged by the table
 * shown, the engine's own listing, the undo steps, the counters and the stored text. A gesture
 * reaches the store through a landing, so a test has to call Land before it starts again.
 */
#include <filesystem>
#include <functional>

#include "MatchFixture.h"
#include "engine/Logic.h"
#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/windows/WinWindowsScreen.h"
#include "platform/storage/Preferences.h"
#include "settings/PlayerPrefAPI.h"

namespace MatchTest {
namespace {

using Listing = std::vector<SolitaireEngine::IDebugCardInfo>;

// Column 1 the Ace of Diamonds, column 2 the Two of Diamonds on a face-down card, column 3 the
// Seven of Clubs on a face-down card, column 4 the Eight of Diamonds; the stock starts with the
// King of Spades.
std::string ShortDeal(int total = 52) {
    // A 0 stands for a face-down card the test does not care about. The columns take 28 cards, so
    // a total of 52 leaves 24 in the stock and a total of 29 leaves the King of Spades alone
    // there.
    return DealLine({{D(1)}, {0, D(2)}, {0, 0, C(7)}, {0, 0, 0, D(8)}}, {S(13)}, total);
}

// The stage with a real preferences store, and a way to end the program and start it again
// over the same store: the settings come back from it, the controller and the match save
// forget everything in memory and the first deal is laid out as at a start.
class SaveFixture : public MatchFixture {
protected:
    // Process id and test name together keep tests that run at the same time out of each other's
    // store.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("match-save-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Outlives every Relaunch of a test: it stands for the disk, while the settings, the
    // controller and the save are emptied around it.
    std::unique_ptr<Platform::Preferences> prefs;
    // Holds bare pointers to the engine, the store and the resources, so it may stay installed
    // only while those live.
    Frame::AppContext context;

    // The directory is emptied first, since a run that was killed may have left a store under the
    // same process id. The context is installed once all its pointers are set. One card a draw and
    // moving on a tap are what most tests play with; a test that needs another rule changes it
    // before its deal.
    SaveFixture() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prefs = Platform::Preferences::Open(dir / "prefs.sqlite");
        context.engine = &runner.engine();
        context.prefs = prefs.get();
        context.resources = &resources;
        Frame::AppContext::Install(&context);
        settings().isOneCardSet = true;
        settings().isAutoTapMoveSet = true;
    }
    // The order matters: the context goes first because it points at the store, and the store is
    // closed before the directory that holds its database is removed.
    ~SaveFixture() override {
        Frame::AppContext::Install(nullptr);
        prefs.reset();
        std::filesystem::remove_all(dir);
    }

    std::string Stored(const char* key) { return prefs->GetString(key); }
    // What the view does after a card lands.
    void Land() { ASSERT_TRUE(save.SaveDataCardInMatch(false, nullptr, nullptr)); }
    // Drops the settings and reads them back from the store, then builds the stage in the order of
    // a start: deal pair, activity, match save, new game. The old engine is reset first, so the
    // check for null proves that a new one was made. It returns once the save reports loadSuccess,
    // with a second to spare over the wait of a fresh start. A failed ASSERT leaves this function
    // only, and the calling test runs on.
    void Relaunch() {
        Shell::GameSettings::Release();
        Shell::PlayerPrefAPI::Get(*prefs);
        // As every start does: the deal pair is emptied before the stage is built.
        settings().calendarData = {"", ""};
        // With the pair emptied above, a deal that shows up after this can only have come out of
        // the saved data, not from memory. It has to be in place before OnNewGame lays out the
        // table.
        save.RestoreDealPair();
        sm.ResetActivity();
        sm.solitaire.reset();
        save.BeginMatch();
        sm.OnNewGame();
        runner.RunFrames(1);
        ASSERT_NE(sm.solitaire, nullptr);
        ASSERT_TRUE(runner.RunUntil([&] { return save.loadSuccess; },
                                    ContinueModeGame::kFreshStartSeconds + 1))
            << "the match never became playable";
    }
    // The steps recorded in memory, which are also the ones that can be undone; an undo takes one
    // away.
    std::size_t Steps() const { return save.dataUserClickCard.dataCardResumes.size(); }
};

// Compares the exact text, so a renamed member, another member order or a space breaks the test:
// matches already stored have to stay readable. A record's fields are given in the order id,
// bestPlaceId, parentID, isOpen, mCardType.
TEST(MatchSaveForms, StoredTextIsByteForByte) {
    DataCardResumeGroup steps;
    steps.dataCardResumes.push_back({11, 51, 30, false, 0});
    EXPECT_EQ(ContinueModeGame::StepsToJson(steps),
              R"({"id":0,"dataCardResumes":[{"id":11,"bestPlaceId":51,"parentID":30,)"
              R"("isOpen":false,"mCardType":0}]})");
    // No steps are still written as a group with an empty list, not as empty text; later tests
    // look for this very text after a match is forgotten.
    EXPECT_EQ(ContinueModeGame::StepsToJson({}), R"({"id":0,"dataCardResumes":[]})");
    // A layout is a list of piles under one outer member, whereas the steps are a single bare
    // group. A pile without cards is kept, so the empty pile -300 must survive the round trip.
    std::vector<DataCardResumeGroup> layout{{-105, {{1, 0, 0, true, 0}}}, {-300, {}}};
    EXPECT_EQ(ContinueModeGame::LayoutToJson(layout),
              R"({"private_ad":[{"id":-105,"dataCardResumes":[{"id":1,"bestPlaceId":0,)"
              R"("parentID":0,"isOpen":true,"mCardType":0}]},{"id":-300,"dataCardResumes":[]}]})");
    EXPECT_EQ(ContinueModeGame::StepsFromJson(ContinueModeGame::StepsToJson(steps)), steps);
    EXPECT_EQ(ContinueModeGame::LayoutFromJson(ContinueModeGame::LayoutToJson(layout)), layout);
}

// Steps are read whole or not at all: one member of the wrong type, such as a text id or a number
// for isOpen, refuses the entire text. A card id of 1e40 is valid JSON but fits no integer field,
// so it must be refused before it is converted.
TEST(MatchSaveForms, TextThatIsNotAMatchDoesNotParse) {
    for (const char* text :
         {"", "{", "[]", "null", R"({"id":"0","dataCardResumes":[]})",
          R"({"id":0,"dataCardResumes":{}})", R"({"id":0,"dataCardResumes":[{"id":1,"isOpen":1}]})",
          R"({"id":0,"dataCardResumes":[{"id":1e40}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ContinueModeGame::StepsFromJson(text));
    }
    // Called without the flag that reports a partial read, so a list holding one entry that is no
    // pile is refused too. A bare list of piles lacks the outer member and is no layout either.
    for (const char* text : {"{}", R"({"private_ad":{}})", R"({"private_ad":[3]})",
                             R"([{"id":-105,"dataCardResumes":[]}])"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ContinueModeGame::LayoutFromJson(text));
    }
    // Members an older save lacks keep their defaults.
    const auto old = ContinueModeGame::StepsFromJson(R"({"dataCardResumes":[{"id":5}]})");
    // Stops the test here if nothing was parsed, since the next line reads through the optional.
    ASSERT_TRUE(old);
    EXPECT_EQ(old->dataCardResumes, (std::vector<DataCardResume>{{5, 0, 0, false, 0}}));
    // Nested deeper than any match: refused before anything copies it.
    EXPECT_FALSE(ContinueModeGame::StepsFromJson(R"({"id":0,"x":)" + std::string(100000, '[') +
                                                 std::string(100000, ']') + "}"));
}

// One bad field of a layout used to deal the match afresh: the layout is read pile by pile and
// card by card, and what reads is kept (whole or not, which the reader tells).
TEST(MatchSaveForms, ALayoutEntryKeepsWhatReads) {
    using Layout = std::vector<DataCardResumeGroup>;
    // The text of the piles, the layout expected from it, and whether the reader should call the
    // read whole.
    struct Case {
        const char* name;
        std::string piles;
        Layout kept;
        bool whole;
    };
    // A good card placed behind the bad one, to show that reading goes on after a fault. It leaves
    // out the members a layout does not use, and that does not make the read partial.
    const std::string ace = R"({"id":1,"isOpen":true})";
    // What is lost depends on the bad member. A card without a readable id is dropped, a card with
    // a bad face stays and lies face down, a pile without a readable root goes with its cards, and
    // a pile whose cards are no list stays empty. Only a bad bestPlaceId or mCardType leaves the
    // read whole.
    const Case cases[] = {
        {"a bad member the layout does not use",
         R"({"id":-105,"dataCardResumes":[{"id":1,"bestPlaceId":"x","parentID":0,"isOpen":true,)"
         R"("mCardType":null}]})",
         {{-105, {{1, 0, 0, true, 0}}}},
         true},
        {"a bad card id",
         R"({"id":-105,"dataCardResumes":[{"id":"2","isOpen":true},)" + ace + "]}",
         {{-105, {{1, 0, 0, true, 0}}}},
         false},
        {"a bad face",
         R"({"id":-105,"dataCardResumes":[{"id":2,"isOpen":1},)" + ace + "]}",
         {{-105, {{2, 0, 0, false, 0}, {1, 0, 0, true, 0}}}},
         false},
        {"a card that is no record",
         R"({"id":-105,"dataCardResumes":[7,)" + ace + "]}",
         {{-105, {{1, 0, 0, true, 0}}}},
         false},
        {"a pile whose root does not read",
         R"({"id":"-106","dataCardResumes":[]},{"id":-105,"dataCardResumes":[)" + ace + "]}",
         {{-105, {{1, 0, 0, true, 0}}}},
         false},
        {"a pile whose cards are no list",
         R"({"id":-105,"dataCardResumes":{}})",
         {{-105, {}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = R"({"private_ad":[)" + c.piles + "]}";
        // Starts as the opposite of what is expected, so a reader that does not set the flag fails
        // the test.
        bool whole = !c.whole;
        const auto layout = ContinueModeGame::LayoutFromJson(text, &whole);
        ASSERT_TRUE(layout);
        EXPECT_EQ(*layout, c.kept);
        EXPECT_EQ(whole, c.whole);
        // Asked for the whole layout only, a part is none.
        EXPECT_EQ(ContinueModeGame::LayoutFromJson(text).has_value(), c.whole);
        // What was kept writes out as a layout that reads whole.
        EXPECT_EQ(ContinueModeGame::LayoutFromJson(ContinueModeGame::LayoutToJson(*layout)),
                  layout);
    }
}

TEST(MatchSaveForms, CountersReadBackAndBadCountersAreRefused) {
    using Counters = ContinueModeGame::Counters;
    // The score may be below zero, unlike moves and time. 83.5 has an exact binary form, so the
    // text and the value read back match without rounding.
    const Counters c{12, 83.5f, -40};
    EXPECT_EQ(ContinueModeGame::CountersToJson(c), R"({"moves":12,"time":83.5,"score":-40})");
    EXPECT_EQ(ContinueModeGame::CountersFromJson(ContinueModeGame::CountersToJson(c)), c);
    // All three members are required, moves has to be a whole number, and moves and time may not
    // be negative. The largest int is refused for moves although it fits, because counting one
    // more move would overflow it.
    for (const char* text :
         {"", "[]", R"({"moves":1,"time":2})", R"({"moves":"1","time":2,"score":3})",
          R"({"moves":1.5,"time":2,"score":3})", R"({"moves":-1,"time":2,"score":3})",
          R"({"moves":1,"time":-2,"score":3})",
          // Out of the fields' ranges: the next move would overflow, or the conversion itself.
          R"({"moves":2147483647,"time":2,"score":3})",
          R"({"moves":18446744073709551615,"time":2,"score":3})",
          R"({"moves":1,"time":1e300,"score":3})", R"({"moves":1,"time":2,"score":-2147483648})",
          R"({"moves":1,"time":2,"score":9223372036854775807})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ContinueModeGame::CountersFromJson(text));
    }
}

TEST_F(SaveFixture, AMoveIsStoredWithTheWholeTableAfterItLands) {
    Deal(ShortDeal());
    // Read before the drop: afterwards the Seven's parent is the Eight, while the stored step has
    // to name the card it was taken from, or undo could not put it back.
    const int under = view.ParentOf(C(7));
    Drop(C(7), D(8));
    Land();
    EXPECT_EQ(Stored("ClickCard"), R"({"id":0,"dataCardResumes":[{"id":)" + std::to_string(C(7)) +
                                       R"(,"bestPlaceId":)" + std::to_string(D(8)) +
                                       R"(,"parentID":)" + std::to_string(under) +
                                       R"(,"isOpen":false,"mCardType":0}]})");
    const auto layout = ContinueModeGame::LayoutFromJson(Stored("DataInMatch"));
    ASSERT_TRUE(layout);
    // Seven columns, the foundations, the stock and the waste: thirteen piles are stored even when
    // some are empty, in the fixed order of LayoutRoots.
    ASSERT_EQ(layout->size(), 13u);
    std::vector<int> order;
    for (const auto& g : *layout)
        order.push_back(g.id);
    EXPECT_EQ(order, ContinueModeGame::LayoutRoots());
    // Column 4 now ends in the Eight and the Seven, both face up; column 3's card is turned.
    const auto& col4 = (*layout)[3].dataCardResumes;
    // Three face-down cards, the Eight and the Seven make five, with the Eight at index 3 and the
    // Seven at index 4. A card's place in the list tells where it lies, so bestPlaceId and
    // parentID stay 0 in a layout.
    ASSERT_EQ(col4.size(), 5u);
    EXPECT_EQ(col4[3], (DataCardResume{D(8), 0, 0, true, 0}));
    EXPECT_EQ(col4[4], (DataCardResume{C(7), 0, 0, true, 0}));
    EXPECT_EQ((*layout)[2].dataCardResumes.back(), (DataCardResume{under, 0, 0, true, 0}));
    EXPECT_EQ((*layout)[11].dataCardResumes.back().id, S(13)) << "the stock's top comes last";
}

TEST_F(SaveFixture, ResumeAfterThreeMovesAndADrawHoldsFourUndoableSteps) {
    Deal(ShortDeal());
    // Entry 0 is the table as dealt and entry k the table after k plays, taken both from the view
    // and from the engine.
    std::vector<std::pair<Listing, Listing>> states{{view.Listing(), EngineListing()}};
    // Two taps to the foundation, a drop between columns and a draw, so the rebuild has to replay
    // different kinds of step. The Ace goes before the Two, which needs it on the foundation.
    std::vector<std::function<void()>> plays = {[&] { Tap(D(1)); }, [&] { Drop(C(7), D(8)); },
                                                [&] { sm.OnClickDeck(); }, [&] { Tap(D(2)); }};
    for (auto& play : plays) {
        play();
        Land();
        states.push_back({view.Listing(), EngineListing()});
    }
    ASSERT_EQ(Steps(), 4u);
    // Taken with both foundation points already in it, so it shows a rebuild that pays them a
    // second time.
    const auto gold = player().mGold;

    Relaunch();
    EXPECT_TRUE(save.isDataInMatch);
    EXPECT_EQ(view.Listing(), states.back().first) << "the table is not the saved one";
    ExpectAgree("after the resume");
    EXPECT_EQ(player().mGold, gold) << "the rebuild paid the foundation cards again";
    EXPECT_EQ(Steps(), 4u);
    // Four steps are held, so the first undo must give entry 3 with 3 steps left, and the last one
    // entry 0 with none.
    for (int k = 3; k >= 0; --k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(sm.CheckCanUndoCommands());
        sm.OnUndoPressed();
        EXPECT_EQ(view.Listing(), states[static_cast<std::size_t>(k)].first);
        ExpectAgree("after an undo");
        EXPECT_EQ(Steps(), static_cast<std::size_t>(k));
    }
    EXPECT_FALSE(sm.CheckCanUndoCommands());
    EXPECT_EQ(player().mGold, gold - 2) << "both foundation points go back";
}

TEST_F(SaveFixture, AResumedMatchGoesOnFromItsMovesTimeAndScore) {
    Deal(ShortDeal());
    Tap(D(1));
    Land();
    Drop(C(7), D(8));
    // Set before the landing, because the counters go into the store together with the table. As a
    // float 95.25 is exact, and the display shows it as 95 whole seconds.
    player().mTimer = 95.25f;  // a minute and a half of play
    Land();
    const ContinueModeGame::Counters played{player().mMoves, player().mTimer, player().mScore};
    // The tap and the drop count one move each. These checks also make sure that the values
    // compared below are not zero, which a match starting afresh would show as well.
    ASSERT_EQ(played.moves, 2);
    ASSERT_GT(played.score, 0);

    Relaunch();
    EXPECT_EQ(player().mMoves, played.moves);
    EXPECT_EQ(player().mScore, played.score);
    // The clock of a match that had begun goes on at once from where it stood.
    EXPECT_GE(player().mTimer, played.time);
    // The clock already runs while the rebuilt match becomes playable, so a few seconds over the
    // stored time are allowed.
    EXPECT_LT(player().mTimer, played.time + 3);
    EXPECT_EQ(hud.move, played.moves);
    EXPECT_GE(hud.time, 95);
    EXPECT_EQ(hud.time, static_cast<int>(player().mTimer));
    EXPECT_EQ(hud.score, played.score);
    // A draw counts as a move: 2 moves before the restart become 3.
    sm.OnClickDeck();
    EXPECT_EQ(player().mMoves, played.moves + 1) << "the count goes on";

    // A forgotten match takes its counters with it; the next start counts from zero.
    save.ClearAllDataCard(false);
    EXPECT_EQ(Stored(ContinueModeGame::kMatchCountersKey), "");
}

TEST_F(SaveFixture, AMatchStoredWithoutCountersResumesCountingFromZero) {
    Deal(ShortDeal());
    Tap(D(1));
    Land();
    // Empty text and text that does not parse must act alike: the counters are lost, the table is
    // not.
    for (const char* counters : {"", "{not json"}) {
        SCOPED_TRACE(counters);
        prefs->SetString(ContinueModeGame::kMatchCountersKey, counters);
        ASSERT_TRUE(prefs->Flush());
        Relaunch();
        EXPECT_TRUE(save.isDataInMatch);
        EXPECT_EQ(view.RootOf(D(1)), -102) << "the table comes back all the same";
        EXPECT_EQ(player().mMoves, 0);
        EXPECT_EQ(player().mScore, 0);
    }
}

TEST_F(SaveFixture, FoundationCardsCountAsPaidAfterAResume) {
    Deal(ShortDeal());
    Tap(D(1));
    Land();
    // The Ace's point is already in this sum. After the resume the Two adds 1 and its undo takes
    // that 1 back, so the sum must end where it began.
    const auto gold = player().mGold;
    Relaunch();
    EXPECT_EQ(view.RootOf(D(1)), -102);
    Tap(D(2));
    EXPECT_EQ(player().mGold, gold + 1) << "the Two is new on the foundation";
    sm.OnUndoPressed();
    EXPECT_EQ(player().mGold, gold);
    const auto& thron = engine().GetData().GetHolder()[2].element;  // -102
    // Only the Ace is left after the undo, and it must still carry the mark of a card already paid
    // for, although the rebuild and not a tap put it there.
    ASSERT_EQ(thron.size(), 1u);
    EXPECT_TRUE(thron[0].isMovedToThron);
}

TEST_F(SaveFixture, ADrawRecordsTheCardsItTookAndOlderSavesOfThreeStillLoad) {
    settings().isOneCardSet = false;
    // 28 cards in the columns and one in the stock, so a draw under the three-card rule can take
    // just one.
    Deal(ShortDeal(29));  // one card in the stock
    sm.OnClickDeck();
    Land();
    ASSERT_EQ(Steps(), 1u);
    // A draw keeps the number of cards it took in parentID. Here that is 1, not the 3 the rule
    // would allow, so undo knows how many to put back.
    EXPECT_EQ(save.dataUserClickCard.dataCardResumes[0].parentID, 1);

    // The same table as an older version stored it: a draw of three.
    const std::string layout = Stored("DataInMatch");
    // The stored step claims three cards while the stock holds one. The rebuild and the undo must
    // both move the King alone and invent no other card.
    prefs->SetString("ClickCard",
                     R"({"id":0,"dataCardResumes":[{"id":-99,"bestPlaceId":-99,"parentID":3,)"
                     R"("isOpen":false,"mCardType":0}]})");
    prefs->Flush();
    Relaunch();
    EXPECT_EQ(view.Pile(kWaste), (std::vector<int>{S(13)}));
    ExpectAgree("after the resume");
    sm.OnUndoPressed();
    EXPECT_TRUE(view.Pile(kWaste).empty());
    EXPECT_EQ(view.Pile(kStock), (std::vector<int>{S(13)}));
    ExpectAgree("after the undo");
}

// With one card in the stock a single draw empties it, so the stock can be turned at once. The
// count of turns must be 1 before and after the restart, and undoing the turn has to lower it to 0
// and lay the King back on the waste.
TEST_F(SaveFixture, RecyclesOnTheUndoStackAreThePassesUsed) {
    settings().isStandardSet = false;
    settings().isVegasSet = true;
    Deal(ShortDeal(29));
    sm.OnClickDeck();
    sm.OnTurnDeck();
    Land();
    EXPECT_EQ(settings().countDeckTurn, 1);
    Relaunch();
    EXPECT_EQ(settings().countDeckTurn, 1);
    sm.OnUndoPressed();
    EXPECT_EQ(settings().countDeckTurn, 0);
    EXPECT_EQ(view.Pile(kWaste), (std::vector<int>{S(13)}));
    ExpectAgree("after undoing the recycle");
}

TEST_F(SaveFixture, AWonDealLeavesNoSavedMatch) {
    Deal(ShortDeal());
    Tap(D(1));
    Land();
    // The hook is a callable that may be empty, and calling an empty one throws; the check turns
    // that into a plain failure. The test calls it directly instead of playing the deal to its
    // end.
    ASSERT_TRUE(Frame::WinWindowsScreen::clearSavedMatch) << "the win window has no call";
    Frame::WinWindowsScreen::clearSavedMatch();
    EXPECT_EQ(Stored("DataInMatch"), "");
    EXPECT_EQ(Stored("ClickCard"), R"({"id":0,"dataCardResumes":[]})");
    sm.dealPairIndex = 0;
    Relaunch();
    EXPECT_FALSE(save.isDataInMatch);
    EXPECT_NE(settings().calendarData[0], ShortDeal()) << "the won deal came back";
    EXPECT_TRUE(view.Pile(-102).empty()) << "a fresh deal has nothing on the foundations";
}

TEST_F(SaveFixture, ANewDealOrAReplayForgetsTheStoredMatchBeforeItsFirstLanding) {
    // Neither case lands a card after the new start, so the empty store can only come from the
    // start itself. Had the old match stayed until the next landing, a program ended in between
    // would bring it back.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a new deal", [&] { DealPair(1); }},
        {"the same deal again", [&] { sm.GeneralRestartGame(); }},
    };
    for (const auto& [name, next] : cases) {
        SCOPED_TRACE(name);
        // Every round stores a match again first, so the second case does not pass on what the
        // first one cleared.
        Deal(ShortDeal());
        Tap(D(1));
        Land();
        next();
        EXPECT_EQ(Stored("DataInMatch"), "");
        EXPECT_EQ(Stored("ClickCard"), R"({"id":0,"dataCardResumes":[]})");
    }
}

TEST_F(SaveFixture, ATableStoredWonFinishesItsWinOnceItIsLaidOutAgain) {
    // The program ended between the last landing and the win window.
    Deal(ShortDeal());
    // Thirteen face-up cards on each foundation, with ids 13 * f + r: 1 to 13 for the first and 40
    // to 52 for the last. The other piles are left out of this layout altogether.
    std::vector<DataCardResumeGroup> won;
    for (int f = 0; f < 4; ++f) {
        DataCardResumeGroup g{SolitaireEngine::Logic::ThronOfSuit(f), {}};
        for (int r = 1; r <= 13; ++r)
            g.dataCardResumes.push_back({13 * f + r, 0, 0, true, 0});
        won.push_back(g);
    }
    prefs->SetString("DataInMatch", ContinueModeGame::LayoutToJson(won));
    // The layout was put into the store by hand, without a landing, so the settings are written
    // out here too: Relaunch drops those in memory and reads them back.
    ASSERT_TRUE(Shell::PlayerPrefAPI::Set(*prefs));
    Relaunch();
    EXPECT_EQ(settings().calendarData[0], ShortDeal()) << "the won deal is not laid out again";
    EXPECT_EQ(wins, 0) << "the win is seen before the table is laid out";
    runner.RunFor(1);
    EXPECT_EQ(wins, 1);
    // Taken in and forgotten in one commit: the next start deals anew and counts nothing.
    EXPECT_EQ(Stored("DataInMatch"), "");
    // A second start over the same store shows that the win is not taken in twice.
    Relaunch();
    runner.RunFor(1);
    EXPECT_EQ(wins, 1);
    EXPECT_NE(settings().calendarData[0], ShortDeal());
}

TEST_F(SaveFixture, RestartKeepsTheDealPair) {
    // Both ways to restart must forget the moves but keep the pair, unlike a new deal, which
    // brings another one.
    const std::vector<std::pair<const char*, std::function<void()>>> restarts = {
        {"the display's restart", [&] { sm.OnRestartPressed(); }},
        {"the replay dialog's restart", [&] { sm.OnSolutionRestart(); }},
    };
    for (const auto& [name, restart] : restarts) {
        SCOPED_TRACE(name);
        Deal(ShortDeal());
        // Kept from before the first move, as the table that both the restart and the next start
        // have to show.
        const Listing dealt = view.Listing();
        Tap(D(1));
        Land();
        restart();
        EXPECT_EQ(Stored("DataInMatch"), "");
        EXPECT_EQ(view.Listing(), dealt);
        Relaunch();
        EXPECT_EQ(settings().calendarData[0], ShortDeal());
        EXPECT_FALSE(save.isDataInMatch);
        EXPECT_EQ(view.Listing(), dealt) << "not the same deal from its start";
    }
}

// A stored layout that could not be used dealt the match afresh although its steps were intact:
// the table is rebuilt from the steps on the deal, undo and all. Only when the steps cannot be
// used either is the deal dealt afresh, and the player told.
TEST_F(SaveFixture, StoredTextThatDoesNotFitIsRebuiltFromWhatReadsOrDealtAfresh) {
    Deal(ShortDeal());
    // Three tables are kept to tell the outcomes apart: as dealt, after the first step and after
    // both. A deal afresh shows the first, a rebuild the third, and one undo after the rebuild the
    // second.
    const Listing dealt = view.Listing();
    Tap(D(1));
    const Listing tapped = view.Listing();
    Drop(C(7), D(8));
    Land();
    const Listing played = view.Listing();
    const std::string goodSteps = Stored("ClickCard");
    const std::string goodLayout = Stored("DataInMatch");
    // Gives the Ace an id outside the 52 cards. The comma is part of the search so that an id of 2
    // would not match the start of 27. The replaced length is 5 characters for the quoted name and
    // colon, the digits of the id, and 1 for the comma.
    std::string otherDeal = goodLayout;
    otherDeal.replace(otherDeal.find(R"("id":)" + std::to_string(D(1)) + ","),
                      6 + std::to_string(D(1)).size(), R"("id":99,)");
    // The right cards in places no play leads to.
    auto reshaped = [&](const std::function<void(std::vector<DataCardResumeGroup>&)>& change) {
        auto layout = *ContinueModeGame::LayoutFromJson(goodLayout);
        change(layout);
        return ContinueModeGame::LayoutToJson(layout);
    };
    // Returns the pile's card list by reference, so a change reaches the layout itself. The root
    // has to be present, as the result of the search is used without a check.
    auto group = [](std::vector<DataCardResumeGroup> & layout, std::int32_t root) -> auto& {
        return std::find_if(layout.begin(), layout.end(),
                            [root](const auto& g) { return g.id == root; })
            ->dataCardResumes;
    };
    const std::string faceUpStock = reshaped([&](auto& layout) {
        for (auto& c : group(layout, -100))
            c.isOpen = true;
    });
    // The foundation ends with the Ace, three face-down cards, the Eight and the Seven. No card is
    // lost or doubled, so only the rules on piles can refuse it.
    const std::string columnOnAFoundation = reshaped([&](auto& layout) {
        auto& column = group(layout, -108);
        auto& foundation = group(layout, -102);
        foundation.insert(foundation.end(), column.begin(), column.end());
        column.clear();
    });
    // Every card of this deal in a shape the rules allow, but two face-down cards dealt the
    // other way round: another deal's table.
    const std::string swappedDown = reshaped([&](auto& layout) {
        // Both cards lie face down, so the table would look the same to the player; only a
        // comparison with the deal tells the difference.
        auto& column = group(layout, -108);
        ASSERT_FALSE(column[0].isOpen || column[1].isOpen);
        std::swap(column[0], column[1]);
    });
    // The Seven of Clubs straight onto a foundation: no move the rules allow.
    DataCardResumeGroup refused;
    refused.dataCardResumes.push_back({C(7), -101, 0, true, 0});
    const std::string refusedSteps = ContinueModeGame::StepsToJson(refused);
    // Rebuilt keeps table and undo by replaying the steps, LayoutWithoutUndo keeps the table
    // alone, and Afresh goes back to the deal.
    enum class Outcome { Rebuilt, LayoutWithoutUndo, Afresh };
    struct Case {
        const char* name;
        std::string steps, layout, error;
        Outcome outcome;
    };
    // Half of the text ends in the middle of the list, so it cannot parse.
    const std::string cutSteps = goodSteps.substr(0, goodSteps.size() / 2);
    // The error is a piece of the expected log message. The cases go from a bad layout with good
    // steps, through good layouts with unusable steps, to pairs in which neither can be used.
    const std::vector<Case> cases = {
        {"layout cut short", goodSteps, goodLayout.substr(0, 40), "does not read in full",
         Outcome::Rebuilt},
        {"layout of the wrong kind", goodSteps, R"({"private_ad":"x"})", "does not read in full",
         Outcome::Rebuilt},
        {"a card of another deal", goodSteps, otherDeal, "not one of this deal", Outcome::Rebuilt},
        {"another deal's face-down cards", goodSteps, swappedDown, "not one of this deal",
         Outcome::Rebuilt},
        {"a face-up stock", goodSteps, faceUpStock, "cannot come about under the rules",
         Outcome::Rebuilt},
        {"a column on a foundation", goodSteps, columnOnAFoundation,
         "cannot come about under the rules", Outcome::Rebuilt},
        // The layout alone is the table the player saw.
        {"steps cut short", cutSteps, goodLayout, "resumes without undo",
         Outcome::LayoutWithoutUndo},
        {"steps that lead elsewhere", R"({"id":0,"dataCardResumes":[]})", goodLayout,
         "do not lead to the saved layout", Outcome::LayoutWithoutUndo},
        {"steps and layout cut short", cutSteps, goodLayout.substr(0, 40), "does not parse",
         Outcome::Afresh},
        {"layout cut short and no steps stored", "", goodLayout.substr(0, 40), "does not parse",
         Outcome::Afresh},
        {"another deal's layout with steps the rules refuse", refusedSteps, otherDeal,
         "neither the saved layout nor the saved steps", Outcome::Afresh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->SetString("ClickCard", c.steps);
        prefs->SetString("DataInMatch", c.layout);
        prefs->Flush();
        Relaunch();
        EXPECT_TRUE(log.Contains(c.error));
        // Taken once into a variable, because taking the notices also removes them from the store.
        const std::vector<std::string> told = Frame::StoredDataNotices::Take(prefs.get());
        switch (c.outcome) {
            case Outcome::Rebuilt:
                EXPECT_EQ(view.Listing(), played);
                // The tap and the drop: both steps must be held again, not just the table they
                // lead to.
                EXPECT_EQ(Steps(), 2u);
                EXPECT_TRUE(told.empty()) << "nothing was lost, yet the player is told";
                EXPECT_EQ(Stored("DataInMatch"), goodLayout) << "the rebuilt table is not stored";
                EXPECT_EQ(Stored("DataInMatch.corrupt"), c.layout) << "the bad text is lost";
                ASSERT_TRUE(sm.CheckCanUndoCommands());
                sm.OnUndoPressed();
                EXPECT_EQ(view.Listing(), tapped);
                ExpectAgree("after an undo");
                break;
            case Outcome::LayoutWithoutUndo:
                EXPECT_EQ(view.Listing(), played);
                EXPECT_FALSE(sm.CheckCanUndoCommands());
                break;
            case Outcome::Afresh:
                EXPECT_EQ(view.Listing(), dealt);
                EXPECT_EQ(Stored("DataInMatch"), "") << "the bad text would be met again";
                EXPECT_EQ(told,
                          std::vector<std::string>{Frame::StoredDataNotices::MatchUnreadable()});
                break;
        }
        // Tied to the message, since in the last case of a deal afresh both texts parse and are
        // refused for what they say.
        if (std::string(c.error) == "does not parse") {
            EXPECT_EQ(Stored("ClickCard.corrupt"), c.steps) << "the bad text is lost";
            EXPECT_EQ(Stored("DataInMatch.corrupt"), c.layout);
        }
        if (std::string(c.error) == "resumes without undo") {
            EXPECT_EQ(Stored("ClickCard.corrupt"), c.steps) << "the bad text is lost";
        }
        ExpectAgree("after the start");
        // Play goes on and is stored again.
        Tap(D(1));
        Land();
        EXPECT_TRUE(ContinueModeGame::LayoutFromJson(Stored("DataInMatch")));
        // Puts the table back to the deal for the next case. The copies of bad text and the
        // notices are removed as well, so that no case passes on what an earlier one left.
        sm.OnRestartPressed();
        prefs->DeleteKey("ClickCard.corrupt");
        prefs->DeleteKey("DataInMatch.corrupt");
        Frame::StoredDataNotices::Take(prefs.get());
    }
}

TEST_F(SaveFixture, GesturesWaitWhileTheSavedMatchIsRebuilt) {
    Deal(ShortDeal());
    Tap(D(1));
    Land();
    // The same steps as the beginning of Relaunch, which cannot be used here because it waits
    // until the match is playable. This stops after a single frame, while the rebuild is still
    // under way.
    Shell::GameSettings::Release();
    Shell::PlayerPrefAPI::Get(*prefs);
    sm.ResetActivity();
    save.BeginMatch();
    sm.OnNewGame();
    runner.RunFrames(1);
    // A move, a draw and an undo: the first two would add a step and the last would take one away,
    // if they were let through.
    Tap(D(2));
    sm.OnClickDeck();
    sm.OnUndoPressed();
    // Long enough for the rebuild to finish, so the checks see its result and also any gesture
    // that was held back and played late.
    runner.RunFor(1.5);
    EXPECT_EQ(Steps(), 1u) << "a gesture during the rebuild was recorded";
    EXPECT_EQ(view.Pile(-102), (std::vector<int>{D(1)}));
    ExpectAgree("after the rebuild");
}

}  // namespace
}  // namespace MatchTest
