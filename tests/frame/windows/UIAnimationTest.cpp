/*
 * Exercises the component that animates one property of an interface element over time. Play
 * prepares the target and its start value, progress runs from 0 to 1 through an easing curve, and
 * the result is written to the position, scale, rotation, size, alpha or colour. Some tests run
 * frames to check delay, loops and the end of an animation, while others call ApplyAt after Play
 * to test the calculation without any time passing. Animations made by the static creators remove
 * themselves when finished, so a reference to one must not be used after that.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "WindowsFixture.h"
#include "frame/windows/UIAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

using Frame::UIAnimation;

TEST(UIAnimationEase, TheStylesAtTheirKnownPoints) {
    struct Case {
        UIAnimation::Style style;
        float t, expected;
    };
    // The eased styles are cubic: easing in at 0.5 gives 0.5 * 0.5 * 0.5 = 0.125, and easing out
    // mirrors it as 1 - 0.125 = 0.875.
    const Case cases[] = {
        {UIAnimation::Style::Linear, 0.5f, 0.5f},    {UIAnimation::Style::EaseIn, 0.5f, 0.125f},
        {UIAnimation::Style::EaseOut, 0.5f, 0.875f}, {UIAnimation::Style::EaseIn, 1, 1},
        {UIAnimation::Style::EaseOut, 0, 0},         {UIAnimation::Style::Linear, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIAnimation::Ease(c.style, c.t), c.expected)
            << static_cast<int>(c.style) << " at " << c.t;
    // The custom style takes its value from the given function alone, so 0.5 becomes 1.
    EXPECT_FLOAT_EQ(
        UIAnimation::Ease(UIAnimation::Style::Custom, 0.5f, [](float t) { return t * 2; }), 1.0f);
}

class AnimationFixture : public WindowsTest::WindowsFixture {
protected:
    Platform::GameObject& canvas = CanvasRoot("Canvas");
    // A bare rectangle without a graphic; tests that animate the colour add an image themselves.
    Platform::UI::RectTransform& rect = Platform::UI::CreateRect(canvas, "Element");
    Platform::GameObject& element = rect.gameObject();
};

TEST_F(AnimationFixture, AnEaseOutMoveIsSevenEighthsOfTheWayAtHalfTime) {
    // The creator only sets the animation up. The style can still be changed until Play is called.
    UIAnimation& a = UIAnimation::PositionX(element, 0, 100, 1);
    a.style = UIAnimation::Style::EaseOut;
    a.Play();
    runner.RunFor(0.5);
    EXPECT_NEAR(rect.anchoredPosition().x, 87.5f, 0.5f);
    // Goes past the one second duration. The final value has to be exactly 100, not the value of
    // the last frame before the end.
    runner.RunFor(0.6);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 100);
    EXPECT_EQ(element.GetComponent<UIAnimation>(), nullptr);  // made by a creator: gone when done
}

TEST_F(AnimationFixture, EveryTypeReachesItsProperty) {
    auto& image = element.AddComponent<Platform::UI::Image>();
    struct Case {
        UIAnimation::Type type;
        std::function<float()> read;
    };
    // The readers fetch the values when they are called. The one for alpha also looks its group up
    // only then, because the element has none when this table is made.
    const Case cases[] = {
        {UIAnimation::Type::PositionX, [&] { return rect.anchoredPosition().x; }},
        {UIAnimation::Type::PositionY, [&] { return rect.anchoredPosition().y; }},
        {UIAnimation::Type::ScaleX, [&] { return rect.localScale.x; }},
        {UIAnimation::Type::ScaleY, [&] { return rect.localScale.y; }},
        {UIAnimation::Type::RotationZ, [&] { return rect.localRotation; }},
        {UIAnimation::Type::Width, [&] { return rect.sizeDelta().x; }},
        {UIAnimation::Type::Height, [&] { return rect.sizeDelta().y; }},
        {UIAnimation::Type::Alpha,
         [&] { return element.GetComponent<Platform::UI::CanvasGroup>()->alpha; }},
    };
    for (const Case& c : cases) {
        auto& a = element.AddComponent<UIAnimation>();
        a.type = c.type;
        a.fromValue = 0.25f;
        a.toValue = 0.75f;
        a.duration = 1;
        // Play must come before ApplyAt, as it finds or adds what the type writes to. Half way
        // from 0.25 to 0.75 is 0.5 for each type.
        a.Play();
        a.ApplyAt(0.5f);
        EXPECT_FLOAT_EQ(c.read(), 0.5f) << static_cast<int>(c.type);
        // Removed before the next case, so that a single animation drives the element at a time.
        engine.Destroy(a);
    }
    auto& colour = element.AddComponent<UIAnimation>();
    colour.type = UIAnimation::Type::Color;
    colour.fromColor = {1, 0, 0, 1};
    colour.toColor = {0, 0, 1, 1};
    colour.Play();
    colour.ApplyAt(0.5f);
    EXPECT_EQ(image.color, Platform::Color(0.5f, 0, 0.5f, 1));
}

TEST_F(AnimationFixture, FloatsOvershootWithTheCurveButColoursStayBetweenTheirEnds) {
    auto& image = element.AddComponent<Platform::UI::Image>();
    auto overshoot = [](float t) { return t * 1.5f; };
    UIAnimation& move = UIAnimation::PositionX(element, 0, 100, 1);
    move.style = UIAnimation::Style::Custom;
    move.animationCurve = overshoot;
    move.Play();
    // The progress passed in is eased first: 1 becomes 1.5, and 1.5 of the way from 0 to 100 is
    // 150.
    move.ApplyAt(1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 150);
    UIAnimation& colour = UIAnimation::Color(element, {0, 0, 0, 1}, {1, 1, 1, 1}, 1);
    colour.style = UIAnimation::Style::Custom;
    colour.animationCurve = overshoot;
    colour.Play();
    colour.ApplyAt(1);
    // The same curve would give 1.5 for red, green and blue, but colours are held at their end
    // value.
    EXPECT_EQ(image.color, Platform::Color(1, 1, 1, 1));
}

TEST_F(AnimationFixture, AReverseLoopAlternatesAndNeverFinishes) {
    int finished = 0;
    // A pass takes 0.5 seconds, so the value is 100 at 0.5, back at 50 at 0.75 and at 0 after a
    // full second.
    UIAnimation& a = UIAnimation::PositionY(element, 0, 100, 0.5f);
    a.loopType = UIAnimation::LoopType::Reverse;
    a.OnAnimationFinished = [&](Platform::GameObject&) { ++finished; };
    a.Play();
    runner.RunFor(0.5);
    EXPECT_NEAR(rect.anchoredPosition().y, 100, 0.01f);
    runner.RunFor(0.25);
    // The value moves 200 units a second, so this tolerance allows for a little over 0.02 seconds
    // of drift after the turn.
    EXPECT_NEAR(rect.anchoredPosition().y, 50, 4.5f);
    runner.RunFor(0.25);
    EXPECT_NEAR(rect.anchoredPosition().y, 0, 4.5f);
    // Four more passes go by, and a looping animation still neither stops nor reports.
    runner.RunFor(2);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(finished, 0);
}

TEST_F(AnimationFixture, RepeatFromTheCurrentValueStartsEveryCycleAtTheFirstStart) {
    rect.SetAnchoredPosition({10, 0});
    // Without a start value the animation begins at the current position, here 10.
    UIAnimation& a = UIAnimation::PositionX(element, 110, 0.5f);
    a.loopType = UIAnimation::LoopType::Repeat;
    a.Play();
    // This is 0.24 seconds into the second cycle, or 48 percent: 10 + 0.48 * 100 = 58. Had the
    // start been read again at the wrap, it would be 110 and the element would not move.
    runner.RunFor(0.5 + 0.24);
    EXPECT_NEAR(rect.anchoredPosition().x, 60, 5);
}

TEST_F(AnimationFixture, AOneOffRemovesItselfAndTheGroupItAddedThenReports) {
    Platform::GameObject* reported = nullptr;
    // Only a target value is given, so the fade starts from the alpha the element has and ends at
    // 0 after 0.2 seconds.
    UIAnimation& a = UIAnimation::Alpha(element, 0, 0.2f);
    a.OnAnimationFinished = [&](Platform::GameObject& o) { reported = &o; };
    a.Play();
    ASSERT_TRUE(a.canvasGroupAdded());
    auto* group = element.GetComponent<Platform::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts);  // fading must not swallow presses
    EXPECT_FLOAT_EQ(group->alpha, 1);     // read from the current value
    // The fade is over after this and the animation has been removed, so the checks below ask the
    // element and leave the old references alone.
    runner.RunFor(0.3);
    EXPECT_EQ(reported, &element);
    EXPECT_EQ(element.GetComponent<UIAnimation>(), nullptr);
    EXPECT_EQ(element.GetComponent<Platform::UI::CanvasGroup>(), nullptr);
}

TEST_F(AnimationFixture, TheCreatorsReuseTheLiveAnimationOfTheirType) {
    UIAnimation& first = UIAnimation::ScaleX(element, 2, 1);
    // This form also names a start value. It changes the animation made above instead of adding a
    // second one that would write the same property.
    UIAnimation& again = UIAnimation::ScaleX(element, 0.5f, 3, 1);
    EXPECT_EQ(&first, &again);
    EXPECT_FALSE(again.useCurrentFrom);
    EXPECT_TRUE(again.destroyOnFinish);
    // Another type gets a component of its own, so both scales can run side by side.
    UIAnimation& other = UIAnimation::ScaleY(element, 2, 1);
    EXPECT_NE(&other, &first);
    EXPECT_EQ(UIAnimation::GetAnimation(element, UIAnimation::Type::ScaleY), &other);
    // A shared id groups animations, so one call can start or stop them together.
    first.id = other.id = "pulse";
    UIAnimation::PlayAllById(element, "pulse");
    EXPECT_TRUE(first.IsPlaying() && other.IsPlaying());
    UIAnimation::StopAllById(element, "pulse");
    EXPECT_FALSE(first.IsPlaying() || other.IsPlaying());
    // Stopping keeps the components on the element; only destroying them removes them.
    EXPECT_EQ(UIAnimation::GetAnimationsById(element, "pulse").size(), 2u);
    UIAnimation::DestroyAllAnimations(element);
    runner.RunFrames(1);
    EXPECT_EQ(element.GetComponent<UIAnimation>(), nullptr);
}

TEST_F(AnimationFixture, ADelayedStartWaitsAndTheFirstFrameCanBeShownAtOnce) {
    UIAnimation& a = UIAnimation::PositionX(element, 40, 80, 0.5f);
    a.startDelay = 0.3f;
    a.startOnFirstFrame = true;
    a.Play();
    // The start value is written by Play itself, although the animation does not count as playing
    // until the delay is over.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 40);
    EXPECT_FALSE(a.IsPlaying());
    runner.RunFor(0.2);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 40);
    // Brings the total to 0.4 seconds, past the delay of 0.3.
    runner.RunFor(0.2);
    EXPECT_TRUE(a.IsPlaying());
}

TEST_F(AnimationFixture, AMissingTargetIsLoggedAndNothingPlays) {
    Platform::GameObject& bare = engine.CreateObject("Bare");
    struct Case {
        Platform::GameObject* target;
        UIAnimation::Type type;
        const char* part;
    };
    // The first target has a rectangle but no graphic, and the other has no rectangle at all. Each
    // entry names the words the message must contain.
    const Case cases[] = {
        {&element, UIAnimation::Type::Color, "drawable graphic"},
        {&bare, UIAnimation::Type::PositionX, "rectangle"},
        {&bare, UIAnimation::Type::Height, "rectangle"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        PlatformTest::LogCapture log;
        auto& a = c.target->AddComponent<UIAnimation>();
        a.type = c.type;
        a.Play();
        EXPECT_FALSE(a.IsPlaying());
        EXPECT_TRUE(log.Contains(c.part)) << c.part;
        EXPECT_TRUE(log.Contains(c.target->name()));
        engine.Destroy(a);
    }
    // Scale and rotation need nothing checked.
    auto& spin = bare.AddComponent<UIAnimation>();
    // The bare object has no rectangle, and this type still plays on it.
    spin.type = UIAnimation::Type::RotationZ;
    spin.Play();
    EXPECT_TRUE(spin.IsPlaying());
}

TEST_F(AnimationFixture, AnAnimationSetUpToPlayOnStartStartsItself) {
    auto& a = element.AddComponent<UIAnimation>();
    a.type = UIAnimation::Type::Width;
    a.fromValue = 0;
    a.toValue = 200;
    a.duration = 0.1f;
    // Set after the component is added but before the first frame, and Play is not called anywhere
    // in this test.
    a.playOnStart = true;
    runner.RunFor(0.2);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 200);
}

}  // namespace
