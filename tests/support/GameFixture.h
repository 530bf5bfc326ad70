#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeHttpTransport.h"
#include "TempDir.h"
#include "boot/GameRuntime.h"
#include "frame/core/StartupTrace.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/device/FakeDateTime.h"

namespace FrameTest {

// 2026-03-01 10:00:00 UTC, the fake clock's zone.
inline constexpr std::int64_t kMarchFirst = 1772359200000;

// A whole game on the headless runner: simulated frames, a fake wall clock, a temporary data
// folder, the shipped assets, and HTTP from a fake transport (or a real one when set).
class GameFixture : public ::testing::Test {
protected:
    PlatformTest::TempDir dir;
    Platform::FakeDateTime dates{kMarchFirst};
    std::unique_ptr<Platform::HeadlessRunner> runner =
        std::make_unique<Platform::HeadlessRunner>(30);
    std::unique_ptr<Frame::GameRuntime> game;
    std::vector<std::string> steps;
    Platform::Event<const std::string&>::Id trace = Frame::StartupTrace::Steps().Subscribe(
        [this](const std::string& s) { steps.push_back(s); });

    ~GameFixture() override {
        game.reset();
        Frame::StartupTrace::Steps().Unsubscribe(trace);
    }

    Frame::GameRuntime::Options Options() {
        Frame::GameRuntime::Options o;
        o.dataDir = dir.path();
        o.assetsDir = SOLITAIRE_ASSETS_DIR;
        o.dates = &dates;
        o.audio = false;
        o.getenv = [](const char*) -> const char* { return nullptr; };
        o.transport = std::make_unique<PlatformTest::FakeHttpTransport>();
        return o;
    }
    void StartGame(Frame::GameRuntime::Options o) {
        game = std::make_unique<Frame::GameRuntime>(runner->engine(), std::move(o));
        ASSERT_TRUE(game->Start());
    }
    void StartGame() { StartGame(Options()); }
    // Ends the game (saving on the way out) and makes a fresh engine for the next start.
    void Restart() {
        game.reset();
        runner.reset();
        runner = std::make_unique<Platform::HeadlessRunner>(30);
        steps.clear();
    }
    // Frames until `done`, letting real time pass for HTTP replies; gives up after 5 s.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            runner->RunFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool Reached(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
};

}  // namespace FrameTest
