// Every priced or confirmed action of the table has one way in: its button, its key and the
// keyboard ring end in the same state (charges, gold, table, open windows), so no key walks
// round a price or a question.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KeyboardFixture.h"
#include "economy/ShowRewardScreen.h"
#include "frame/core/AppContext.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/input/Keys.h"
#include "settings/Sound.h"
#include "settings/SoundSettings.h"

namespace E2ETest {
namespace {

namespace Keys = Platform::Keys;

class OnePathTest : public KeyboardFixture {
protected:
    struct EndState {
        int undo = 0, wand = 0;
        std::int64_t gold = 0;
        std::string table;
        std::vector<std::string> windows;
        int moves = 0;
        bool operator==(const EndState&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const EndState& s) {
        out << "undo " << s.undo << ", wand " << s.wand << ", gold " << s.gold << ", moves "
            << s.moves << ", windows [";
        for (const auto& w : s.windows)
            out << w << ";";
        return out << "], table " << s.table;
    }

    EndState Capture() {
        runner->RunUntil([] { return WindowsAtRest() && !Table().busy(); }, 5);
        runner->RunFor(0.8);  // the auto-complete check runs 0.7 s after an undo or a wand
        EndState s;
        s.undo = Player().mUnDoTime;
        s.wand = Player().mMagicBanTime;
        s.gold = Player().mGold;
        s.moves = Player().mMoves;
        s.table = Table().dump()["piles"].dump();
        for (const auto& w : Frame::PopUpManager::Instance()->animator->windows()) {
            const Platform::GameObject* o = w.Obj.Get();
            if (!o) continue;
            std::string name = o->name();
            // Which offer: the reward window's title tells the Undo Shop from Buy Tips.
            if (const auto* reward = o->GetComponent<Economy::ShowRewardScreen>())
                if (const Platform::UI::Text* title = reward->titleText.Get())
                    name += " " + title->text;
            s.windows.push_back(name);
        }
        for (const char* banner : {"No Hints"})
            if (ShownUnder(&HUDController::instance->gameObject(), banner))
                s.windows.push_back(banner);
        return s;
    }

    void Fresh(int deal = 0) {
        Boot(deal, 1, "available");
        Settle();
        // The special cards are drawn at random: the two ways would turn up different ones.
        for (auto& [id, card] : View().cardsOnStage)
            if (!card->isRoot) card->Rest();
    }
};

TEST_F(OnePathTest, EveryActionsKeyAndRingEndWhereItsButtonEnds) {
    using Setup = std::function<void()>;
    const Setup draw = [this] {
        Tap(-100);
        Settle();
    };
    const Setup drawNoUndo = [draw] {
        draw();
        Player().mUnDoTime = 0;
    };
    const Setup noWand = [] { Player().mMagicBanTime = 0; };
    const Setup nothing = [] {};
    // Solve after a move plays a winning line from the table once the watch knows one: both
    // ways start from its answer and are compared when the line has won the deal.
    const Setup drawAndAwait = [this, draw] {
        draw();
        AwaitWinnableAnswer();
    };
    const Setup untilWon = [this] {
        ASSERT_TRUE(runner->RunUntil(
            [] { return Stage().solitaire->IsComplete() && !Table().busy(); }, 600))
            << "the line from here did not win the deal";
    };
    // The deal's solution played until every card is face up and the stock is empty; the offer
    // shows 0.5 s later.
    const Setup allFaceUp = [this] {
        for (const ContractCommand& c : Stage().solitaire->GetSolution()) {
            if (Stage().CanAutoComplete()) break;
            Play(c);
        }
        ASSERT_TRUE(Stage().CanAutoComplete());
        runner->RunFor(1);
    };
    struct Case {
        const char* action;
        Setup setup;
        const char* button;
        int key;
        int mods;
        // The deal (pair index): deal 5 turns every card up before its last moves.
        int deal = 0;
        // What runs after the action, before the end state is taken.
        Setup after = [] {};
    };
    const Case cases[] = {
        {"undo with charges", draw, "Undo", 'u', 0},
        {"undo with charges, Ctrl+Z", draw, "Undo", 'z', Keys::Ctrl},
        {"undo without charges", drawNoUndo, "Undo", 'u', 0},
        {"undo without charges, Ctrl+Z", drawNoUndo, "Undo", 'z', Keys::Ctrl},
        {"restart", draw, "Restart", 'r', 0},
        {"solve after a move", drawAndAwait, "Solution", 's', 0, 0, untilWon},
        {"hint", nothing, "Hint", 'h', 0},
        {"wand", nothing, "Magic Wand", 'w', 0},
        {"wand without charges", noWand, "Magic Wand", 'w', 0},
        {"auto-complete", allFaceUp, "Auto Complete", 'a', 0, 4},
        // No button deals anew from the table: the two keys meet the same question.
        {"new deal after a move", draw, nullptr, 'n', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Fresh(c.deal);
        c.setup();
        if (c.button)
            Button(c.button);
        else
            Press(c.key, Keys::Ctrl);
        c.after();
        if (HasFatalFailure()) return;
        const EndState byButton = Capture();
        Forget();

        Fresh(c.deal);
        c.setup();
        Press(c.key, c.mods);
        c.after();
        EXPECT_EQ(Capture(), byButton) << "the key ended elsewhere";
        Forget();

        if (!c.button) continue;
        Fresh(c.deal);
        c.setup();
        Ring(c.button);
        c.after();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Capture(), byButton) << "the ring ended elsewhere";
        Forget();
    }
}

// The display's buttons sound as they are pressed: the hint and undo buttons their own clips,
// heard to the end of the press (nothing the action plays cuts them), the others the click.
TEST_F(OnePathTest, TheHintUndoAndOtherButtonsSoundTheirOwnClips) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    Platform::AudioPlayer audio;  // silent; it remembers the last effect
    Fresh();
    Frame::AppContext::Current().audio = &audio;
    Shell::GameSettings::Instance().isSoundSet = true;
    Shell::Sound& sound = Shell::Sound::Instance();
    const Shell::SoundSettings& clips = Shell::SoundSettings::Instance();
    Tap(-100);
    Settle();
    const struct {
        const char* button;
        ::Sound::ClipId clip;
    } cases[] = {
        {"Hint", clips.hintCard}, {"Undo", clips.undoCard}, {"Settings", clips.buttonClick}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        sound.WaitUntilPrepared();
        Button(c.button);
        sound.WaitUntilPrepared();
        runner->RunFrames(2);
        EXPECT_GE(audio.LastEffect(), 0) << "the press sounded nothing";
        EXPECT_EQ(audio.LastEffect(), sound.ClipNumber(static_cast<int>(c.clip)));
        Settle();
    }
    Frame::AppContext::Current().audio = nullptr;
}

}  // namespace
}  // namespace E2ETest
