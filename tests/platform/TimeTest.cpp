#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"

using namespace Platform;

namespace {

class StepCounter : public Component {
public:
    int fixedSteps = 0;
    int updates = 0;
    double fixedDeltaSeen = 0;
    double deltaSeen = 0;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltaSeen = engine().time().deltaTime();
    }
    void Update() override {
        ++updates;
        deltaSeen = engine().time().deltaTime();
    }
};

TEST(TimeTest, FixedStepRunsAtItsOwnRateWhateverTheFrameRate) {
    // 0.02 s fixed step; frames at 30 fps for one second owe exactly fifty steps in all.
    struct Case {
        int fps;
        int frames;
        int steps;
    };
    for (Case c : {Case{30, 30, 50}, Case{50, 50, 50}, Case{100, 100, 50}, Case{10, 10, 50}}) {
        SCOPED_TRACE(c.fps);
        HeadlessRunner runner(c.fps);
        auto& counter = runner.engine().CreateObject("c").AddComponent<StepCounter>();
        runner.RunFrames(c.frames);  // Start runs in frame 1, before that frame's updates
        EXPECT_EQ(counter.updates, c.frames);
        EXPECT_NEAR(counter.fixedSteps, c.steps, 1);
        EXPECT_DOUBLE_EQ(counter.fixedDeltaSeen, 0.02);  // deltaTime inside FixedUpdate
    }
}

TEST(TimeTest, LongFrameRunsSeveralFixedStepsButIsClampedAndScaled) {
    HeadlessRunner runner(50);
    Engine& engine = runner.engine();
    auto& counter = engine.CreateObject("c").AddComponent<StepCounter>();
    runner.RunFrames(1);
    const int before = counter.fixedSteps;

    runner.RunLongFrame(0.1);  // a 0.1 s frame: five steps in it
    EXPECT_EQ(counter.fixedSteps - before, 5);
    EXPECT_NEAR(counter.deltaSeen, 0.1, 1e-9);

    // A 10 s stall is clamped to the maximum delta; real time still moves by the whole gap.
    const double realBefore = engine.time().realtimeSinceStartup();
    const double scaledBefore = engine.time().time();
    runner.RunLongFrame(10.0);
    EXPECT_NEAR(engine.time().time() - scaledBefore, engine.time().maximumDeltaTime(), 1e-9);
    EXPECT_NEAR(engine.time().realtimeSinceStartup() - realBefore, 10.0, 1e-9);

    // Frozen time: updates go on with a zero delta, fixed steps stop.
    engine.time().SetTimeScale(0);
    const int frozenBefore = counter.fixedSteps;
    runner.RunFrames(10);
    EXPECT_EQ(counter.fixedSteps, frozenBefore);
    EXPECT_EQ(counter.deltaSeen, 0.0);
    EXPECT_NEAR(engine.time().unscaledDeltaTime(), 0.02, 1e-12);
}

TEST(TimeTest, RefusesNonsenseSettings) {
    Time time;
    EXPECT_FALSE(time.SetTimeScale(-1));
    EXPECT_FALSE(time.SetFixedDeltaTime(0));
    EXPECT_FALSE(time.SetMaximumDeltaTime(-0.5));
    EXPECT_EQ(time.timeScale(), 1.0);
    EXPECT_EQ(time.fixedDeltaTime(), 0.02);
}

TEST(TimeTest, FrameCountAndRealTimeFollowTheSimulatedClock) {
    HeadlessRunner runner(30);
    runner.RunFor(2.0);
    EXPECT_EQ(runner.engine().time().frameCount(), 60u);
    EXPECT_NEAR(runner.engine().time().realtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_NEAR(runner.engine().time().time(), 2.0, 1e-9);
}

}  // namespace
