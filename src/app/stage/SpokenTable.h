#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/HookTable.h"
#include "platform/speech/Speech.h"
#include "platform/text/Translate.h"

class StageManager;

namespace App {

class KeyboardPlay;

// "Speak cards": the game speaks for itself what the keyboard's ring stands on, what each key
// did ("Seven of hearts onto Eight of clubs", "No move", the stock count), the window that
// opened and its first control (both told by keyboard play), and on the I key the score, moves and
// time. V turns it on and off; the choice is kept in the preferences ("SpeakCards", off for a new
// player) and
// `--speak` turns it on. When no speech service answers, the game says so once in a toast and
// plays on silently. The voice works on its own thread, so a service that hangs never holds up a
// frame: it is given up for the rest of the session, with a toast.
class SpokenTable : public Platform::Component {
public:
    static constexpr const char* kPreferenceKey = "SpeakCards";
    // Both notices keep to one line of the toast on a phone held upright.
    static constexpr const char* kNoServiceText = N_("Speech is not available: no service runs");
    static constexpr const char* kNotAnsweringText = N_("Speech is off: the service hangs");

    // Makes the voice when speaking is turned on; speech-dispatcher unless a test puts its
    // own here.
    static std::function<std::unique_ptr<Platform::ISpeech>()> speechFactory;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"SpokenTable",
                {Platform::Optional("speechFactory", speechFactory,
                                    "empty, speech-dispatcher speaks")}};
    }

    SpokenTable(KeyboardPlay& keyboard, StageManager& sm, bool turnOn)
        : keyboard_(&keyboard), sm_(&sm), turnOn_(turnOn) {}

    // Turned on, and a speech service answers.
    bool speaking() const { return on_ && speech_ != nullptr && speech_->Available(); }
    bool turnedOn() const { return on_; }
    // Turns speaking on or off and keeps the choice.
    void SetSpeaking(bool on);
    // Says `text` when speaking.
    void Say(const std::string& text);

    // The I key's words: "Score 30, 12 moves, 1 minute 5 seconds".
    std::string ScoreWords() const;
    // Presses a table shortcut (H, U, A or S, through `press`, the display's own entry point)
    // and says what it did: the hint's move, the undone move with the charges left, whether
    // auto-complete or the solution started. A window it opened instead is read out by itself.
    void Shortcut(int key, const std::function<void()>& press);

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnKey(int key, int mods);
    void Open();
    // Tells the player when the voice turned out to have no service or to hang, and drops it.
    void CheckVoice();

    KeyboardPlay* keyboard_;
    StageManager* sm_;
    bool turnOn_;
    std::unique_ptr<Platform::ISpeech> speech_;
    bool on_ = false;
    bool toldNoService_ = false;
    bool serviceStuck_ = false;
    std::uint64_t keys_ = 0;
};

}  // namespace App
