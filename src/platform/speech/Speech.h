#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// The game's own voice, for players who cannot see the table: SDL offers no bridge to a screen
// reader, so the game speaks what a screen reader would say. Main thread only; no call waits on
// the speech service.
class ISpeech {
public:
    virtual ~ISpeech() = default;
    // Whether anything can be heard: false when no speech service answered, or when the service
    // stopped answering (see Stuck()). A voice still connecting counts as available.
    virtual bool Available() const = 0;
    // Whether the service took a call and did not answer within its bound. Once stuck, a voice
    // stays silent: the service is not asked again.
    virtual bool Stuck() const { return false; }
    // Says `text`, cutting short what is still being said (the newest news wins, as a screen
    // reader does when the focus moves on). Nothing when not available.
    virtual void Say(const std::string& text) = 0;
};

// The blocking side of a speech service. Every call may wait on the service for as long as it
// likes; a voice made by SpeakOnOwnThread makes them on a thread of its own, one at a time, and
// destroys the service on that thread.
class ISpeechService {
public:
    virtual ~ISpeechService() = default;
    // Connects. False when there is no service.
    virtual bool Open() = 0;
    // Cuts short what is being said and says `text`. False when the service refused it.
    virtual bool Say(const std::string& text) = 0;

    // Where the service tells what went wrong. Its calls run on the voice's thread, which may be
    // left behind in a call and still be running as the program ends, so they never log
    // themselves: the voice hands the words to the main thread, which logs them. Unset, they
    // are logged at once.
    std::function<void(std::string)> report;

protected:
    void Report(std::string problem) const;
};

// How long the service may take to answer before the voice gives up on it for good.
struct SpeechBounds {
    // Connecting may start the service on demand, which takes a while on a cold machine.
    std::chrono::milliseconds open{10000};
    std::chrono::milliseconds call{3000};
};

// A voice whose service runs on its own thread: Say() only hands the newest text over (one
// waiting text at most; a newer one replaces it). When a call outlasts its bound the voice is
// Stuck(), says nothing more, and its thread is left to end whenever the service lets it.
// Destroying the voice never waits for the service.
std::unique_ptr<ISpeech> SpeakOnOwnThread(std::unique_ptr<ISpeechService> service,
                                          SpeechBounds bounds = {});

// Speech through speech-dispatcher, the desktop's speech service (started on demand where it
// is installed), on its own thread. When no service answers, the voice soon stops being
// Available(), says nothing, and the reason is logged once.
std::unique_ptr<ISpeech> OpenSpeechDispatcher(const std::string& clientName,
                                              SpeechBounds bounds = {});

}  // namespace Platform
