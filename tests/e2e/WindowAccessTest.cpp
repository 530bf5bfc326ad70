// The game's windows by keyboard and voice on the booted game, heard through a recording voice:
// a window that opens takes the ring and is read out, no key reaches the table under it, its
// lists scroll by keys, controls are read with their state, and the table's shortcuts say what
// they did.
#include <algorithm>
#include <functional>
#include <iterator>
#include <set>

#include "SpeakingFixture.h"
#include "app/stage/KeyboardPlay.h"
#include "app/stage/SpokenTable.h"
#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "frame/windows/GuideScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UIScrollRectFocus.h"
#include "platform/input/Keys.h"
#include "platform/ui/ScrollRect.h"

namespace E2ETest {
namespace {

using App::KeyboardPlay;
namespace Keys = Platform::Keys;

void OpenWindow(Frame::PopUpManager& p, Platform::Handle<Platform::GameObject> window) {
    if (Platform::GameObject* w = window.Get()) p.ShowWindow(*w);
}

class WindowAccessTest : public SpeakingFixture {
protected:
    static Frame::PopUpManager& PopUp() { return *Frame::PopUpManager::Instance(); }
    static Economy::PlayerData& Player() {
        return *Economy::GameDataManager::Instance().mPlayerData;
    }
    // Boots deal 0 of draw one with speech on and the ring shown on the table.
    void BootSpeaking() {
        Boot(0, 1);
        Settle();
        Press('v');
        Press(Keys::Left);
    }
    void OpenAndRest(const std::function<void(Frame::PopUpManager&)>& open) {
        open(PopUp());
        ASSERT_TRUE(runner->RunUntil([] { return PopUp().TopWindow() && WindowsAtRest(); }, 3));
        runner->RunFrames(12);
    }
    // The names of the controls Tab reaches in the open window, once round.
    std::vector<std::string> TabStops() {
        std::vector<std::string> stops;
        for (int i = 0; i < 60; ++i) {
            Press(Keys::Tab);
            const Platform::Component* c = Keyboard().control();
            if (!c) break;
            const std::string words = KeyboardPlay::ControlWords(*c);
            if (!stops.empty() && words == stops.front()) break;
            stops.push_back(words);
        }
        return stops;
    }
    static bool Within(const Platform::GameObject* o, const Platform::GameObject* window) {
        for (; o; o = o->parent())
            if (o == window) return true;
        return false;
    }
};

struct FirstControlCase {
    const char* window;
    std::function<void(Frame::PopUpManager&)> open;
    // What is said on opening: the window's words, then its first control in words.
    const char* said;
};

TEST_F(WindowAccessTest, EachWindowOpensWithTheRingOnItsFirstControlAndIsReadOutWithIt) {
    const FirstControlCase cases[] = {
        {"main menu", [](Frame::PopUpManager& p) { p.ShowMainMenu(); }, "Solitaire. Play, button"},
        {"settings", [](Frame::PopUpManager& p) { p.ShowSettings(); },
         "Settings. Sound, on, switch"},
        {"skin shop", [](Frame::PopUpManager& p) { p.ShowSkinShop(); },
         "Skins. Card Backs, selected, button"},
        {"lucky wheel", [](Frame::PopUpManager& p) { p.ShowLuckPanel(); },
         "Lucky Wheel. Free Spin, button"},
        {"rules", [](Frame::PopUpManager& p) { p.ShowRule(); }, "Rules. Back, button"},
        {"gifts", [](Frame::PopUpManager& p) { OpenWindow(p, p._onlineTaskScreen); },
         "Gifts. Come back every day. Day 1, 20 coins, not yet, button"},
        {"statistics", [](Frame::PopUpManager& p) { OpenWindow(p, p.statsScreen); },
         "STATISTICS. Games played. RESET STATS, button"},
        {"calendar", [](Frame::PopUpManager& p) { OpenWindow(p, p.calendarScreen); },
         "MARCH 2026. Previous month, button"},
        {"a dialog, its text with its first button",
         [](Frame::PopUpManager& p) {
             p.ShowDialog("NEW GAME", "Leave this deal and start a new one?",
                          {{"New Game", 1, [] {}}, {"Cancel", 2, [] {}}});
         },
         "NEW GAME. Leave this deal and start a new one? New Game, button"},
    };
    BootSpeaking();
    for (const FirstControlCase& c : cases) {
        SCOPED_TRACE(c.window);
        voice->said.clear();
        OpenAndRest(c.open);
        if (HasFatalFailure()) return;
        const Platform::Component* first = Keyboard().control();
        ASSERT_NE(first, nullptr) << "the ring stayed behind the window";
        EXPECT_TRUE(Within(&first->gameObject(), PopUp().TopWindow()));
        EXPECT_TRUE(Keyboard().ringShown());
        ASSERT_FALSE(voice->said.empty()) << "nothing was said as the window opened";
        EXPECT_EQ(voice->said.front(), c.said);
        EXPECT_EQ(voice->said.size(), 1u) << Last();
        while (PopUp().TopWindow()) {
            PopUp().Close();
            ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        }
        runner->RunFrames(3);
    }
}

// No window's control is read as a bare number or an object's name: each says what it is for.
TEST_F(WindowAccessTest, EveryControlIsReadWithItsNameAndStateNeverABareNumber) {
    const std::function<void(Frame::PopUpManager&)> windows[] = {
        [](Frame::PopUpManager& p) { p.ShowMainMenu(); },
        [](Frame::PopUpManager& p) { p.ShowSettings(); },
        [](Frame::PopUpManager& p) { p.ShowSkinShop(); },
        [](Frame::PopUpManager& p) { OpenWindow(p, p._onlineTaskScreen); },
        [](Frame::PopUpManager& p) { OpenWindow(p, p.calendarScreen); },
        [](Frame::PopUpManager& p) { p.ShowGuideScreen(); },
    };
    BootSpeaking();
    std::vector<std::string> all;
    for (const auto& open : windows) {
        OpenAndRest(open);
        if (HasFatalFailure()) return;
        for (const std::string& words : TabStops()) {
            all.push_back(words);
            const std::string name = words.substr(0, words.find(','));
            EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](unsigned char ch) {
                return std::isalpha(ch);
            })) << words;
            for (const char* objectName : {"PageDot", "BuyBtn", "ApplyBtn", "Prev", "Login 0"})
                EXPECT_NE(name, objectName) << words;
        }
        while (PopUp().TopWindow()) {
            PopUp().Close();
            ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        }
    }
    // The switches say their state, a choice says which is chosen, a price its item.
    auto has = [&all](const std::string& words) {
        return std::find(all.begin(), all.end(), words) != all.end();
    };
    EXPECT_TRUE(has("Left hand, off, switch"));
    EXPECT_TRUE(has("Draw 1, selected, button"));
    EXPECT_TRUE(has("Draw 3, button"));
    EXPECT_TRUE(has("Buy Ruby, 800 coins, button"));
    EXPECT_TRUE(has("Day 2, 40 coins, not yet, button"));
}

// A key pressed under a window never reaches the table: the arrows, D, P, the letters of the
// display's buttons and their Ctrl forms leave every card where it was and spend nothing.
TEST_F(WindowAccessTest, KeysPressedUnderAnOpenWindowLeaveTheTableUnchanged) {
    BootSpeaking();
    Press('d');  // a move, so that undo and a new deal would act
    Settle();
    const auto table = Table().dump()["piles"];
    const int undos = Player().mUnDoTime, wands = Player().mMagicBanTime, moves = Player().mMoves;
    const KeyboardPlay::Focus focus = Keyboard().focus();
    const struct {
        int key;
        int mods;
    } keys[] = {{Keys::Left, 0},
                {Keys::Right, 0},
                {Keys::Up, 0},
                {Keys::Down, 0},
                {'d', 0},
                {'p', 0},
                {'h', 0},
                {'u', 0},
                {'w', 0},
                {'a', 0},
                {'s', 0},
                {'n', 0},
                {'r', 0},
                {'z', Keys::Ctrl},
                {'n', Keys::Ctrl},
                {'y', Keys::Ctrl},
                {Keys::Return, 0},
                {Keys::Space, 0},
                {Keys::PageDown, 0},
                {Keys::End, 0}};
    // A dialog whose buttons do nothing: Enter presses them, and the table hears nothing.
    OpenAndRest([](Frame::PopUpManager& p) {
        p.ShowDialog("A QUESTION", "Nothing happens whatever is pressed here.",
                     {{"Yes", 1, [] {}}, {"No", 2, [] {}}});
    });
    if (HasFatalFailure()) return;
    Platform::GameObject* dialog = PopUp().TopWindow();
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        Press(k.key, k.mods);
        runner->RunFor(0.5);
        EXPECT_EQ(Table().dump()["piles"], table) << "the key reached the table";
        EXPECT_EQ(Player().mUnDoTime, undos);
        EXPECT_EQ(Player().mMagicBanTime, wands);
        EXPECT_EQ(Player().mMoves, moves);
        EXPECT_EQ(PopUp().TopWindow(), dialog) << "another window opened over the dialog";
        EXPECT_EQ(Keyboard().focus(), focus);
        EXPECT_EQ(Keyboard().picked(), std::nullopt);
    }
}

TEST_F(WindowAccessTest, KeyScrollingReachesTheSkinShopsLowerRowsAndTheRulesEnd) {
    BootSpeaking();
    OpenAndRest([](Frame::PopUpManager& p) { p.ShowSkinShop(); });
    if (HasFatalFailure()) return;
    auto stops = [this] {
        const std::vector<std::string> shown = Keyboard().ReachableControls();
        return std::set<std::string>(shown.begin(), shown.end());
    };
    const std::set<std::string> before = stops();
    Press(Keys::End);
    runner->RunFrames(3);
    const std::set<std::string> after = stops();
    std::vector<std::string> reached;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(reached));
    ASSERT_EQ(reached.size(), 1u) << "End showed no row that was out of reach";
    EXPECT_EQ(reached.front(), "Applied Classic, button") << "the last row is the skin in use";
    // Home goes back to the first rows; Page Down reaches the lower ones too.
    Press(Keys::Home);
    runner->RunFrames(3);
    EXPECT_EQ(stops(), before);
    for (int i = 0; i < 4; ++i)
        Press(Keys::PageDown);
    runner->RunFrames(3);
    EXPECT_EQ(stops(), after);
    // Tab alone goes down the whole list: at the last row that shows, the next comes into view.
    Press(Keys::Home);
    std::vector<std::string> tabbed;
    for (int i = 0; i < 30 && (tabbed.empty() || tabbed.back() != "Close, button"); ++i) {
        Press(Keys::Tab);
        tabbed.push_back(KeyboardPlay::ControlWords(*Keyboard().control()));
    }
    EXPECT_NE(std::find(tabbed.begin(), tabbed.end(), "Applied Classic, button"), tabbed.end())
        << "Tab never reached the last row";
    EXPECT_NE(std::find(tabbed.begin(), tabbed.end(), "Buy Ruby, 800 coins, button"), tabbed.end());
    PopUp().Close();
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest() && !PopUp().TopWindow(); }, 3));

    // The rules' text: the arrows move it a line, End shows its end, Home its start.
    OpenAndRest([](Frame::PopUpManager& p) { p.ShowRule(); });
    if (HasFatalFailure()) return;
    auto* text = PopUp().TopWindow()->GetComponentInChildren<Platform::UI::ScrollRect>();
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->verticalNormalizedPosition(), 1.0f);
    Press(Keys::Down);
    const float down = text->verticalNormalizedPosition();
    EXPECT_LT(down, 1.0f);
    EXPECT_GT(down, 0.0f);
    Press(Keys::Up);
    EXPECT_FLOAT_EQ(text->verticalNormalizedPosition(), 1.0f);
    Press(Keys::End);
    EXPECT_FLOAT_EQ(text->verticalNormalizedPosition(), 0.0f);
    Press(Keys::PageUp);
    EXPECT_GT(text->verticalNormalizedPosition(), 0.0f);
    Press(Keys::Home);
    EXPECT_FLOAT_EQ(text->verticalNormalizedPosition(), 1.0f);
}

TEST_F(WindowAccessTest, HintUndoAutoCompleteAndASwitchAreSpokenWithTheirResultAndState) {
    BootSpeaking();
    Press('u');
    EXPECT_EQ(Last(), "Nothing to undo");
    Press('d');
    Rest();
    EXPECT_EQ(Last().rfind("Drew ", 0), 0u) << Last();
    const int undos = Player().mUnDoTime;
    Press('u');
    Settle();
    EXPECT_EQ(Player().mUnDoTime, undos - 1);
    EXPECT_EQ(Last(), "Move undone, " + std::to_string(undos - 1) + " undos left");
    // Deal 0 opens with a move to a foundation.
    const auto hints = Stage().HintsShown();
    ASSERT_FALSE(hints.empty());
    const ContractCommand hint = hints.front();
    ASSERT_EQ(hint.action, ContractCommand::State::Move);
    Press('h');
    EXPECT_EQ(Last(), "Hint: " + KeyboardPlay::CardName(hint.idFrom) + " onto " +
                          (hint.idTo < 0 ? KeyboardPlay::PileName(hint.idTo)
                                         : KeyboardPlay::CardName(hint.idTo)));
    Settle();
    Press('a');
    EXPECT_EQ(Last(), "Auto-complete waits until every card is face up");

    // A switch in the settings: read with its state, and again with the new one once pressed.
    OpenAndRest([](Frame::PopUpManager& p) { p.ShowSettings(); });
    if (HasFatalFailure()) return;
    EXPECT_EQ(Last(), "Settings. Sound, on, switch");
    Press(Keys::Return);
    runner->RunFrames(3);
    EXPECT_EQ(Last(), "Sound, off, switch");
    Press(Keys::Return);
    runner->RunFrames(3);
    EXPECT_EQ(Last(), "Sound, on, switch");
}

// The guide's pages turn by the arrow keys, one page a press, in the game as in the gallery: the
// keys' scrolling leaves a paged view to itself.
TEST_F(WindowAccessTest, TheGuideStillTurnsOnePageAnArrowWhileTheKeysScrollWindows) {
    BootSpeaking();
    OpenAndRest([](Frame::PopUpManager& p) { p.ShowGuideScreen(); });
    if (HasFatalFailure()) return;
    const auto* guide = PopUp().TopWindow()->GetComponentInChildren<Frame::GuideScreen>();
    ASSERT_NE(guide, nullptr);
    const Frame::UIScrollRectFocus* pages = guide->pages.Get();
    ASSERT_NE(pages, nullptr);
    ASSERT_GT(pages->GetTotalPages(), 2);
    auto* view = pages->gameObject().GetComponent<Platform::UI::ScrollRect>();
    ASSERT_NE(view, nullptr);
    for (const auto& [key, page] : {std::pair{Keys::Right, 1}, {Keys::Right, 2}, {Keys::Left, 1}}) {
        Press(key);
        runner->RunFor(1);
        EXPECT_EQ(pages->GetCurrentPageIndex(), page);
        EXPECT_NEAR(view->horizontalNormalizedPosition(),
                    static_cast<float>(page) / static_cast<float>(pages->GetTotalPages() - 1),
                    0.01f);
    }
}

// S on a fresh deal replays its stored solution and says so.
TEST_F(WindowAccessTest, TheSolutionKeySaysTheSolutionPlays) {
    BootSpeaking();
    Press('s');
    EXPECT_TRUE(Stage().IsSolutionPlaying());
    EXPECT_EQ(Last(), "Playing the solution");
}

// One back key over the whole stack, from the top down: a dialog over the settings is answered
// with its own Cancel (whose action runs), a dialog without a way out is closed, the settings
// close, and on the bare table the game asks before it quits.
TEST_F(WindowAccessTest, TheBackKeyAnswersEveryWindowOnTheStackFromTheTop) {
    BootSpeaking();
    int cancelled = 0;
    auto rest = [this] {
        runner->RunFrames(3);
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    };
    OpenAndRest([](Frame::PopUpManager& p) { p.ShowSettings(); });
    if (HasFatalFailure()) return;
    Platform::GameObject* settings = PopUp().TopWindow();
    OpenAndRest([&cancelled](Frame::PopUpManager& p) {
        p.ShowDialog("A QUESTION", "Cancel runs its own action.",
                     {{"Ok", 1, [] {}}, {"Cancel", 2, [&cancelled] {
                                             ++cancelled;
                                             Frame::PopUpManager::Instance()->Close();
                                         }}});
    });
    if (HasFatalFailure()) return;
    Press(Keys::Escape);
    rest();
    EXPECT_EQ(cancelled, 1) << "the dialog's Cancel was not pressed";
    EXPECT_EQ(PopUp().TopWindow(), settings);
    OpenAndRest([](Frame::PopUpManager& p) {
        p.ShowDialog("A QUESTION", "No way out but the answers.", {{"Yes", 1, [] {}}});
    });
    if (HasFatalFailure()) return;
    Press(Keys::Escape);
    rest();
    EXPECT_EQ(PopUp().TopWindow(), settings) << "the dialog without a way out stayed";
    EXPECT_FALSE(runner->engine().quitRequested());
    Press(Keys::Escape);
    rest();
    EXPECT_EQ(PopUp().TopWindow(), nullptr) << "the settings stayed open";
    EXPECT_EQ(PopUp().BackKeyWindows(), 0u);
    Press(Keys::Escape);
    rest();
    ASSERT_NE(PopUp().TopWindow(), nullptr) << "the bare table did not ask";
    EXPECT_EQ(Last(), "QUIT. Quit the game? Quit, button");
    Press(Keys::Escape);
    rest();
    EXPECT_EQ(PopUp().TopWindow(), nullptr);
    EXPECT_FALSE(runner->engine().quitRequested());
}

// The fault: every single Enter waited 300 ms for a possible second press before the card
// moved. Now the card is on its way by the next frame, and P is the pick-up.
TEST_F(WindowAccessTest, RegressionASingleEnterMovesTheCardAtOnce) {
    Boot(0, 1);
    Settle();
    std::optional<KeyboardPlay::Focus> movable;
    for (int pile = -105; pile >= -111 && !movable; --pile) {
        const auto cards = PileIds(pile);
        if (!cards.empty() && Stage().solitaire->HasBetterPlace(cards.back()))
            movable = KeyboardPlay::Focus{pile, cards.back()};
    }
    ASSERT_TRUE(movable) << "deal 0 has no column card with a better place";
    FocusOn(*movable);
    if (HasFatalFailure()) return;
    Press(Keys::Return);
    EXPECT_TRUE(Table().busy() || RootOf(movable->card) != movable->pile)
        << "the card waited for a second press";
    Settle();
    EXPECT_NE(RootOf(movable->card), movable->pile);
    EXPECT_EQ(Keyboard().picked(), std::nullopt) << "a single Enter picked the card up";
}

}  // namespace
}  // namespace E2ETest
