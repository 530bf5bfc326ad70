#include <libspeechd.h>

#include <cstdlib>

#include "platform/speech/Speech.h"
#include "platform/text/Translate.h"

namespace Platform {

namespace {

// libspeechd's calls block on the service's socket with no timeout of their own, so they are
// made only on the voice's thread (SpeakOnOwnThread).
class SpeechDispatcherService final : public ISpeechService {
public:
    // `language` is the one the texts are in, taken on the main thread.
    SpeechDispatcherService(std::string client, std::string language)
        : client_(std::move(client)), language_(std::move(language)) {}
    ~SpeechDispatcherService() override {
        if (connection_) spd_close(connection_);
    }
    SpeechDispatcherService(const SpeechDispatcherService&) = delete;
    SpeechDispatcherService& operator=(const SpeechDispatcherService&) = delete;

    bool Open() override {
        char* error = nullptr;
        // Single mode: we never wait for the service's events, so libspeechd starts no thread.
        connection_ =
            spd_open2(client_.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
        if (!connection_)
            Report(std::string("no speech service: ") + (error != nullptr ? error : "no answer"));
        std::free(error);
        // The voice speaks the language the texts are in ("pt_BR" is "pt-BR" to the service);
        // the pseudo language is English read aloud.
        if (connection_) {
            std::string language = language_;
            if (language == Translate::kPseudo) language = "en";
            for (char& c : language)
                if (c == '_') c = '-';
            if (spd_set_language(connection_, language.c_str()) < 0)
                Report("the speech service has no voice for \"" + language + "\"");
        }
        return connection_ != nullptr;
    }
    bool Say(const std::string& text) override {
        spd_cancel(connection_);
        if (spd_say(connection_, SPD_TEXT, text.c_str()) >= 0) return true;
        Report("the speech service did not take a message");
        return false;
    }

private:
    std::string client_;
    std::string language_;
    SPDConnection* connection_ = nullptr;
};

}  // namespace

std::unique_ptr<ISpeech> OpenSpeechDispatcher(const std::string& clientName, SpeechBounds bounds) {
    return SpeakOnOwnThread(
        std::make_unique<SpeechDispatcherService>(clientName, Translate::Language()), bounds);
}

}  // namespace Platform
