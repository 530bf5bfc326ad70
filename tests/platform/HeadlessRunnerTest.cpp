/*
 * Shows that scripted input and simulated time drive an Engine in a repeatable way. A
 * HeadlessRunner queues taps, drags, keys and timed events, then runs frames; subscribers to the
 * engine's input event note what arrived and in which frame. The last test hands the runner to
 * Engine::Run as the backend, which is the path a windowed build takes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

std::string Describe(const InputEvent& e, std::uint64_t frame) {
    // Indexed by the numeric value of InputEvent::Kind, so the order here must match the order of
    // that enum.
    static const char* kinds[] = {"down", "move", "up", "keydown", "keyup"};
    std::string s = kinds[static_cast<int>(e.kind)];
    if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp)
        s += "(" + std::to_string(e.key) + ")";
    else
        s += "(" + std::to_string(static_cast<int>(e.x)) + "," +
             std::to_string(static_cast<int>(e.y)) + ")";
    return s + "@" + std::to_string(frame);
}

TEST(HeadlessRunnerTest, ScriptedInputReachesTheFrameItWasScheduledFor) {
    // Ten frames per second makes a frame 0.1 s, so frame numbers can be worked out from times by
    // hand.
    HeadlessRunner runner(10);
    Engine& engine = runner.engine();
    std::vector<std::string> seen;
    engine.inputEvent.Subscribe(
        [&](const InputEvent& e) { seen.push_back(Describe(e, engine.time().frameCount())); });

    runner.Tap(100, 200);
    runner.RunFrames(1);
    // With the tap already played in frame 1, the press lands in frame 2. Two steps give moves of
    // 20,40 and 40,80 in frames 3 and 4, and the release follows in frame 5.
    runner.Drag(0, 0, 40, 80, 2);
    runner.Key(27);  // same frame as the drag's down
    // The time is counted from the start of the run, not from now: 1.0 s at 0.1 s a frame is frame
    // 10, although one frame has already passed.
    runner.Schedule(1.0, InputEvent::PointerMove(5, 5));
    runner.RunFor(1.0);

    EXPECT_THAT(seen, ElementsAre("down(100,200)@1", "up(100,200)@1", "down(0,0)@2",
                                  "keydown(27)@2", "keyup(27)@2", "move(20,40)@3", "move(40,80)@4",
                                  "up(40,80)@5", "move(5,5)@10"));
    EXPECT_EQ(runner.scriptedPending(), 0u);
    EXPECT_FALSE(engine.input().pointerDown());
    EXPECT_EQ(engine.input().pointerX(), 5.0f);
}

TEST(HeadlessRunnerTest, PointerStateIsReadableDuringTheFrame) {
    HeadlessRunner runner(30);
    Engine& engine = runner.engine();
    // The first frame ends one interval after the start, so an event due exactly then belongs to
    // frame 1.
    runner.Schedule(runner.frameInterval(), InputEvent::PointerDown(3, 4));
    runner.RunFrames(1);
    EXPECT_TRUE(engine.input().pointerDown());
    EXPECT_EQ(engine.input().frameEvents().size(), 1u);
    runner.RunFrames(1);
    EXPECT_TRUE(engine.input().frameEvents().empty());  // events live for one frame
    EXPECT_TRUE(engine.input().pointerDown());
}

TEST(HeadlessRunnerTest, RunUntilStopsAtTheConditionOrTheTimeout) {
    HeadlessRunner runner(30);
    Engine& engine = runner.engine();
    EXPECT_TRUE(runner.RunUntil([&] { return engine.time().frameCount() == 10; }, 5.0));
    EXPECT_EQ(engine.time().frameCount(), 10u);
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 1.0));
    // The timeout counts simulated time from the call: 1.0 s at 30 frames a second adds 30 frames
    // to the 10 already run.
    EXPECT_EQ(engine.time().frameCount(), 40u);
}

TEST(HeadlessRunnerTest, SameScriptGivesTheSameRun) {
    auto run = [] {
        // The runner lives inside the lambda because a second Engine cannot be created while one
        // exists; the first run's engine is gone before the next run starts.
        HeadlessRunner runner(45);
        Engine& engine = runner.engine();
        std::vector<std::string> trace;
        engine.inputEvent.Subscribe([&](const InputEvent& e) {
            trace.push_back(Describe(e, engine.time().frameCount()) + "/" +
                            std::to_string(engine.time().time()));
        });
        runner.Drag(1, 2, 300, 400, 7);
        runner.Schedule(0.77, InputEvent::KeyDown(13));
        runner.RunFor(1.5);
        return trace;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace

namespace {

// The loop a windowed build runs: frames until the game quits, paced by the backend.
TEST(EngineRunTest, RunsPacedFramesUntilTheGameQuits) {
    class QuitsAtFrame : public Component {
    protected:
        void Update() override {
            if (engine().time().frameCount() == 90) engine().Quit();
        }
    };
    HeadlessRunner runner(30);
    runner.engine().CreateObject("game").AddComponent<QuitsAtFrame>();
    runner.engine().Run(runner);
    EXPECT_TRUE(runner.engine().isShutDown());
    EXPECT_EQ(runner.engine().time().frameCount(), 90u);
    // Pacing falls between frames, so 90 frames have 89 waits. No wait follows the frame that
    // quits.
    EXPECT_NEAR(runner.engine().time().realtimeSinceStartup(), 89.0 / 30.0, 1e-9);
}

}  // namespace
