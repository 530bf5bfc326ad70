#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/speech/Speech.h"

namespace PlatformTest {

// A voice that writes down what it is asked to say, or stands for a machine without a speech
// service (`available` false: it says nothing and hears nothing).
class RecordingSpeech final : public Platform::ISpeech {
public:
    struct Log {
        std::vector<std::string> said;
        int opened = 0;
    };

    RecordingSpeech(std::shared_ptr<Log> log, bool available)
        : log_(std::move(log)), available_(available) {
        ++log_->opened;
    }
    bool Available() const override { return available_; }
    void Say(const std::string& text) override {
        if (available_) log_->said.push_back(text);
    }

private:
    std::shared_ptr<Log> log_;
    bool available_;
};

}  // namespace PlatformTest
