/*
 * Speaks short lines through a speech service when the player has speaking turned on. Start
 * settles that choice, takes over the keyboard component's announcements, listens for keys and
 * opens the voice. Every spoken line passes through Say, which drops it unless speaking is on and
 * the voice is available. LateUpdate checks the voice each frame and reads out a window when one
 * appears. OnDestroy takes back the hooks that hold this object.
 */
#include "app/stage/SpokenTable.h"

#include <cmath>

#include "app/stage/KeyboardPlay.h"
#include "economy/PlayerData.h"
#include "frame/core/AppContext.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "match/StageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keys.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"
#include "screens/SettingsScreen.h"

namespace App {

using namespace Platform;

std::function<std::unique_ptr<ISpeech>()> SpokenTable::speechFactory;

namespace {

Preferences* Prefs() {
    return Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
}

std::string Plural(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void SpokenTable::Start() {
    Preferences* prefs = Prefs();
    // A start with the flag is stored like a choice in the settings, so later starts without it
    // speak too.
    if (turnOn_ && prefs) {
        prefs->SetInt(kPreferenceKey, 1);
        prefs->Flush();
    }
    on_ = turnOn_ || (prefs && prefs->GetInt(kPreferenceKey, 0) == 1);
    keyboard_->announce = [this](const std::string& words) { Say(words); };
    keys_ = engine().inputEvent.Subscribe([this](const InputEvent& e) {
        if (e.kind == InputEvent::Kind::KeyDown) OnKey(e.key, e.mods);
    });
    if (on_) Open();
    // These static hooks capture this object, so OnDestroy must empty them before it goes.
    Shell::SettingsScreen::speakingOn = [this] { return on_; };
    Shell::SettingsScreen::setSpeaking = [this](bool on) { SetSpeaking(on); };
}

void SpokenTable::OnDestroy() {
    Shell::SettingsScreen::speakingOn = nullptr;
    Shell::SettingsScreen::setSpeaking = nullptr;
    if (keys_) engine().inputEvent.Unsubscribe(keys_);
    if (keyboard_ && !keyboard_->IsPendingDestroy()) keyboard_->announce = nullptr;
}

void SpokenTable::Open() {
    // A service that hung once this session is not asked again: it would only hang again.
    if (serviceStuck_) return;
    speech_ = speechFactory ? speechFactory() : OpenSpeechDispatcher("solitaire");
    CheckVoice();
}

// Runs right after opening and then each frame while a voice is held. Dropping the voice leaves
// on_ and the stored preference as they are, so the next start tries again.
void SpokenTable::CheckVoice() {
    if (!on_ || (speech_ && speech_->Available())) return;
    if (speech_ && speech_->Stuck()) {
        serviceStuck_ = true;
        Log::Warning("{}", kNotAnsweringText);
        Frame::TipPanel::Instance().ButtonOpen({std::string(kNotAnsweringText)});
    } else if (!toldNoService_) {
        toldNoService_ = true;
        Log::Warning("{}", kNoServiceText);
        Frame::TipPanel::Instance().ButtonOpen({std::string(kNoServiceText)});
    }
    speech_.reset();
}

void SpokenTable::SetSpeaking(bool on) {
    if (Preferences* prefs = Prefs()) {
        prefs->SetInt(kPreferenceKey, on ? 1 : 0);
        prefs->Flush();
    }
    if (!on) {
        // Said before on_ is cleared, since Say needs it set; for the same reason "Speech on"
        // comes after Open.
        Say("Speech off");
        on_ = false;
        speech_.reset();
        return;
    }
    on_ = true;
    Open();
    Say("Speech on");
}

void SpokenTable::Say(const std::string& text) {
    if (speaking()) speech_->Say(text);
}

std::string SpokenTable::ScoreWords() const {
    const auto& player = sm_->GetManagerLogic().Player();
    // Whole seconds, rounded down: 65.9 gives 65, read as "1 minute 5 seconds"; 45 leaves the
    // minutes out.
    const long seconds = static_cast<long>(std::floor(player.mTimer));
    std::string words = "Score " + std::to_string(player.mScore) + ", " +
                        Plural(player.mMoves, "move", "moves") + ", ";
    if (seconds >= 60) words += Plural(seconds / 60, "minute", "minutes") + " ";
    words += Plural(seconds % 60, "second", "seconds");
    // What the watch knows of the table; nothing while it has no answer.
    if (sm_->winnable) {
        using Answer = ManagerUtils::WinnableWatch::Answer;
        if (sm_->winnable->Current() == Answer::Yes) words += ", winnable";
        if (sm_->winnable->Current() == Answer::No) words += ", can't be won from here";
    }
    return words;
}

std::string SpokenTable::OpenWindowWords() const {
    std::string words;
    const Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    const GameObject* window = nullptr;
    if (popUp && popUp->animator && !popUp->animator->windows().empty())
        window = popUp->animator->windows().back().Obj.Get();
    if (window) {
        // Its heading and first lines, as they stand on it.
        if (const auto* title = window->GetComponentInChildren<UI::Text>()) words = title->text;
    }
    // A window with the heading "Settings" and a first control "Close" gives "Settings. Close,
    // button". With neither, the fallback at the end still tells that something opened.
    const std::string first = keyboard_->FirstControlName();
    if (!first.empty()) words += (words.empty() ? "" : ". ") + first + ", button";
    return words.empty() ? std::string("Window open") : words;
}

void SpokenTable::OnKey(int key, int mods) {
    if (mods & (Keys::Ctrl | Keys::Alt)) return;
    // Toggles the choice, not the voice: after a voice was dropped, the first press turns speaking
    // off and the second tries to open it again.
    if (key == 'v') SetSpeaking(!on_);
    if (key == 'i') Say(ScoreWords());
}

void SpokenTable::LateUpdate() {
    // The voice connects and speaks on its own thread; whether it answered shows up here.
    if (speech_) CheckVoice();
    const bool open = keyboard_->WindowOpen();
    // Only the change from closed to open speaks, otherwise the words would repeat every frame.
    if (open && !windowWasOpen_) Say(OpenWindowWords());
    windowWasOpen_ = open;
}

}  // namespace App
