// Play without a pointer on the booted game: the focus ring moves by the arrow keys, Enter sends
// a card to its best place or, pressed twice, picks it up for the pile the ring moves to, D
// draws, Tab reaches the buttons a finger could press, and the stage's shortcuts act.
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
        {"gold, Tab then Enter", Economy::RewardCatalogue::GoldCard(), true, "Get"},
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
        if (c.tabFirst) {
            Press(Keys::Tab);
            ASSERT_NE(k.control(), nullptr);
            EXPECT_EQ(k.control()->gameObject().name(), c.startsOn);
        }
        Press(Keys::Return);
        runner->RunFor(0.2);
        if (std::string(c.startsOn) == "Play") {
            // The video plays and the window waits with the reward to take; Tab and Enter
            // again take it.
            ASSERT_TRUE(Video().IsShowing()) << "Enter did not start the video";
            WatchVideo();
            ASSERT_TRUE(RewardOpen()) << "the reward was thrown away";
            Press(Keys::Tab);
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

// The same in the gift window: the first Tab lands on the gift ready to claim, and Enter
// opens its reward.
TEST_F(KeyboardPlayTest, RegressionInTheGiftWindowTheFirstTabLandsOnTheGiftReadyToClaim) {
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
    Press(Keys::Tab);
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
    const std::pair<int, const char*> names[] = {
        {1, "Ace of diamonds"}, {20, "Seven of hearts"}, {37, "Jack of clubs"}, {52, "King of spades"}};
    for (const auto& [card, name] : names)
        EXPECT_EQ(KeyboardPlay::CardName(card), name);
}

}  // namespace
}  // namespace E2ETest
