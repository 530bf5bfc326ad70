/*
 * Speaks text through one speech-dispatcher connection, opened in the constructor and closed in
 * the destructor. A failed connection leaves connection_ null, which Available reports and which
 * makes Say return without doing anything. The factory returns an object in both cases, so its
 * callers ask Available instead of testing for null.
 */
#include <libspeechd.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/speech/Speech.h"

namespace Platform {

namespace {

class SpeechDispatcher final : public ISpeech {
public:
    explicit SpeechDispatcher(const std::string& client) {
        char* error = nullptr;
        // Single mode: we never wait for the service's events, so no thread of its own.
        connection_ =
            spd_open2(client.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
        if (!connection_)
            Log::Warning("no speech service: {}", error != nullptr ? error : "no answer");
        // The library allocates the message and leaves freeing it to the caller; free accepts the
        // null that stays when there is no message.
        std::free(error);
    }
    ~SpeechDispatcher() override {
        if (connection_) spd_close(connection_);
    }
    // A copy would share the connection and close it a second time.
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    bool Available() const override { return connection_ != nullptr; }
    void Say(const std::string& text) override {
        if (!connection_ || text.empty()) return;
        // The cancel has to come before the new message, or it would cut that one off too.
        spd_cancel(connection_);
        if (spd_say(connection_, SPD_TEXT, text.c_str()) < 0)
            Log::Warning("the speech service did not take a message");
    }

private:
    SPDConnection* connection_ = nullptr;
};

}  // namespace

std::unique_ptr<ISpeech> OpenSpeechDispatcher(const std::string& clientName) {
    return std::make_unique<SpeechDispatcher>(clientName);
}

}  // namespace Platform
