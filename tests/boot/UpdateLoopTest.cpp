/*
 * Checks what makes things happen over time: components stepped at cadences, the alarm timer,
 * delayed calls tied to a host, and named routines. The cadence tests pass their time steps
 * straight to the manager or to GameApp, while the schedule and routine tests let a headless
 * runner advance the frames. UpdateComponentManager and GameApp are singletons, so what a test
 * registers must be released before the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "LogCapture.h"
#include "boot/Common.h"
#include "boot/GameApp.h"
#include "frame/core/Timer.h"
#include "frame/core/UpdateComponentManager.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/log/Log.h"

using namespace Frame;

namespace {

// Counts its steps and can run a hook from inside a step, which is how the tests remove a
// component or throw in the middle of an update. An empty hook is skipped.
struct Counter : IUpdateComponent {
    int steps = 0;
    std::function<void()> during;
    void UpdateM(float, float, float) override {
        ++steps;
        if (during) during();
    }
};

class UpdateLoopTest : public ::testing::Test {
protected:
    // The manager was given the addresses of Counters that live on the test's stack. Releasing it
    // here keeps the next test from stepping objects that are gone.
    ~UpdateLoopTest() override {
        UpdateComponentManager::Release();
        GameApp::Release();
    }
    UpdateComponentManager& m = UpdateComponentManager::GetInstance();
};

TEST_F(UpdateLoopTest, CadencesFireOnceTheirIntervalIsStrictlyPassed) {
    Counter second, half, bad;
    m.AddUpdateComponent(&second, SECOND);
    m.AddUpdateComponent(&half, HALF_SECOND);
    m.AddUpdateComponent(&bad, 6);  // no such cadence: ignored
    int firstSecondStep = 0;
    for (int step = 1; step <= 4; ++step) {
        m.update(0.5f, 0.02f, 0.5f);
        // Notes only the first step at which the one-second component has run.
        if (second.steps == 1 && firstSecondStep == 0) firstSecondStep = step;
    }
    EXPECT_EQ(firstSecondStep, 3);  // 0.5, 1.0, 1.5: only 1.5 is above 1
    EXPECT_EQ(half.steps, 2);       // 0.5 is not above 0.5; 1.0 is, leaving 0, and so on
    EXPECT_EQ(bad.steps, 0);

    Counter once;
    m.AddUpdateComponent(&once, MINUTE);
    // Only the third argument jumps to 600; the first ones add up to 2.5 over the whole test. The
    // minute cadence fires, so cadences count the third argument.
    m.update(0.5f, 0.02f, 600.0f);  // a long frame: once, not ten times
    EXPECT_EQ(once.steps, 1);
}

TEST_F(UpdateLoopTest, RemovalWaitsForTheNextStepAndClearKeepsAlwaysComponents) {
    Counter c, always;
    c.during = [&] { m.DelUpdateComponent(&c); };
    m.AddUpdateComponent(&c, NONE);
    // The same component sits at two cadences, and one DelUpdateComponent has to end both
    // registrations.
    m.AddUpdateComponent(&c, TWENTIETH);
    m.update(0.1f, 0.02f, 0.1f);
    EXPECT_EQ(c.steps, 2);  // still stepped at the later cadence of the same step
    m.update(0.1f, 0.02f, 0.1f);
    EXPECT_EQ(c.steps, 2);

    Counter normal;
    m.AddUpdateComponent(&normal, NONE);
    m.AddAlwaysUpdateComponent(&always, NONE);
    // Unlike a removal asked for during a step, Clear has taken effect by the next update:
    // `normal` is never stepped.
    m.Clear();
    m.update(0.1f, 0.02f, 0.1f);
    EXPECT_EQ(normal.steps, 0);
    EXPECT_EQ(always.steps, 1);
}

TEST_F(UpdateLoopTest, AFailingComponentIsLoggedAndLaterFramesGoOn) {
    PlatformTest::LogCapture log;
    Counter failing;
    int calls = 0;
    failing.during = [&] {
        // Throws on the first call only, so a second call shows that the component stayed
        // registered after its failure.
        if (++calls == 1) throw std::runtime_error("broken widget");
    };
    m.AddUpdateComponent(&failing, NONE);
    GameApp& app = GameApp::Instance();
    app.Update(0.1f, 0.02f, 0.1);
    EXPECT_TRUE(log.Contains("update() : broken widget"));
    app.Update(0.1f, 0.02f, 0.2);
    EXPECT_EQ(calls, 2);
}

TEST(TimerTest, TickReportsPassingTheAlarmAndDropsTheExcess) {
    struct Case {
        float alarm;
        std::vector<float> ticks;
        std::vector<bool> results;
        float after;
    };
    // In the first case 10 is not above 10, but 10.01 is, and the timer then stands at 0, not
    // 0.01. In the last, 1.5 + 1.5 = 3 passes 2 and the extra 1 is dropped, so the next tick
    // leaves 0.5.
    const Case cases[] = {
        {10, {10, 0.01f}, {false, true}, 0},
        {10,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {false, false, false, false, false, false, false, false, false, false, true},
         0},
        {2, {1.5f, 1.5f, 0.5f}, {false, true, false}, 0.5f},
    };
    for (const auto& c : cases) {
        Timer t(c.alarm);
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_EQ(t.Tick(c.ticks[i]), c.results[i]) << "alarm " << c.alarm << " tick " << i;
        EXPECT_FLOAT_EQ(t.current(), c.after);
    }
}

struct Host : Platform::Component {};

TEST(TimerTest, ScheduleDefersEvenAZeroDelayAndDiesWithItsHost) {
    Platform::HeadlessRunner runner;
    auto& o = runner.engine().CreateObject("Table");
    auto& host = o.AddComponent<Host>();
    int ran = 0;
    // Even with no delay the call waits for a frame, so a caller can finish its own work before
    // the action runs.
    Timer::Schedule(host, 0, [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    runner.RunFrames(1);
    EXPECT_EQ(ran, 1);

    Timer::Schedule(host, 1, [&] { ++ran; });
    Timer::StopSchedule(host);
    // Runs well past the delay of 1, so the unchanged count means the call was stopped and not
    // merely late.
    runner.RunFor(2);
    EXPECT_EQ(ran, 1);

    o.SetActive(false);
    Timer::Schedule(host, 0, [&] { ++ran; });  // inactive host: dropped
    // Waking the host again does not bring back a call that was scheduled while it was inactive.
    o.SetActive(true);
    runner.RunFor(1);
    EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

// Never ends by itself. It counts before it first waits, so starting it already adds one.
Platform::Routine Count(int* n) {
    for (;;) {
        ++*n;
        co_await Platform::NextFrame{};
    }
}

TEST(CommonTest, RoutinesAndCallsRunOnTheRoutineHostUntilStopped) {
    Platform::HeadlessRunner runner{10};
    int steps = 0, calls = 0;
    Frame::Common::StartRoutine(Count(&steps), nullptr, "counter");
    runner.RunFrames(2);
    Frame::Common::StopRoutine(std::string("counter"));
    runner.RunFrames(2);
    EXPECT_EQ(steps, 3);  // once when started, then once per frame

    Frame::Common::InvokeFun("tick", 0.5, 1.0, [&] { ++calls; });
    runner.RunFor(2.6);  // at 0.5, 1.5, 2.5
    // Without the cancel the next calls would come at 3.5 and 4.5, inside the two seconds that
    // follow.
    Frame::Common::CancelInvokeFun("tick");
    runner.RunFor(2);
    EXPECT_EQ(calls, 3);
    runner.engine().Shutdown();
    Frame::GameApp::Release();
}

}  // namespace
