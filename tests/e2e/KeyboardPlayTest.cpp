// Play without a pointer on the booted game: the focus ring moves by the arrow keys, Enter sends
// a card to its best place at once, P picks it up for the pile the ring moves to, D
// draws, Tab reaches the buttons a finger could press, and the stage's shortcuts act.
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "KeyboardFixture.h"
#include "economy/EconomyPopUps.h"
#include "economy/OnlineTaskItem.h"
#include "economy/OnlineTaskScreen.h"
#include "economy/RewardCatalogue.h"
#include "economy/ShowRewardScreen.h"
#include "frame/windows/BackScreen.h"
#include "platform/input/Keys.h"

namespace E2ETest {
namespace {

using App::KeyboardPlay;
using Direction = KeyboardPlay::Direction;
namespace Keys = Platform::Keys;

using KeyboardPlayTest = KeyboardFixture;

TEST_F(KeyboardPlayTest, AWholeDealIsWonByKeysAlone) {
    Boot(2, 1);
    Settle();
    const std::vector<ContractCommand> solution = Stage().GetSolitaire()->GetSolution();
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const ContractCommand& c = solution[i];
        PlayByKeys(c);
        if (HasFatalFailure()) return;
        ASSERT_EQ(View().GetAllCards(), EngineListing())
            << "after step " << i << " " << c.ToString();
        if (c.action == State::Move) {
            const auto moved = View().FindCardItem(c.idFrom);
            ASSERT_TRUE(moved);
            ASSERT_EQ(moved->parentId, c.idTo) << "step " << i << " " << c.ToString();
        }
    }
    EXPECT_TRUE(Stage().GetSolitaire()->IsComplete());
    // Every move was a player's move: counted, and undoable one by one.
    EXPECT_GT(Stage().GetManagerLogic().Player().mMoves, 0);
    EXPECT_TRUE(Stage().CheckCanUndoCommands());
    runner->RunFor(0.7);
    EXPECT_EQ(wins, 1);
}

TEST_F(KeyboardPlayTest, TheRingMovesByWhereThePilesLieAndStopsAtTheEdge) {
    Boot(0, 1);
    Settle();
    KeyboardPlay& k = Keyboard();
    EXPECT_FALSE(k.ringShown()) << "a pointer player sees no ring before a key";
    FocusOn(k.Normalised({-105, -1}));
    Press(Keys::Right);
    EXPECT_EQ(k.focus().pile, -106);
    EXPECT_TRUE(k.ringShown());
    // From the last column nothing lies further right.
    FocusOn(k.Normalised({-111, -1}));
    Press(Keys::Right);
    EXPECT_EQ(k.focus().pile, -111);
    // Up from a column reaches the row of the stock, waste and foundations; down comes back.
    Press(Keys::Up);
    const std::set<int> topRow{-100, -300, -101, -102, -103, -104};
    EXPECT_TRUE(topRow.count(k.focus().pile)) << KeyboardPlay::PileName(k.focus().pile);
    Press(Keys::Down);
    EXPECT_TRUE(k.focus().pile <= -105 && k.focus().pile >= -111);
    // A pointer press hides the ring again.
    TapAt({5, 5});
    EXPECT_FALSE(k.ringShown());
}

TEST_F(KeyboardPlayTest, EscapePutsAPickedCardBackWithoutBeingTheBackKey) {
    Boot(0, 1);
    Settle();
    KeyboardPlay& k = Keyboard();
    const KeyboardPlay::Focus column = k.Normalised({-111, -1});
    FocusOn(column);
    Press(KeyboardPlay::kPickUpKey);
    ASSERT_EQ(k.picked(), column.card);
    Press(Keys::Escape);
    EXPECT_EQ(k.picked(), std::nullopt);
    runner->RunFrames(3);
    EXPECT_FALSE(runner->engine().quitRequested()) << "the Escape also quit the game";
    EXPECT_EQ(View().FindCardItem(column.card)->rootId, -111) << "the card moved";
    // With nothing picked, Escape is the back key again: on the bare table it asks whether to
    // quit, and Escape over that question is its Cancel.
    Press(Keys::Escape);
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Cancel") && WindowsAtRest(); }, 3))
        << "Escape on the bare table did not ask";
    Press(Keys::Escape);
    ASSERT_TRUE(runner->RunUntil([] { return !ButtonPoint("Cancel") && WindowsAtRest(); }, 3));
    EXPECT_FALSE(runner->engine().quitRequested());
}

TEST_F(KeyboardPlayTest, TabReachesOnlyTheButtonsAFingerCouldPressAndEnterPressesThem) {
    Boot(0, 1);
    Settle();
    KeyboardPlay& k = Keyboard();
    // Round the display: every stop a button, then back to the table.
    std::vector<std::string> stops;
    for (int i = 0; i < 60; ++i) {
        Press(Keys::Tab);
        if (!k.control()) break;
        stops.push_back(k.control()->gameObject().name());
    }
    ASSERT_FALSE(stops.empty()) << "Tab found no button on the display";
    EXPECT_EQ(k.control(), nullptr) << "Tab never came back to the table";
    Press(Keys::Tab, Keys::Shift);
    ASSERT_NE(k.control(), nullptr);
    EXPECT_EQ(k.control()->gameObject().name(), stops.back()) << "Shift+Tab goes back";
    Press(Keys::Tab);

    // A move, then Ctrl+N asks first; the dialog's buttons are the only stops now.
    const KeyboardPlay::Focus stock{-100, -1};
    FocusOn(stock);
    Press(Keys::Return);
    Settle();
    ASSERT_GT(Stage().GetManagerLogic().Player().mMoves, 0);
    Press('n', Keys::Ctrl);
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Cancel") && WindowsAtRest(); }, 3))
        << "Ctrl+N after a move did not ask";
    std::set<std::string> dialogStops;
    for (int i = 0; i < 6; ++i) {
        Press(Keys::Tab);
        ASSERT_NE(k.control(), nullptr) << "the table is a stop under a window";
        dialogStops.insert(k.control()->gameObject().name());
    }
    EXPECT_EQ(dialogStops, std::set<std::string>{"ResultButton"});
    // Tab to "Cancel" and press it: the dialog closes and the deal goes on.
    for (int i = 0; i < 6 && Middle(&k.control()->gameObject()) != ButtonPoint("Cancel"); ++i)
        Press(Keys::Tab);
    ASSERT_EQ(Middle(&k.control()->gameObject()), ButtonPoint("Cancel"));
    const int deal = *Stage().dealtPairIndex();
    Press(Keys::Return);
    ASSERT_TRUE(runner->RunUntil([] { return !ButtonPoint("Cancel") && WindowsAtRest(); }, 3));
    EXPECT_EQ(*Stage().dealtPairIndex(), deal);
    EXPECT_GT(Stage().GetManagerLogic().Player().mMoves, 0);

    // Ctrl+Z takes the draw back.
    Press('z', Keys::Ctrl);
    Settle();
    EXPECT_FALSE(Stage().CheckCanUndoCommands());
}

// The fault: the first Tab in a reward window landed on its close mark, so Tab and Enter threw
// the reward away. The focus starts on the way to the reward (Take, or Watch where a video is
// the only way), whether the player presses Tab first or Enter at once.
TEST_F(KeyboardPlayTest, RegressionInARewardWindowTabAndEnterTakeTheRewardInsteadOfClosingIt) {
    auto RewardOpen = [] {
        Frame::PopUpManager* pop = Frame::PopUpManager::Instance();
        Platform::GameObject* w = pop ? pop->ShowRewardScreen.Get() : nullptr;
        return w && w->activeInHierarchy();
    };
    Boot(0, 1, "available");
    Settle();
    KeyboardPlay& k = Keyboard();
    struct Case {
        const char* what;
        Economy::RewardOffer offer;
        bool tabFirst;
        const char* startsOn;
    };
    const Case cases[] = {
        {"gold, Tab round then Enter", Economy::RewardCatalogue::GoldCard(), true, "Get"},
        {"gold, Enter at once", Economy::RewardCatalogue::GoldCard(), false, "Get"},
        {"wand charges for a video", Economy::RewardCatalogue::BuyTips(), true, "Play"},
        {"undo for a video or coins", Economy::RewardCatalogue::UndoShop(), true, "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t gold = Player().mGold;
        const int wands = Player().mMagicBanTime, undos = Player().mUnDoTime;
        // The ring stands on the table as the window opens.
        Press(Keys::Left);
        ASSERT_EQ(k.control(), nullptr);
        ASSERT_NE(Economy::ShowReward(c.offer), nullptr);
        ASSERT_TRUE(runner->RunUntil([&] { return RewardOpen() && WindowsAtRest(); }, 3));
        EXPECT_EQ(k.FirstControlName(), c.startsOn == std::string("Get") ? "Take" : "Watch")
            << "what the window is said to open with";
        if (!c.tabFirst) {
            // A keyboard player sees where Enter lands before pressing it.
            ASSERT_TRUE(k.ringShown());
            runner->RunFrames(2);
            // Find reaches only shown objects.
            const Platform::GameObject* ring = runner->engine().Find("Focus Ring");
            EXPECT_TRUE(ring && ring->activeSelf()) << "no ring on the window's main button";
        }
        // The ring opens on it; Tab goes round the window's controls and comes back to it.
        ASSERT_NE(k.control(), nullptr);
        EXPECT_EQ(k.control()->gameObject().name(), c.startsOn);
        for (int i = 0; c.tabFirst && i < 8; ++i) {
            Press(Keys::Tab);
            ASSERT_NE(k.control(), nullptr) << "Tab left the window";
            if (k.control()->gameObject().name() == c.startsOn) break;
        }
        ASSERT_NE(k.control(), nullptr);
        EXPECT_EQ(k.control()->gameObject().name(), c.startsOn);
        Press(Keys::Return);
        runner->RunFor(0.2);
        if (std::string(c.startsOn) == "Play") {
            // The video plays and the window waits with the reward to take; Tab and Enter
            // again take it.
            ASSERT_TRUE(Video().IsShowing()) << "Enter did not start the video";
            WatchVideo();
            ASSERT_TRUE(RewardOpen()) << "the reward was thrown away";
            runner->RunFrames(2);
            ASSERT_NE(k.control(), nullptr);
            EXPECT_EQ(k.control()->gameObject().name(), "Get");
            Press(Keys::Return);
        }
        ASSERT_TRUE(runner->RunUntil([&] { return !RewardOpen() && WindowsAtRest(); }, 3));
        const bool paid =
            Player().mGold > gold || Player().mMagicBanTime > wands || Player().mUnDoTime > undos;
        EXPECT_TRUE(paid) << "closed without paying";
        runner->RunFor(1);
    }
}

// The same in the gift window: the ring opens on the gift ready to claim, and Enter opens its
// reward.
TEST_F(KeyboardPlayTest, RegressionTheGiftWindowOpensWithTheRingOnTheGiftReadyToClaim) {
    Boot(0, 1);
    Settle();
    KeyboardPlay& k = Keyboard();
    Economy::ShowOnlineTaskScreen();
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    auto* gifts = runner->engine().FindComponentOfType<Economy::OnlineTaskScreen>();
    ASSERT_NE(gifts, nullptr);
    const Economy::OnlineTaskItem* ready = nullptr;
    for (const auto& h : gifts->_loginGiftItemGoup)
        if (const auto* item = h.Get(); item && item->mState == Economy::eTaskState::canGet)
            ready = item;
    ASSERT_NE(ready, nullptr) << "the first start's login gift is not ready";
    ASSERT_NE(k.control(), nullptr);
    EXPECT_EQ(&k.control()->gameObject(), &ready->gameObject());
    Press(Keys::Return);
    ASSERT_TRUE(runner->RunUntil(
        [] {
            Platform::GameObject* w = Frame::PopUpManager::Instance()->ShowRewardScreen.Get();
            return w && w->activeInHierarchy() && WindowsAtRest();
        },
        3))
        << "Enter did not claim the gift";
}

TEST_F(KeyboardPlayTest, TheRingSaysWhatItStandsOn) {
    Boot(0, 1);
    Settle();
    KeyboardPlay& k = Keyboard();
    std::vector<std::string> said;
    k.announce = [&said](const std::string& words) { said.push_back(words); };
    FocusOn(k.Normalised({-107, -1}));
    said.clear();
    Press(Keys::Left);
    const KeyboardPlay::Focus f = k.focus();
    ASSERT_EQ(f.pile, -106);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], KeyboardPlay::CardName(f.card) + ", column 2, 1 card below");
    FocusOn({-100, -1});
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Stock, 24 cards");
    Press('d');
    ASSERT_TRUE(runner->RunUntil([&k] { return !k.acting(); }, 5));
    Settle();
    runner->RunFrames(2);
    EXPECT_EQ(said.back().rfind("Drew ", 0), 0u) << said.back();
    EXPECT_NE(said.back().find(", 23 in the stock"), std::string::npos) << said.back();
    const std::pair<int, const char*> names[] = {{1, "Ace of diamonds"},
                                                 {20, "Seven of hearts"},
                                                 {37, "Jack of clubs"},
                                                 {52, "King of spades"}};
    for (const auto& [card, name] : names)
        EXPECT_EQ(KeyboardPlay::CardName(card), name);
}

}  // namespace
}  // namespace E2ETest

namespace E2ETest {
namespace {

using KeyboardShortcutsTest = KeyboardFixture;

TEST_F(KeyboardShortcutsTest, RedoPlaysTheUndoneStepAgainFreeUntilANewMove) {
    Boot(0, 1, "available");
    Settle();
    Tap(-100);
    Settle();
    const std::string drawn = Table().dump()["piles"].dump();
    Press('u');
    Settle();
    ASSERT_EQ(Player().mUnDoTime, 4) << "the undo spent no charge";
    ASSERT_FALSE(Stage().CheckCanUndoCommands());
    for (const int mods : {Keys::Ctrl, Keys::Ctrl | Keys::Shift}) {
        const int key = mods & Keys::Shift ? 'z' : 'y';
        SCOPED_TRACE(mods & Keys::Shift ? "Ctrl+Shift+Z" : "Ctrl+Y");
        const int charges = Player().mUnDoTime;
        Press(key, mods);
        Settle();
        EXPECT_EQ(Table().dump()["piles"].dump(), drawn) << "the draw did not come back";
        EXPECT_EQ(Player().mUnDoTime, charges) << "the redo cost a charge";
        EXPECT_EQ(Table().dump()["steps"], 1) << "the match save lost the step";
        // Nothing more to redo.
        Press(key, mods);
        Settle();
        EXPECT_EQ(Table().dump()["piles"].dump(), drawn);
        Press('u');
        Settle();
    }
    // A new move ends the redo.
    Tap(-100);
    Settle();
    Tap(-100);
    Settle();
    const std::string twoDraws = Table().dump()["piles"].dump();
    Press('y', Keys::Ctrl);
    Settle();
    EXPECT_EQ(Table().dump()["piles"].dump(), twoDraws) << "a redo after a new move";
}

TEST_F(KeyboardShortcutsTest, EnterOnAFoundationsTopCardLeavesItThere) {
    // A deal's solution played until a foundation's top card could go down to a column.
    std::optional<KeyboardPlay::Focus> top;
    for (int deal = 0; deal < 8 && !top; ++deal) {
        Boot(deal, 1);
        Settle();
        const std::vector<ContractCommand> solution = Stage().GetSolitaire()->GetSolution();
        for (std::size_t i = 0; i < solution.size() && !top; ++i) {
            Play(solution[i]);
            if (HasFatalFailure()) return;
            for (int f = -101; f >= -104 && !top; --f) {
                const auto cards = PileIds(f);
                if (!cards.empty() && Stage().GetSolitaire()->HasBetterPlace(cards.back()))
                    top = KeyboardPlay::Focus{f, cards.back()};
            }
        }
        if (top) break;
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
    ASSERT_TRUE(top) << "no foundation card of the first deals could go down to a column";
    FocusOn(*top);
    if (HasFatalFailure()) return;
    Press(Keys::Return);
    runner->RunFor(0.2);
    Settle();
    EXPECT_EQ(RootOf(top->card), top->pile) << "Enter took the card off its foundation";
}

// Keys pressed while a new deal's cards fly onto the table are not lost: D pressed during the
// deal draws once the deal lies on the table (it was dropped).
TEST_F(KeyboardShortcutsTest, KeysPressedWhileTheCardsAreDealtAreQueuedNotDropped) {
    Boot(0, 1);
    Settle();
    Press('n');  // no move yet: a new deal at once
    ASSERT_TRUE(runner->RunUntil([] { return !Table().ready(); }, 2)) << "no new deal";
    // The key lays the deal down at once and is then applied.
    Press('d');
    ASSERT_TRUE(runner->RunUntil([] { return Table().ready(); }, 10));
    runner->RunFor(1);
    Settle();
    EXPECT_EQ(PileIds(-300).size(), 1u) << "the D pressed during the deal was lost";
}

TEST_F(KeyboardShortcutsTest, KeysPressedWhileACardFliesAllActInTheirOrder) {
    // Deal 2 holds two column cards with a place each.
    Boot(1, 1);
    Settle();
    // The special cards are drawn at random: one turned up by the first move opens its reward
    // window, which rightly takes the keys' place.
    for (auto& [id, card] : View().Registry().All())
        if (!card->isRoot) card->Rest();
    std::vector<std::int32_t> movers;
    for (int column = -105; column >= -111; --column) {
        const auto ids = PileIds(column);
        if (!ids.empty() && Stage().GetSolitaire()->HasBetterPlace(ids.back()))
            movers.push_back(ids.back());
    }
    ASSERT_GE(movers.size(), 2u);
    const std::int32_t first = movers[0], second = movers[1];
    const std::int32_t from = RootOf(second);
    // The keys that take the ring from the first card to the second, then to the second's
    // place, found on the table at rest.
    KeyboardPlay& k = Keyboard();
    auto path = [&k](KeyboardPlay::Focus a, KeyboardPlay::Focus b) {
        using Key = std::pair<int, int>;
        auto key = [](const KeyboardPlay::Focus& f) { return Key{f.pile, f.card}; };
        std::map<Key, std::pair<Key, Direction>> came;
        std::map<Key, KeyboardPlay::Focus> seen{{key(a), a}};
        std::deque<KeyboardPlay::Focus> open{a};
        while (!open.empty() && !seen.count(key(b))) {
            const KeyboardPlay::Focus f = open.front();
            open.pop_front();
            for (Direction d :
                 {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
                const KeyboardPlay::Focus n = k.Neighbour(f, d);
                if (seen.count(key(n))) continue;
                seen[key(n)] = n;
                came[key(n)] = {key(f), d};
                open.push_back(n);
            }
        }
        std::vector<int> keys;
        for (Key at = key(b); at != key(a) && came.count(at); at = came[at].first)
            keys.insert(keys.begin(), KeyOf(came[at].second));
        return keys;
    };
    const std::int32_t place = Stage().GetSolitaire()->GetBetterPlace(second);
    const std::int32_t placePile = place < 0 ? place : RootOf(place);
    const auto toSecond = path({RootOf(first), first}, {from, second});
    const auto toPlace = path({from, second}, k.Normalised({placePile, -1}));
    FocusOn({RootOf(first), first});
    if (HasFatalFailure()) return;
    Press(Keys::Return);
    ASSERT_TRUE(runner->RunUntil([] { return Table().busy(); }, 2)) << "the card never flew";
    // While it flies: the ring to the second card, picked up, carried to its place, dropped.
    for (int key : toSecond)
        Press(key);
    Press(KeyboardPlay::kPickUpKey);
    for (int key : toPlace)
        Press(key);
    Press(Keys::Return);
    runner->RunFor(2);
    Settle();
    EXPECT_NE(RootOf(second), from) << "the keys pressed during the flight were lost";
}

}  // namespace
}  // namespace E2ETest
