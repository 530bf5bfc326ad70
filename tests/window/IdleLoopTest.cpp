#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/net/IHttpTransport.h"
#include "platform/routines/Wait.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "platform/window/OffscreenBackend.h"

namespace Platform {
namespace {

// The window's waits on a simulated clock: a pacing sleep moves the clock; an event wait moves
// it to the first scripted event within its time-out (and lets the event happen) or to the
// time-out. A FrameDemand::Poke from another thread ends the wait of a scripted event that
// waits for it, as SDL's event ends the real one.
class ScriptedWaiter final : public IFrameWaiter {
public:
    explicit ScriptedWaiter(SimulatedClock& clock) : clock_(clock) {}

    struct Scripted {
        double at;
        std::function<void()> happen;
    };
    void At(double at, std::function<void()> happen) { script_.push_back({at, std::move(happen)}); }
    void Poked() {
        std::lock_guard lock(mutex_);
        poked_ = true;
        cv_.notify_all();
    }
    // Blocks (real time, bounded) until another thread pokes.
    bool WaitForPoke() {
        std::unique_lock lock(mutex_);
        const bool ok = cv_.wait_for(lock, std::chrono::seconds(5), [this] { return poked_; });
        poked_ = false;
        return ok;
    }

    void Sleep(double seconds) override { clock_.Advance(seconds); }
    void WaitForEvent(double seconds) override {
        waits.push_back(seconds);
        const double until = clock_.Now() + seconds;
        for (auto it = script_.begin(); it != script_.end(); ++it) {
            if (it->at > until) continue;
            clock_.Advance(it->at - clock_.Now());
            auto happen = std::move(it->happen);
            script_.erase(it);
            happen();
            return;
        }
        clock_.Advance(until - clock_.Now());
    }

    std::vector<double> waits;

private:
    SimulatedClock& clock_;
    std::vector<Scripted> script_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool poked_ = false;
};

// Writes down the clock reading of every frame and of every input event it sees.
class FrameProbe : public Component {
public:
    std::vector<double> frames;
    std::vector<double> inputs;
    // When set, the probe moves `image` every frame until this time without telling anyone,
    // as an Update written before the loop could sleep would.
    double silentMotionUntil = -1;
    UI::RectTransform* moving = nullptr;
    // Run in the next frame's Update, where the game starts its work.
    std::function<void()> once;

protected:
    void Start() override {
        engine().inputEvent.Subscribe([this](const InputEvent&) { inputs.push_back(Now()); });
    }
    void Update() override {
        frames.push_back(Now());
        if (once) std::exchange(once, nullptr)();
        if (moving && Now() < silentMotionUntil)
            moving->SetAnchoredPosition(moving->anchoredPosition() + glm::vec2(1, 0));
    }
    double Now() const { return engine().clock().Now(); }
};

// The real engine and drawing backend, paced by the window's FramePacer on a simulated clock.
class IdleLoopTest : public ::testing::Test {
public:
    SimulatedClock clock;
    ScriptedWaiter waiter{clock};
    OffscreenBackend backend{clock, {200, 100}};
    Engine engine{clock};
    FrameProbe* probe = nullptr;
    UI::Image* image = nullptr;

    void SetUp() override {
        engine.time().SetTargetFrameRate(30);
        backend.PaceWith(waiter);
        engine.frameDemand().SetWaker([this] { waiter.Poked(); });
        GameObject& root = engine.CreateObject("canvas");
        root.AddComponent<UI::Canvas>().scaler.referenceResolution = {200, 100};
        GameObject& box = engine.CreateObject("box", &root);
        image = &box.AddComponent<UI::Image>();
        image->color = {1, 0, 0, 1};
        box.GetComponent<UI::RectTransform>()->SetSizeDelta({20, 20});
        probe = &engine.CreateObject("probe").AddComponent<FrameProbe>();
    }
    void RunUntil(double t) {
        while (clock.Now() < t) {
            engine.RunFrame(&backend);
            backend.WaitForNextFrame(engine);
        }
    }
    // Frames whose clock reading lies in [from, to).
    int FramesBetween(double from, double to) const {
        int n = 0;
        for (double f : probe->frames)
            n += f >= from && f < to;
        return n;
    }
    // The first frame at or after `t`.
    double FirstFrameFrom(double t) const {
        for (double f : probe->frames)
            if (f >= t - 1e-9) return f;
        return -1;
    }
    UI::RectTransform* Box() { return image->gameObject().GetComponent<UI::RectTransform>(); }
};

constexpr double kFrame = 1.0 / 30;

TEST_F(IdleLoopTest, AStillScreenSleepsAndWakesOnlyForTheHeartbeat) {
    RunUntil(20);
    // 600 frames at the frame rate; asleep, a few settling frames and one a heartbeat.
    EXPECT_LE(probe->frames.size(), static_cast<std::size_t>(FrameDemand::kSettleFrames + 25));
    for (std::size_t i = 1; i < probe->frames.size(); ++i)
        EXPECT_LE(probe->frames[i] - probe->frames[i - 1], FrameDemand::kHeartbeat + 1e-6);
    EXPECT_GT(backend.pacer()->sleeps(), 10u);
}

TEST_F(IdleLoopTest, InputWakesTheSleepingLoopAtOnce) {
    waiter.At(5.25, [this] { engine.input().Push(InputEvent::PointerDown(10, 10)); });
    RunUntil(8);
    ASSERT_EQ(probe->inputs.size(), 1u);
    EXPECT_NEAR(probe->inputs[0], 5.25, 1e-9);
    // After the input the loop builds frames until the picture has settled, then sleeps again.
    EXPECT_GE(FramesBetween(5.25, 5.25 + 4 * kFrame), 2);
    EXPECT_LE(FramesBetween(6, 8), 3);
}

TEST_F(IdleLoopTest, ADueDelayedCallIsServedOnTimeNotAtTheHeartbeat) {
    double calledAt = -1;
    double asked = -1;
    waiter.At(2.2, [&] {
        probe->once = [&] {
            asked = clock.Now();
            probe->Invoke("alarm", 3.3, [&] { calledAt = clock.Now(); });
        };
        engine.input().Push(InputEvent::PointerMove(1, 1));
    });
    RunUntil(10);
    ASSERT_GE(asked, 2.2);
    EXPECT_GE(calledAt, asked + 3.3 - 1e-6);
    EXPECT_LT(calledAt, asked + 3.3 + kFrame + 1e-6);
}

Routine Steps(IClock& clock, std::vector<double>& at) {
    co_await WaitForSeconds{2.5};
    at.push_back(clock.Now());
    co_await WaitForSecondsRealtime{1.25};
    at.push_back(clock.Now());
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame{};
        at.push_back(clock.Now());
    }
}

TEST_F(IdleLoopTest, ARoutinesNextStepWakesTheLoopAtItsTime) {
    std::vector<double> at;
    double start = -1;
    waiter.At(1.5, [&] {
        probe->once = [&] {
            start = clock.Now();
            probe->StartRoutine(Steps(clock, at));
        };
        engine.input().Push(InputEvent::PointerMove(1, 1));
    });
    RunUntil(8);
    ASSERT_EQ(at.size(), 5u);
    EXPECT_NEAR(at[0], start + 2.5, kFrame + 1e-6);
    EXPECT_NEAR(at[1], at[0] + 1.25, kFrame + 1e-6);
    // Waits for the next frame come at the frame rate (once the frame after the wake is in).
    EXPECT_NEAR(at[3] - at[2], kFrame, 1e-6);
    EXPECT_NEAR(at[4] - at[3], kFrame, 1e-6);
}

// Answers when the test lets it, on the client's worker thread.
class GatedTransport final : public IHttpTransport {
public:
    HttpResponse Get(const std::string&, double) override {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
        return {true, 200, "pong", "", false, 0.0};
    }
    bool CanConnect(const std::string&, double) override { return true; }
    void Abort() override { Open(); }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

TEST_F(IdleLoopTest, ANetworkReplyPostedFromTheWorkerWakesTheLoop) {
    auto transport = std::make_unique<GatedTransport>();
    GatedTransport* gate = transport.get();
    HttpClient client(engine, std::move(transport));
    double deliveredAt = -1;
    client.Get({"http://example.invalid/ping", {}, 5.0},
               [&](const HttpResponse& r) { deliveredAt = r.ok ? clock.Now() : -2; });
    bool poked = false;
    // The reply comes while the loop sleeps; the worker's poke must end that sleep.
    waiter.At(6.5, [&] {
        gate->Open();
        poked = waiter.WaitForPoke();
    });
    RunUntil(10);
    EXPECT_TRUE(poked);
    EXPECT_NEAR(deliveredAt, 6.5, 1e-9);
}

TEST_F(IdleLoopTest, AnimationsKeepTheFrameRateWhileTheyRun) {
    struct Case {
        const char* name;
        std::function<void(IdleLoopTest&)> start;
        double from, to;  // when it moves
    };
    const std::vector<Case> cases = {
        {"tween after a delay",
         [](IdleLoopTest& t) {
             UI::Tweens::AnchoredPosition(*t.Box(), {50, 0}, 1.0)->SetDelay(0.5);
         },
         0.5, 1.5},
        {"an Update moving the picture without telling",
         [](IdleLoopTest& t) {
             t.probe->moving = t.Box();
             t.probe->silentMotionUntil = t.clock.Now() + 1.0;
         },
         0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begun in a frame woken by input after a sleep, as a tap would.
        double start = -1;
        const double at = clock.Now() + 3;
        waiter.At(at, [&] {
            probe->once = [&] {
                start = clock.Now();
                c.start(*this);
            };
            engine.input().Push(InputEvent::PointerMove(1, 1));
        });
        RunUntil(at + 4);
        ASSERT_GE(start, at);
        const int frames = FramesBetween(start + c.from + 0.05, start + c.to - 0.05);
        const int expected = static_cast<int>((c.to - c.from - 0.1) * 30);
        EXPECT_GE(frames, expected - 1);
        EXPECT_LE(FramesBetween(start + c.to + 0.5, start + 4), 4);
    }
}

TEST_F(IdleLoopTest, TimeCountedInUpdatesKeepsUpThroughASleep) {
    RunUntil(1);
    const double game = engine.time().time();
    const double real = clock.Now();
    RunUntil(11);
    // A frame after a second's sleep is not a stall: the play-time counters see the whole
    // second, not the one-third-second clamp of a long frame.
    EXPECT_NEAR(engine.time().time() - game, clock.Now() - real, FrameDemand::kHeartbeat + 0.01);
    EXPECT_GT(engine.time().time() - game, 9.0);
}

TEST_F(IdleLoopTest, WithoutIdleSleepEveryFrameIsPaced) {
    backend.pacer()->SetIdleSleep(false);
    RunUntil(2);
    EXPECT_NEAR(static_cast<double>(probe->frames.size()), 60, 2);
    EXPECT_EQ(backend.pacer()->sleeps(), 0u);
}

}  // namespace
}  // namespace Platform
