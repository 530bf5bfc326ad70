/*
 * Checks tweens, particles and a bouncing body against simulated time. The tween tests start a
 * tween, step the headless runner a known number of frames and compare the value with one worked
 * out from the duration and the easing. Start values are set before the frames run, and callbacks
 * count completions in locals of the test. Particles and the body are compared with their own
 * step-by-step motion; the body is first stepped by hand and then left to the runner.
 */
#include <vector>

#include "UiFixture.h"
#include "platform/physics/Body2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Tween.h"

namespace Platform::UI {
namespace {

// 30 frames a second: 15 frames are half a second. A tween made between frames starts with
// the next frame.
class TweenTest : public UiTest {
protected:
    // Points into the canvas of the current test. SetUp makes the object anew each time, at
    // position zero, which the expected values rely on.
    RectTransform* rt = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        rt = &CreateRect(*root, "mover");
        rt->SetAnchoredPosition({0, 0});
    }
};

TEST_F(TweenTest, EasedValuesAtKnownTimes) {
    struct Case {
        Ease ease;
        int frames;
        float want;  // fraction of the way
    };
    // With t as the part of the one-second duration that has passed, OutCubic at t = 0.5 gives 1 -
    // 0.5^3 = 0.875, and OutQuad after 6 frames (t = 0.2) gives 1 - 0.8^2 = 0.36. The 45-frame
    // case runs past the end and must stay at the end value.
    const Case cases[] = {
        {Ease::Linear, 15, 0.5f},    {Ease::OutCubic, 15, 0.875f}, {Ease::InCubic, 15, 0.125f},
        {Ease::InOutQuad, 15, 0.5f}, {Ease::OutQuad, 6, 0.36f},    {Ease::Linear, 30, 1.0f},
        {Ease::OutBack, 30, 1.0f},   {Ease::Linear, 45, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ease " << static_cast<int>(c.ease) << " after " << c.frames);
        rt->SetAnchoredPosition({0, 0});
        Tweens::AnchoredPosition(*rt, {100, -200}, 1.0)->SetEase(c.ease);
        runner.RunFrames(c.frames);
        EXPECT_NEAR(rt->anchoredPosition().x, 100 * c.want, 1e-3);
        EXPECT_NEAR(rt->anchoredPosition().y, -200 * c.want, 1e-3);
        // The half-way cases leave a live tween behind, which would go on moving the same
        // rectangle during the next case.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, OutBackOvershootsOnItsWay) {
    Tweens::Scale(*rt, {2, 2}, 1.0)->SetEase(Ease::OutBack);
    float peak = 0;
    // Stepped one frame at a time because the overshoot is visible only between the ends; the
    // final value is exactly 2 again.
    for (int i = 0; i < 30; ++i) {
        runner.RunFrames(1);
        peak = std::max(peak, rt->localScale.x);
    }
    EXPECT_GT(peak, 2.05f);
    EXPECT_FLOAT_EQ(rt->localScale.x, 2.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    auto tween = Tweens::AnchoredPosition(*rt, {100, 0}, 1.0);
    tween->SetEase(Ease::Linear).SetDelay(0.5);
    // The delay of 0.5 s is 15 frames, split 10 and 5 around the move. The next 15 frames are half
    // of the one-second tween, so x is 50 + (100 - 50) * 0.5 = 75. Had the start been read at
    // creation, x would be 50 there.
    runner.RunFrames(10);
    rt->SetAnchoredPosition({50, 0});  // moved while the tween waits
    runner.RunFrames(5);               // the delay is over: starts from 50
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3);
    runner.RunFrames(15);
    EXPECT_NEAR(rt->anchoredPosition().x, 75, 1e-3);
}

TEST_F(TweenTest, CompletionRunsOnceAtTheEnd) {
    int done = 0;
    Tweens::Rotation(*rt, 90, 0.5)->SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // Half a second is 15 frames, so after 14 the tween is one step short of its end and the
    // callback must not have run yet.
    runner.RunFrames(14);
    EXPECT_EQ(done, 0);
    runner.RunFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(rt->localRotation, 90);
    runner.RunFrames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsRestartOrPingPong) {
    auto restart = Tweens::AnchoredPosition(*rt, {100, 0}, 1.0);
    // Three cycles of one second: each restart jumps back to 0, so this tween lasts 90 frames,
    // while the two-cycle ping-pong below ends after 60.
    restart->SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    RectTransform& other = CreateRect(*root, "other");
    other.SetAnchoredPosition({0, 0});
    int pingDone = 0;
    Tweens::AnchoredPosition(other, {100, 0}, 1.0)
        ->SetEase(Ease::Linear)
        .SetLoops(2, LoopType::PingPong)
        .OnComplete([&] { ++pingDone; });
    runner.RunFrames(45);  // 1.5 s: second cycle, half way
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(other.anchoredPosition().x, 50, 1e-3);  // on its way back
    // Frame 54 is 0.8 into the second cycle: the restarting tween shows 100 * 0.8 = 80, the
    // returning one 100 * (1 - 0.8) = 20. The two differ here, which they did not at the half-way
    // point.
    runner.RunFrames(9);                                // 1.8 s
    EXPECT_NEAR(rt->anchoredPosition().x, 80, 1e-3);
    EXPECT_NEAR(other.anchoredPosition().x, 20, 1e-3);
    runner.RunFrames(6);  // 2 s: the ping-pong is back where it began, and done
    EXPECT_NEAR(other.anchoredPosition().x, 0, 1e-3);
    EXPECT_EQ(pingDone, 1);
    EXPECT_TRUE(restart->isAlive());
    // Frame 90 ends the third cycle. A restarting tween finishes at its end value and does not
    // jump back to 0 once more.
    runner.RunFrames(30);
    EXPECT_FALSE(restart->isAlive());
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    int done = 0;
    Tweens::Scale(*rt, {2, 2}, 0.2)->SetLoops(-1, LoopType::PingPong).OnComplete([&] { ++done; });
    // Ten seconds, or fifty cycles of 0.2 s, without a completion and with the tween still
    // registered.
    runner.RunFrames(300);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, KillByTargetAndByIdWithAndWithoutCompletion) {
    Image& image = Picture(*root, "image", 0, 0, 10, 10, {1, 1, 1, 1});
    int completions = 0;
    Tweens::Colour(image, {1, 0, 0, 1}, 1.0)->OnComplete([&] { ++completions; });
    // Two tweens on different targets share the id "fade", while the colour tween on the same
    // image has none. KillById therefore ends these two and leaves the colour tween running.
    Tweens::Alpha(image, 0, 1.0)->SetId("fade");
    Tweens::Scale(*rt, {3, 3}, 1.0)->SetId("fade").OnComplete([&] { ++completions; });
    runner.RunFrames(3);
    EXPECT_EQ(Tweens::KillById("fade", true), 2);
    EXPECT_FLOAT_EQ(rt->localScale.x, 3);  // completion puts it at the end value
    EXPECT_FLOAT_EQ(image.color.a, 0);
    // One, not two: of the tweens ended by id only the scale has a callback, and the colour
    // tween's callback has not run.
    EXPECT_EQ(completions, 1);
    // A copy of the colour at the moment of the kill. The 40 frames that follow would have carried
    // the one-second colour tween past its end, so an unchanged colour shows that it really
    // stopped.
    const Color midway = image.color;
    EXPECT_EQ(Tweens::Kill(image), 1);  // without completion: stays where it is
    runner.RunFrames(40);
    EXPECT_EQ(image.color, midway);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Kill(image), 0);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsQuietly) {
    int done = 0;
    Tweens::AnchoredPosition(*rt, {100, 0}, 0.5)->OnComplete([&] { ++done; });
    // Three of 15 frames, so the target goes away in mid-tween. The tween must then drop out of
    // the active list without reporting completion.
    runner.RunFrames(3);
    engine().Destroy(rt->gameObject());
    runner.RunFrames(30);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsFrozen) {
    RectTransform& frozen = CreateRect(*root, "frozen");
    frozen.SetAnchoredPosition({0, 0});
    Tweens::AnchoredPosition(*rt, {100, 0}, 1.0)->SetEase(Ease::Linear).SetUnscaledTime();
    Tweens::AnchoredPosition(frozen, {100, 0}, 1.0)->SetEase(Ease::Linear);
    // The scale is set after both tweens exist, so it acts on running tweens. Frames still pass on
    // the unscaled clock: 15 of them are half a second for the first tween and no time at all for
    // the second.
    engine().time().SetTimeScale(0);
    runner.RunFrames(15);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(frozen.anchoredPosition().x, 0, 1e-3);
}

TEST_F(TweenTest, CanvasGroupFadeAndCompletionChainingTheNextTween) {
    auto& group = root->AddComponent<CanvasGroup>();
    // The callback starts the next fade itself, so a tween can be added while another one is
    // completing.
    Tweens::Alpha(group, 0, 0.5)->SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Alpha(group, 1, 0.5)->SetEase(Ease::Linear);
    });
    runner.RunFrames(15);
    EXPECT_NEAR(group.alpha, 0, 1e-4);
    runner.RunFrames(14);  // the second tween took its first step the frame after
    EXPECT_NEAR(group.alpha, 14.0f / 15.0f, 1e-4);
}

TEST_F(TweenTest, ParticlesFlyFallFadeAndGo) {
    RectTransform& box = CreateRect(*root, "burst");
    auto& burst = box.gameObject().AddComponent<ParticleBurst>();
    burst.count = 12;
    burst.lifetime = 0.5f;
    burst.direction = 90, burst.spread = 0;  // straight up
    burst.speedMin = burst.speedMax = 300;
    burst.gravity = {0, -600};
    burst.Emit();
    EXPECT_EQ(burst.aliveCount(), 12);
    runner.RunFrames(15);  // 0.5 s is the whole lifetime
    EXPECT_EQ(burst.aliveCount(), 0);
    burst.Emit(3);
    runner.RunFrames(6);  // 0.2 s: v = 300 - 600 * 0.2
    ASSERT_EQ(burst.aliveCount(), 3);
    // Gravity takes 600 / 30 = 20 off the speed in each step, so six steps leave 300 - 120 = 180.
    // Moving with the already reduced speed gives a height of 46, where the smooth formula would
    // give 48; changing the order of the two updates breaks the position check.
    const auto& p = burst.particles()[0];
    EXPECT_NEAR(p.velocity.y, 180, 1e-2);
    // Each step takes the new speed: (1/30) * sum of (300 - 20 k) for k = 1..6.
    EXPECT_NEAR(p.position.y, 46, 1e-2);
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    // Same seed, same burst.
    burst.Clear();
    burst.SetSeed(7);
    // With no spread and a single speed there is nothing random to compare, so both are widened
    // before the seeded bursts.
    burst.spread = 360, burst.speedMin = 100;
    burst.Emit(4);
    // Held by value, so the copy survives the Clear and the second burst.
    auto first = burst.particles();
    burst.Clear();
    burst.SetSeed(7);
    burst.Emit(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(burst.particles()[i].velocity, first[i].velocity);
}

TEST_F(TweenTest, BodyFallsAndBouncesOffItsBounds) {
    RectTransform& card = CreateRect(*root, "card");
    card.SetAnchoredPosition({0, 400});
    auto& body = card.gameObject().AddComponent<Body2D>();
    body.gravity = {0, -1000};
    // A corner and a size: x runs from -50 to 50 and y from 0 to 500.
    body.bounds = UiRect{{-50, 0}, {100, 500}};
    body.bounciness = 0.5f;
    body.mass = 2;
    body.AddImpulse({200, 0});  // 100 units a second sideways
    EXPECT_EQ(body.velocity, glm::vec2(100, 0));
    // At 100 units a second the wall is about 50 steps away, while the fall of 400 units takes
    // about 89, so the wall comes first. The limit of 100 steps keeps a body that never bounces
    // from hanging the test.
    for (int i = 0; i < 100 && body.bounceCount() == 0; ++i)
        body.Step(0.01f);
    // It hit the right wall (x 50) first: sideways speed reversed and halved.
    EXPECT_EQ(body.bounceCount(), 1);
    EXPECT_FLOAT_EQ(card.anchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(body.velocity.x, -50);
    for (int i = 0; i < 100 && body.bounceCount() == 1; ++i)
        body.Step(0.01f);
    EXPECT_FLOAT_EQ(card.anchoredPosition().y, 0);  // then the floor
    EXPECT_GT(body.velocity.y, 0);
    // Driven by the engine's fixed steps when left alone.
    const glm::vec2 before = card.anchoredPosition();
    runner.RunFrames(3);
    EXPECT_NE(card.anchoredPosition(), before);
}

}  // namespace
}  // namespace Platform::UI
