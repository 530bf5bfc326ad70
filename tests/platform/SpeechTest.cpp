// The voice's own thread: a speech service that hangs, refuses or answers slowly never holds up
// the caller, a hang is noticed within its bound and the service is then left alone.
#include <gtest/gtest.h>
#include <spdlog/details/os.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "SilentSpeechServer.h"
#include "platform/log/Log.h"
#include "platform/speech/Speech.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A service whose calls wait at a gate the test opens (or never does, until the end).
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::vector<std::string> said;
    int calls = 0;
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
};

enum class Hang { None, InOpen, InSay };

class GatedService final : public Platform::ISpeechService {
public:
    GatedService(std::shared_ptr<Gate> gate, Hang hang, bool refuse)
        : gate_(std::move(gate)), hang_(hang), refuse_(refuse) {}
    bool Open() override {
        if (hang_ == Hang::InOpen) gate_->Wait();
        return !refuse_;
    }
    bool Say(const std::string& text) override {
        {
            std::lock_guard lock(gate_->mutex);
            ++gate_->calls;
        }
        if (hang_ == Hang::InSay) gate_->Wait();
        std::lock_guard lock(gate_->mutex);
        gate_->said.push_back(text);
        return true;
    }

private:
    std::shared_ptr<Gate> gate_;
    Hang hang_;
    bool refuse_;
};

constexpr Platform::SpeechBounds kShort{500ms, 500ms};

template <class F>
bool Eventually(F f, std::chrono::milliseconds within = 5000ms) {
    const auto end = Clock::now() + within;
    while (Clock::now() < end) {
        if (f()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return f();
}

struct HangCase {
    const char* name;
    Hang hang;
    bool refuse;
    bool stuck;      // given up as hanging
    bool available;  // in the end
};

class SpeechHangTest : public ::testing::TestWithParam<HangCase> {};

TEST_P(SpeechHangTest, NoCallWaitsOnTheServiceAndAHangIsGivenUpWithinItsBound) {
    const HangCase& c = GetParam();
    auto gate = std::make_shared<Gate>();
    {
        auto voice = Platform::SpeakOnOwnThread(
            std::make_unique<GatedService>(gate, c.hang, c.refuse), kShort);
        const auto start = Clock::now();
        for (int k = 0; k < 50; ++k)
            voice->Say("line " + std::to_string(k));
        (void)voice->Available();
        EXPECT_LT(Clock::now() - start, 1s) << "a call waited on the service";
        if (c.stuck) {
            EXPECT_TRUE(Eventually([&] { return voice->Stuck(); }));
            const std::size_t callsThen = [&] {
                std::lock_guard lock(gate->mutex);
                return static_cast<std::size_t>(gate->calls);
            }();
            voice->Say("after the hang");
            std::this_thread::sleep_for(20ms);
            std::lock_guard lock(gate->mutex);
            EXPECT_EQ(static_cast<std::size_t>(gate->calls), callsThen)
                << "a hung service was asked again";
        } else if (!c.available) {
            EXPECT_TRUE(Eventually([&] { return !voice->Available(); }));
            EXPECT_FALSE(voice->Stuck());
        } else {
            // Only the newest text waits its turn: the backlog is dropped.
            EXPECT_TRUE(Eventually([&] {
                std::lock_guard lock(gate->mutex);
                return !gate->said.empty() && gate->said.back() == "line 49";
            }));
            std::lock_guard lock(gate->mutex);
            EXPECT_LT(gate->said.size(), 50u);
        }
        EXPECT_EQ(voice->Available(), c.available);
        const auto closing = Clock::now();
        voice.reset();
        EXPECT_LT(Clock::now() - closing, 1s) << "closing waited on the service";
    }
    gate->Open();  // lets the left-behind thread finish before the gate's test ends
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechHangTest,
    ::testing::Values(HangCase{"Answers", Hang::None, false, false, true},
                      HangCase{"Refuses", Hang::None, true, false, false},
                      HangCase{"HangsConnecting", Hang::InOpen, false, true, false},
                      HangCase{"HangsSaying", Hang::InSay, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A service that reports a problem while it connects, as speech-dispatcher does when it has no
// voice for the language.
class ReportingService final : public Platform::ISpeechService {
public:
    explicit ReportingService(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    bool Open() override {
        Report("the speech service has no voice for \"xx\"");
        gate_->Open();
        return true;
    }
    bool Say(const std::string&) override { return true; }

private:
    std::shared_ptr<Gate> gate_;
};

// The fault: the voice's thread logged itself, so a thread left behind in a call (or just
// finishing as the program ended) wrote to a log already torn down, and the program crashed on
// its way out. Its words now wait for the main thread, which logs them when it next asks.
TEST(SpeechThreadTest, RegressionTheVoicesThreadNeverLogsItsProblemsTheMainThreadDoes) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    sink->set_pattern("%t|%v");
    Platform::Log::AddSink(sink);
    auto gate = std::make_shared<Gate>();
    auto voice = Platform::SpeakOnOwnThread(std::make_unique<ReportingService>(gate), kShort);
    gate->Wait();
    std::this_thread::sleep_for(20ms);
    auto logged = [&sink] {
        std::vector<std::string> out;
        for (const std::string& line : sink->last_formatted())
            if (line.find("no voice for") != std::string::npos) out.push_back(line);
        return out;
    };
    EXPECT_TRUE(logged().empty()) << "the voice's thread logged: " << logged().front();
    EXPECT_TRUE(voice->Available());
    const std::vector<std::string> lines = logged();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, lines[0].find('|')),
              std::to_string(spdlog::details::os::thread_id()));
    voice.reset();
    Platform::Log::RemoveSink(sink);
}

TEST(SpeechDispatcherTest, AServiceThatTakesTheConnectionAndNeverAnswersIsGivenUp) {
    PlatformTest::SilentSpeechServer server;
    ASSERT_TRUE(server.ok());
    ::setenv("SPEECHD_ADDRESS", server.address().c_str(), 1);
    auto voice = Platform::OpenSpeechDispatcher("solitaire-test", {200ms, 200ms});
    const auto start = Clock::now();
    voice->Say("Seven of hearts");
    EXPECT_LT(Clock::now() - start, 1s);
    const bool connected = server.AcceptOne();
    ::unsetenv("SPEECHD_ADDRESS");
    ASSERT_TRUE(connected);
    EXPECT_TRUE(Eventually([&] { return voice->Stuck(); }));
    EXPECT_FALSE(voice->Available());
    voice.reset();
    // The server closes its end on the way out, which ends the voice's thread.
}

}  // namespace
