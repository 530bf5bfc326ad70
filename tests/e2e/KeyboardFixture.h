// The booted table played by keys alone, shared by the keyboard and speech tests.
#pragma once

#include <deque>
#include <map>

#include "BootedTable.h"
#include "app/stage/KeyboardPlay.h"
#include "platform/input/Keys.h"

namespace E2ETest {

// The booted table played by keys: presses, the ring walked by arrow keys to a card or pile, and
// a stored solution played by keys alone.
class KeyboardFixture : public BootedTable {
protected:
    using Direction = App::KeyboardPlay::Direction;

    App::KeyboardPlay& Keyboard() {
        auto* k = runner->engine().FindComponentOfType<App::KeyboardPlay>();
        EXPECT_NE(k, nullptr);
        return *k;
    }
    // The ids of pile `root`'s cards, bottom to top, as the dump lists them.
    static std::vector<std::int32_t> PileIds(std::int32_t root) {
        std::vector<std::int32_t> ids;
        const nlohmann::ordered_json dump = App::ScriptPlayer::Table().dump();
        for (const auto& card : dump["piles"][std::to_string(root)])
            ids.push_back(card[0].get<std::int32_t>());
        return ids;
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
                return Platform::Keys::Left;
            case Direction::Right:
                return Platform::Keys::Right;
            case Direction::Up:
                return Platform::Keys::Up;
            case Direction::Down:
                return Platform::Keys::Down;
        }
        return 0;
    }
    // Presses the arrow keys of a shortest way (found over the ring's own moves) to `want`.
    void FocusOn(App::KeyboardPlay::Focus want) {
        const App::KeyboardPlay& k = Keyboard();
        using Key = std::pair<int, int>;
        auto key = [](const App::KeyboardPlay::Focus& f) { return Key{f.pile, f.card}; };
        const App::KeyboardPlay::Focus start = k.Normalised(k.focus());
        std::map<Key, std::pair<Key, Direction>> came;
        std::map<Key, App::KeyboardPlay::Focus> seen{{key(start), start}};
        std::deque<App::KeyboardPlay::Focus> open{start};
        while (!open.empty() && !seen.count(key(want))) {
            const App::KeyboardPlay::Focus f = open.front();
            open.pop_front();
            for (Direction d :
                 {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
                const App::KeyboardPlay::Focus n = k.Neighbour(f, d);
                if (seen.count(key(n))) continue;
                seen[key(n)] = n;
                came[key(n)] = {key(f), d};
                open.push_back(n);
            }
        }
        ASSERT_TRUE(seen.count(key(want)))
            << "no arrow keys lead to " << App::KeyboardPlay::PileName(want.pile) << " card "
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
                    // Enter: the card goes to its best place, its foundation, at once.
                    Press(Platform::Keys::Return);
                } else {
                    // P picks it up; the ring goes to the target pile, Enter drops it.
                    Press(App::KeyboardPlay::kPickUpKey);
                    ASSERT_EQ(Keyboard().picked(), c.idFrom);
                    const int target = c.idTo < 0 ? c.idTo : RootOf(c.idTo);
                    FocusOn(Keyboard().Normalised({target, -1}));
                    if (HasFatalFailure()) return;
                    Press(Platform::Keys::Return);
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
                Press(Platform::Keys::Return);
                break;
            default:
                break;
        }
        ASSERT_TRUE(runner->RunUntil([this] { return !Keyboard().acting(); }, 5))
            << "the keys' gesture never ended";
        Settle();
        CloseARewardByEscape();
    }
    // The display's button of that name, pressed by a finger.
    void Button(const std::string& name) {
        const auto at = Middle(ShownUnder(&HUDController::instance->gameObject(), name));
        ASSERT_TRUE(at) << "no shown \"" << name << "\" button";
        TapAt(*at);
    }
    // The same button reached by Tab and pressed by Enter.
    void Ring(const std::string& name) {
        const Platform::GameObject* button =
            ShownUnder(&HUDController::instance->gameObject(), name);
        ASSERT_TRUE(button) << "no shown \"" << name << "\" button";
        for (int i = 0; i < 80; ++i) {
            Press(Platform::Keys::Tab);
            if (Keyboard().control() && &Keyboard().control()->gameObject() == button) break;
        }
        ASSERT_TRUE(Keyboard().control() && &Keyboard().control()->gameObject() == button)
            << "Tab never reached \"" << name << "\"";
        Press(Platform::Keys::Return);
        runner->RunFrames(3);
    }

    // A special card turned up offers its reward over the table; Escape closes it, as every
    // window, and the game goes on.
    void CloseARewardByEscape() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        Platform::GameObject* window = popUp ? popUp->ShowRewardScreen.Get() : nullptr;
        if (!window || !window->activeInHierarchy()) return;
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        Press(Platform::Keys::Escape);
        ASSERT_TRUE(runner->RunUntil(
            [window] { return !window->activeInHierarchy() && WindowsAtRest(); }, 3))
            << "Escape did not close the reward window";
        ASSERT_FALSE(runner->engine().quitRequested()) << "Escape quit the game";
    }
};

}  // namespace E2ETest
