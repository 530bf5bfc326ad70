// The booted table played by keys with a recording voice in place of the speech service.
#pragma once

#include <memory>
#include <string>

#include "KeyboardFixture.h"
#include "RecordingSpeech.h"
#include "app/stage/SpokenTable.h"

namespace E2ETest {

class SpeakingFixture : public KeyboardFixture {
protected:
    std::shared_ptr<PlatformTest::RecordingSpeech::Log> voice =
        std::make_shared<PlatformTest::RecordingSpeech::Log>();
    // False: the voice stands for a machine without a speech service.
    bool serviceRuns = true;

    void SetUp() override {
        KeyboardFixture::SetUp();
        App::SpokenTable::speechFactory = [this] {
            return std::make_unique<PlatformTest::RecordingSpeech>(voice, serviceRuns);
        };
    }
    void TearDown() override {
        App::SpokenTable::speechFactory = nullptr;
        KeyboardFixture::TearDown();
    }
    App::SpokenTable& Spoken() { return *runner->engine().FindComponentOfType<App::SpokenTable>(); }
    const std::string& Last() const {
        static const std::string none = "(nothing said)";
        return voice->said.empty() ? none : voice->said.back();
    }
    // Lets a key's gesture play out, the cards come to rest and what it did be told.
    void Rest() {
        ASSERT_TRUE(runner->RunUntil([this] { return !Keyboard().acting(); }, 5));
        Settle();
        runner->RunFrames(2);
    }
};

}  // namespace E2ETest
