#pragma once

#include <memory>
#include <string>

namespace Platform {

// The game's own voice, for players who cannot see the table: SDL offers no bridge to a screen
// reader, so the game speaks what a screen reader would say. Main thread only.
class ISpeech {
public:
    virtual ~ISpeech() = default;
    // Whether anything can be heard: false when no speech service answered.
    virtual bool Available() const = 0;
    // Says `text`, cutting short what is still being said (the newest news wins, as a screen
    // reader does when the focus moves on). Nothing when not available.
    virtual void Say(const std::string& text) = 0;
};

// Speech through speech-dispatcher, the desktop's speech service (started on demand where it
// is installed). When no service answers, the returned object is not Available(), says
// nothing, and the reason is logged once.
std::unique_ptr<ISpeech> OpenSpeechDispatcher(const std::string& clientName);

}  // namespace Platform
