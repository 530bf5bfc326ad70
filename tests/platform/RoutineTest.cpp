/*
 * Checks coroutine routines and delayed calls against a headless engine stepped at 10 frames per
 * second, so each expected time maps to a frame number. Routines and callbacks leave traces in a
 * journal, in counters or in shared flags, and the tests compare these after running a set number
 * of frames. Components start the routines, and stopping, deactivating or destroying the host has
 * to end them and free their frames. StartRoutine runs the first step at once, so anything before
 * the first wait happens before the next frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// Writes "what@frame" lines; the journal outlives the engine in every test.
struct Journal {
    std::vector<std::string> lines;
    // Reads the frame count from the current engine instance, so an engine must exist. A call
    // before the first frame gives "@0".
    void Note(const std::string& what) {
        lines.push_back(what + "@" + std::to_string(Engine::Instance()->time().frameCount()));
    }
};

// A host that also records its own updates, to place routine steps within the frame.
class Host : public Component {
public:
    // Without a journal the host stays silent, which lets a test compare the routine lines alone.
    explicit Host(Journal* journal = nullptr) : journal_(journal) {}

protected:
    void Update() override {
        if (journal_) journal_->Note("Update");
    }
    void LateUpdate() override {
        if (journal_) journal_->Note("LateUpdate");
    }

private:
    Journal* journal_;
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    std::shared_ptr<bool> destroyed;
    // The flag is shared because it has to be readable after the frame is gone. A copy of the
    // guard would also raise it on its own destruction, so guards are built in place inside the
    // coroutine.
    ~FrameGuard() {
        if (destroyed) *destroyed = true;
    }
};

// The real wait starts counting only when the scaled one has ended, so the second frame number
// depends on the first.
Routine ScaledThenReal(Journal* j, double scaled, double real) {
    co_await WaitForSeconds{scaled};
    j->Note("scaled");
    co_await WaitForSecondsRealtime{real};
    j->Note("real");
}

TEST(RoutineTimingTest, ScaledAndRealWaitsFollowTheirOwnClocks) {
    // 10 fps: frame n begins at n * 0.1 s of real time.
    struct Case {
        double scale;
        const char* scaledAt;  // frame that ends a 0.5 s scaled wait
        const char* realAt;    // frame that ends the following 0.3 s real wait
    };
    // A frame adds 0.1 s times the scale to scaled time. At 0.5 that is 0.05 s, so 0.5 s takes 10
    // frames; at 2.0 it is 0.2 s, and frame 3 is the first to pass 0.5 s, with 0.6 s. The real
    // wait then adds three frames whatever the scale, giving 13 and 6.
    const Case cases[] = {
        {1.0, "scaled@5", "real@8"}, {0.5, "scaled@10", "real@13"}, {2.0, "scaled@3", "real@6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Journal j;
        HeadlessRunner runner(10);
        runner.engine().time().SetTimeScale(c.scale);
        Host& host = runner.engine().CreateObject("host").AddComponent<Host>();
        host.StartRoutine(ScaledThenReal(&j, 0.5, 0.3));
        runner.RunFrames(20);
        EXPECT_THAT(j.lines, ElementsAre(c.scaledAt, c.realAt));
    }
}

TEST(RoutineTimingTest, FrozenTimeHoldsScaledWaitsOnly) {
    Journal j;
    HeadlessRunner runner(10);
    runner.engine().time().SetTimeScale(0.0);
    Host& host = runner.engine().CreateObject("host").AddComponent<Host>();
    // With scaled time at a standstill the first wait never ends, so the real wait of zero behind
    // it is never reached and this routine writes nothing.
    host.StartRoutine(ScaledThenReal(&j, 0.1, 0.0));
    // The journal is a parameter and not a capture: parameters are copied into the coroutine
    // frame, while captures stay in the lambda object, which is gone after this statement although
    // the routine still runs.
    Routine realOnly = [](Journal* j) -> Routine {
        co_await WaitForSecondsRealtime{0.2};
        j->Note("realOnly");
    }(&j);
    host.StartRoutine(std::move(realOnly));
    runner.RunFrames(30);
    EXPECT_THAT(j.lines, ElementsAre("realOnly@2"));
}

class RoutineTest : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last: the runner, its engine and the host, which
    // holds a pointer to it, are gone by then.
    Journal j;
    HeadlessRunner runner{10};
    Engine& engine = runner.engine();
    Host& host = engine.CreateObject("host").AddComponent<Host>(&j);
};

Routine FrameSteps(Journal* j) {
    j->Note("first step");
    co_await NextFrame{};
    j->Note("after next frame");
    co_await EndOfFrame{};
    j->Note("end of frame");
    // Even a zero wait gives up the current step. Begun at the end of frame 2, it goes on in frame
    // 3, between Update and LateUpdate.
    co_await WaitForSeconds{0};
    j->Note("after zero wait");
}

TEST_F(RoutineTest, StepsLandBetweenUpdateAndLateUpdateAndAtTheEndOfTheFrame) {
    // Runs one frame and drops its lines, so the routine starts with the frame count at 1 and the
    // expected list begins with its first step.
    runner.RunFrames(1);
    j.lines.clear();
    host.StartRoutine(FrameSteps(&j));  // between frames 1 and 2
    runner.RunFrames(3);
    EXPECT_THAT(j.lines,
                ElementsAre("first step@1", "Update@2", "after next frame@2", "LateUpdate@2",
                            "end of frame@2", "Update@3", "after zero wait@3", "LateUpdate@3",
                            "Update@4", "LateUpdate@4"));
}

Routine Child(Journal* j) {
    j->Note("child begins");
    co_await NextFrame{};
    j->Note("child ends");
}

Routine Parent(Journal* j) {
    co_await Child(j);  // nested: runs at once, parent goes on in the same step as it ends
    j->Note("parent after child");
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndHandsBackInTheSameStep) {
    // Starting the parent also runs the child up to its first wait, hence "child begins@0". When
    // the child ends in frame 1, the parent goes on before LateUpdate of that frame.
    RoutineHandle h = host.StartRoutine(Parent(&j));
    EXPECT_TRUE(h.IsRunning());
    runner.RunFrames(2);
    EXPECT_THAT(j.lines,
                ElementsAre("child begins@0", "Update@1", "child ends@1", "parent after child@1",
                            "LateUpdate@1", "Update@2", "LateUpdate@2"));
    EXPECT_FALSE(h.IsRunning());
}

Routine WaitFor(Journal* j, RoutineHandle other, std::shared_ptr<bool> flag) {
    // The condition holds its own share of the flag and is a named local, so it lives in the
    // coroutine frame for as long as the wait needs it.
    auto ready = [flag] { return *flag; };
    co_await WaitUntil(ready);
    j->Note("condition");
    co_await other;
    j->Note("other ended");
}

Routine Sleeper(double seconds) {
    co_await WaitForSeconds{seconds};
}

TEST_F(RoutineTest, ConditionAndOtherRoutineWaits) {
    auto flag = std::make_shared<bool>(false);
    RoutineHandle sleeper = host.StartRoutine(Sleeper(0.5));
    host.StartRoutine(WaitFor(&j, sleeper, flag));
    runner.RunFrames(2);
    *flag = true;
    // The flag was raised after frame 2, so the condition is first seen as true in frame 3. Six
    // more frames reach frame 8, well past the sleeper's end at 0.5 s in frame 5.
    runner.RunFrames(6);
    // The fixture's host writes its own updates to the same journal. Lines that begin with either
    // hook name are left out, and the routine lines keep their order.
    std::vector<std::string> routineLines;
    for (const auto& l : j.lines)
        if (l.rfind("Update", 0) != 0 && l.rfind("LateUpdate", 0) != 0) routineLines.push_back(l);
    // The sleeper was started first, so it ends earlier in frame 5's routine phase and the
    // waiter goes on in that same phase.
    EXPECT_THAT(routineLines, ElementsAre("condition@3", "other ended@5"));
}

// Never returns by itself, so the flag can only be raised when the suspended frame is destroyed
// from outside.
Routine Forever(std::shared_ptr<bool> destroyed) {
    FrameGuard guard{std::move(destroyed)};
    while (true)
        co_await NextFrame{};
}

TEST_F(RoutineTest, StoppingEndsRoutinesAndFreesTheirFrames) {
    // Each way of stopping gets a fresh object, and a second routine named "loop" on the fixture's
    // host shows that the stop does not reach beyond its own host.
    enum class How { Handle, Name, All, Deactivate, DestroyHost };
    for (How how : {How::Handle, How::Name, How::All, How::Deactivate, How::DestroyHost}) {
        SCOPED_TRACE(static_cast<int>(how));
        GameObject& obj = engine.CreateObject("obj");
        Host& h = obj.AddComponent<Host>();
        auto destroyed = std::make_shared<bool>(false);
        auto otherDestroyed = std::make_shared<bool>(false);
        RoutineHandle r = h.StartRoutine(Forever(destroyed), "loop");
        RoutineHandle other = host.StartRoutine(Forever(otherDestroyed), "loop");
        runner.RunFrames(1);
        switch (how) {
            case How::Handle:
                h.StopRoutine(r);
                break;
            case How::Name:
                h.StopRoutine("loop");
                break;
            case How::All:
                h.StopAllRoutines();
                break;
            case How::Deactivate:
                obj.SetActive(false);
                break;
            case How::DestroyHost:
                engine.Destroy(obj);
                break;
        }
        // No frame has run since the stop, so the coroutine frame must be freed within the call
        // itself, also when the host is deactivated or destroyed.
        EXPECT_TRUE(*destroyed);
        EXPECT_FALSE(r.IsRunning());
        EXPECT_TRUE(other.IsRunning());  // the other host's routine of the same name goes on
        EXPECT_FALSE(*otherDestroyed);
        host.StopRoutine(other);
        // After DestroyHost the reference obj is dangling, so the object must not be destroyed a
        // second time.
        if (how != How::DestroyHost) engine.Destroy(obj);
        runner.RunFrames(1);
    }
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndIsNotResumedAgain) {
    auto destroyed = std::make_shared<bool>(false);
    // The handle exists only once StartRoutine returns, after the routine has already run its
    // first step. The shared slot is filled then, and the routine reads it no earlier than frame
    // 1.
    auto self = std::make_shared<RoutineHandle>();
    Routine r = [](Host* host, std::shared_ptr<RoutineHandle> self, std::shared_ptr<bool> destroyed,
                   Journal* j) -> Routine {
        FrameGuard guard{destroyed};
        co_await NextFrame{};
        // The coroutine is running at this moment, so its frame cannot be freed yet. The stop
        // takes effect at the next co_await, which is why the line after it is still written.
        host->StopRoutine(*self);
        j->Note("after stop");  // runs until the next suspension
        co_await NextFrame{};
        j->Note("never");
    }(&host, self, destroyed, &j);
    *self = host.StartRoutine(std::move(r));
    runner.RunFrames(3);
    EXPECT_TRUE(*destroyed);
    EXPECT_THAT(j.lines, ::testing::Contains("after stop@1"));
    EXPECT_THAT(j.lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("never"))));
}

TEST_F(RoutineTest, FailingRoutineEndsAndOthersGoOn) {
    Routine bad = []() -> Routine {
        // Waiting first moves the throw into a later frame, where it comes up while the engine
        // resumes routines and not inside StartRoutine. The sleeper needs ten frames, so it must
        // still be running after two.
        co_await NextFrame{};
        throw std::runtime_error("broken routine");
    }();
    RoutineHandle b = host.StartRoutine(std::move(bad), "bad");
    RoutineHandle s = host.StartRoutine(Sleeper(1.0));
    runner.RunFrames(2);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(s.IsRunning());
}

TEST_F(RoutineTest, InactiveHostRefusesRoutinesAndCalls) {
    GameObject& obj = engine.CreateObject("sleeping");
    Host& h = obj.AddComponent<Host>();
    obj.SetActive(false);
    auto destroyed = std::make_shared<bool>(false);
    RoutineHandle r = h.StartRoutine(Forever(destroyed));
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(destroyed.use_count(), 1);  // the frame holding its copy is gone: dropped, not leaked
    // Delayed calls follow the same rule as routines: an inactive host does not accept them, so no
    // name is registered.
    h.Invoke("x", 0.1, [] {});
    EXPECT_FALSE(h.IsInvoking("x"));
}

TEST_F(RoutineTest, DelayedCallsRunOnceOrRepeatAndCancelByName) {
    int once = 0, repeat = 0, cancelled = 0;
    // At 0.1 s a frame, 0.25 s falls between frames 2 and 3, and the call runs in the first frame
    // at or past its time, at 0.3 s.
    host.Invoke("once", 0.25, [&] { ++once; });
    host.InvokeRepeating("tick", 0.2, 0.3, [&] { ++repeat; });
    host.Invoke("dropped", 0.1, [&] { ++cancelled; });
    EXPECT_TRUE(host.IsInvoking("dropped"));
    host.CancelInvoke("dropped");
    EXPECT_FALSE(host.IsInvoking("dropped"));

    runner.RunFrames(2);  // t = 0.2: first tick
    EXPECT_EQ(repeat, 1);
    EXPECT_EQ(once, 0);
    runner.RunFrames(1);  // t = 0.3: once
    EXPECT_EQ(once, 1);
    runner.RunFrames(8);  // t = 1.1: ticks at 0.5, 0.8, 1.1
    // The count covers the whole run: one tick at 0.2 s and three in these eight frames.
    EXPECT_EQ(repeat, 4);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    // A single call gives up its name once it has run, while a repeating one keeps it until it is
    // cancelled.
    EXPECT_FALSE(host.IsInvoking("once"));
    EXPECT_TRUE(host.IsInvoking("tick"));
}

TEST_F(RoutineTest, RepeatingCallFiresOnceAfterALongFrameAndCanCancelItself) {
    int ticks = 0;
    host.InvokeRepeating("tick", 0.1, 0.1, [&] {
        // Cancels from inside its own callback, so the scheduler must cope with the entry being
        // removed while it is being run.
        if (++ticks == 3) host.CancelInvoke("tick");
    });
    // Raises the limit on the frame delta above 5 s, so that the long frame reaches the delayed
    // calls at full length.
    engine.time().SetMaximumDeltaTime(10.0);
    runner.RunLongFrame(5.0);  // fifty intervals pass in one frame
    EXPECT_EQ(ticks, 1);
    runner.RunFrames(5);
    // The missed intervals are dropped, not made up later. One tick came from the long frame and
    // two from the next frames, and the third tick cancelled the rest.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(host.IsInvoking("tick"));
}

TEST_F(RoutineTest, DelayedCallsEndWithTheirHostAndRefuseABadRate) {
    int calls = 0;
    GameObject& obj = engine.CreateObject("obj");
    Host& h = obj.AddComponent<Host>();
    // An interval of zero is refused at registration, so the call is not even pending and its
    // callback never adds to calls.
    h.InvokeRepeating("bad", 0.1, 0.0, [&] { ++calls; });
    EXPECT_FALSE(h.IsInvoking("bad"));
    h.InvokeRepeating("tick", 0.1, 0.1, [&] { ++calls; });
    runner.RunFrames(1);
    // Deactivating drops the pending call and activating again does not bring it back. The one
    // tick of frame 1 stays the only one, though five more frames pass.
    obj.SetActive(false);
    obj.SetActive(true);
    runner.RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.delayedCalls().PendingCount(), 0u);
}

}  // namespace

namespace {

// Regression: a routine whose first step destroys its own host between frames (so at once) used
// to finish through the freed host.
TEST_F(RoutineTest, RoutineDestroyingItsHostAtOnceIsSafe) {
    GameObject& obj = engine.CreateObject("doomed");
    Host& h = obj.AddComponent<Host>();
    // Works through its parameters only. These were copied into the coroutine frame, so the step
    // can finish and write its line after the host object is destroyed.
    Routine r = [](Engine* engine, GameObject* self, Journal* j) -> Routine {
        engine->Destroy(*self);
        j->Note("after destroy");
        co_await NextFrame{};
        j->Note("never");
    }(&engine, &obj, &j);
    RoutineHandle handle = h.StartRoutine(std::move(r));
    // obj and h are dangling from here on, so the checks use just the handle, the engine and the
    // journal.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.Find("doomed"), nullptr);
    runner.RunFrames(2);
    EXPECT_THAT(j.lines, ::testing::Contains("after destroy@0"));
    EXPECT_THAT(j.lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("never"))));
}

class Destroyer : public Component {
public:
    GameObject* victim = nullptr;

protected:
    void Update() override {
        if (victim != nullptr) engine().Destroy(*victim);
        // Makes the destruction happen once; a kept pointer would refer to a destroyed object in
        // the next frame.
        victim = nullptr;
    }
};

TEST_F(RoutineTest, ObjectDestroyedInUpdateGetsNoMoreStepsOrCallsThatFrame) {
    GameObject& victim = engine.CreateObject("victim");
    Host& h = victim.AddComponent<Host>();
    int steps = 0, calls = 0;
    h.StartRoutine([](int* steps) -> Routine {
        while (true) {
            co_await NextFrame{};
            ++*steps;
        }
    }(&steps));
    // The interval is half a frame long, so the call is due in each frame but still runs once per
    // frame, giving 1 after the first.
    h.InvokeRepeating("tick", 0.0, 0.05, [&] { ++calls; });
    auto& destroyer = engine.CreateObject("destroyer").AddComponent<Destroyer>();
    runner.RunFrames(1);
    ASSERT_EQ(steps, 1);
    ASSERT_EQ(calls, 1);
    // Set between frames, so the destruction comes in the update of frame 2. The step and the tick
    // were both due again in that frame, and both counters still have to stay at 1.
    destroyer.victim = &victim;
    runner.RunFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

}  // namespace
