// Play without a pointer on the booted game: the focus ring moves by the arrow keys, Enter sends
// a card to its best place or, pressed twice, picks it up for the pile the ring moves to, D
// draws, Tab reaches the buttons a finger could press, and the stage's shortcuts act.
#include <deque>
#include <map>
#include <set>

#include "BootedTable.h"
#include "app/stage/KeyboardPlay.h"
#include "frame/windows/BackScreen.h"
#include "platform/input/Keys.h"

namespace E2ETest {
namespace {

using App::KeyboardPlay;
using Direction = KeyboardPlay::Direction;
namespace Keys = Platform::Keys;

class KeyboardPlayTest : public BootedTable {
protected:
    KeyboardPlay& Keyboard() {
        auto* k = runner->engine().FindComponentOfType<KeyboardPlay>();
        EXPECT_NE(k, nullptr);
        return *k;
    }
    // A key down on one frame and up on the next, as a person presses it.
    void Press(int key, int mods = 0) {
        const double now = runner->engine().time().realtimeSinceStartup();
        runner->Schedule(now + 0.5 * runner->frameInterval(),
                         Platform::InputEvent::KeyDown(key, mods));
        runner->Schedule(now + 1.5 * runner->frameInterval(),
                         Platform::InputEvent::KeyUp(key, mods));
        runner->RunFrames(3);
    }
    static int KeyOf(Direction d) {
        switch (d) {
            case Direction::Left:
                return Keys::Left;
            case Direction::Right:
                return Keys::Right;
            case Direction::Up:
                return Keys::Up;
            case Direction::Down:
                return Keys::Down;
        }
        return 0;
    }
    // Presses the arrow keys of a shortest way (found over the ring's own moves) to `want`.
    void FocusOn(KeyboardPlay::Focus want) {
        const KeyboardPlay& k = Keyboard();
        using Key = std::pair<int, int>;
        auto key = [](const KeyboardPlay::Focus& f) { return Key{f.pile, f.card}; };
        const KeyboardPlay::Focus start = k.Normalised(k.focus());
        std::map<Key, std::pair<Key, Direction>> came;
        std::map<Key, KeyboardPlay::Focus> seen{{key(start), start}};
        std::deque<KeyboardPlay::Focus> open{start};
        while (!open.empty() && !seen.count(key(want))) {
            const KeyboardPlay::Focus f = open.front();
            open.pop_front();
            for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
                const KeyboardPlay::Focus n = k.Neighbour(f, d);
                if (seen.count(key(n))) continue;
                seen[key(n)] = n;
                came[key(n)] = {key(f), d};
                open.push_back(n);
            }
        }
        ASSERT_TRUE(seen.count(key(want)))
            << "no arrow keys lead to " << KeyboardPlay::PileName(want.pile) << " card "
            << want.card;
        std::vector<Direction> path;
        for (Key at = key(want); at != key(start); at = came[at].first)
            path.push_back(came[at].second);
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            Press(KeyOf(*it));
        ASSERT_EQ(Keyboard().focus(), want);
    }
    // Plays one command of the stored solution by keys.
    void PlayByKeys(const ContractCommand& c) {
        switch (c.action) {
            case State::Move: {
                FocusOn({RootOf(c.idFrom), c.idFrom});
                if (HasFatalFailure()) return;
                if (IsFoundation(RootOf(c.idTo))) {
                    // Enter once: the card goes to its best place, its foundation.
                    Press(Keys::Return);
                    runner->RunFor(KeyboardPlay::kDoublePress + 0.1);
                } else {
                    // Enter twice picks it up; the ring goes to the target pile, Enter drops it.
                    Press(Keys::Space);
                    Press(Keys::Return);
                    ASSERT_EQ(Keyboard().picked(), c.idFrom);
                    const int target = c.idTo < 0 ? c.idTo : RootOf(c.idTo);
                    FocusOn(Keyboard().Normalised({target, -1}));
                    if (HasFatalFailure()) return;
                    Press(Keys::Return);
                }
                break;
            }
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                for (int i = DrawTaps(c.action); i > 0; --i) {
                    Press('d');
                    Settle();
                }
                break;
            }
            case State::ReverseDeck:
                // The stock's own place: Enter on the empty stock turns the waste over.
                FocusOn({-100, -1});
                if (HasFatalFailure()) return;
                Press(Keys::Return);
                break;
            default:
                break;
        }
        ASSERT_TRUE(runner->RunUntil([this] { return !Keyboard().acting(); }, 5))
            << "the keys' gesture never ended";
        Settle();
    }
};

TEST_F(KeyboardPlayTest, AWholeDealIsWonByKeysAlone) {
    Boot(2, 1);
    Settle();
    const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const ContractCommand& c = solution[i];
        PlayByKeys(c);
        if (HasFatalFailure()) return;
        ASSERT_EQ(View().GetAllCards(), EngineListing()) << "after step " << i << " " << c.ToString();
        if (c.action == State::Move) {
            const auto moved = View().FindCardItem(c.idFrom);
            ASSERT_TRUE(moved);
            ASSERT_EQ(moved->parentId, c.idTo) << "step " << i << " " << c.ToString();
        }
    }
    EXPECT_TRUE(Stage().solitaire->IsComplete());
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
    Press(Keys::Return);
    Press(Keys::Return);
    ASSERT_EQ(k.picked(), column.card);
    Press(Keys::Escape);
    EXPECT_EQ(k.picked(), std::nullopt);
    runner->RunFrames(3);
    EXPECT_FALSE(runner->engine().quitRequested()) << "the Escape also quit the game";
    EXPECT_EQ(View().FindCardItem(column.card)->rootId, -111) << "the card moved";
    // With nothing picked, Escape is the back key again: on the bare table it quits.
    Press(Keys::Escape);
    runner->RunFrames(2);
    EXPECT_TRUE(runner->engine().quitRequested());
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
    EXPECT_EQ(said.back(), "Draw");
    const std::pair<int, const char*> names[] = {
        {1, "Ace of diamonds"}, {20, "Seven of hearts"}, {37, "Jack of clubs"}, {52, "King of spades"}};
    for (const auto& [card, name] : names)
        EXPECT_EQ(KeyboardPlay::CardName(card), name);
}

}  // namespace
}  // namespace E2ETest
