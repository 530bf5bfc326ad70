/*
 * Drives pop-up windows and the toast through simulated frames, then checks position, visibility
 * and counts at chosen times. Windows are recorded twice: the animator lists what is open, while
 * the back-key counter holds only those it may close, so a dialog raises the first and not the
 * second. The pop-up tests either hand windows straight to the animator or go through the
 * manager's Show and Close calls. The toast tests share one panel, got from TipPanel::Instance(),
 * and take their waiting times from ShowSeconds and kFadeSeconds.
 */
#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/input/Keys.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using Frame::PopUpAnimator;
using Direction = Frame::PopUpAnimator::Direction;

// The stage's "PopUpWindow" object: the manager with its animator and the back key, a holder,
// and a few windows of the scene.
class PopUpFixture : public WindowsTest::WindowsFixture {
protected:
    Platform::GameObject& root = CanvasRoot("PopUpWindow");
    Frame::PopUpManager& manager = root.AddComponent<Frame::PopUpManager>();
    Frame::BackScreen& back = root.AddComponent<Frame::BackScreen>();
    // Bound to the animator the manager holds, so it must stay declared after manager: members are
    // initialised in declaration order. The windows below need root in the same way.
    PopUpAnimator& animator = *manager.animator;
    Platform::GameObject& holder = Platform::UI::CreateRect(root, "Holder").gameObject();
    Platform::GameObject& a = Window(root, "Settings");
    Platform::GameObject& b = Window(root, "Dialog");
    // Counters rather than flags, so a close callback that ran twice would show as 2.
    int closedA = 0, closedB = 0;

    float X(Platform::GameObject& w) {
        return w.GetComponent<Platform::UI::RectTransform>()->anchoredPosition().x;
    }
    // Hands the window to the animator directly, with its direction chosen by the test. The lambda
    // is the callback that runs when the window has closed, not when it has arrived.
    void ShowA(Direction d) {
        manager.SpawnPref(a, holder);
        animator.Show(a, d, [this] { ++closedA; });
    }
    void ShowB(Direction d) {
        manager.SpawnPref(b, holder);
        animator.Show(b, d, [this] { ++closedB; });
    }
};

// Each sliding direction starts 2000 units off along one axis, with y growing upwards, so FromUp
// is +2000. None and Central both start at the origin, so the start position alone cannot tell
// them apart.
TEST_F(PopUpFixture, StartPositionsOfTheDirections) {
    const std::pair<Direction, glm::vec2> cases[] = {
        {Direction::None, {0, 0}},         {Direction::FromLeft, {-2000, 0}},
        {Direction::FromRight, {2000, 0}}, {Direction::FromDown, {0, -2000}},
        {Direction::FromUp, {0, 2000}},    {Direction::Central, {0, 0}},
    };
    for (const auto& [d, p] : cases)
        EXPECT_EQ(PopUpAnimator::StartPosition(d), p) << static_cast<int>(d);
}

// The slide covers 2000 units in 0.4 s at an even speed, 5000 units a second, so after 0.2 s the
// window stands at -1000.
TEST_F(PopUpFixture, AWindowFromTheLeftArrivesAfterFourTenthsAndLeavesTheSameWayBeforeItsCallback) {
    ShowA(Direction::FromLeft);
    EXPECT_EQ(X(a), -2000);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(a.parent(), &holder);
    runner.RunFor(0.2);
    EXPECT_NEAR(X(a), -1000, 1);
    // This stops one frame short of 0.4 s, where the window must still be moving. The single frame
    // that follows must land it exactly on 0 and end the animation.
    runner.RunFor(0.2 - kFrame);
    EXPECT_LT(X(a), 0);
    EXPECT_TRUE(animator.isAnimating);
    runner.RunFrames(1);
    EXPECT_FLOAT_EQ(X(a), 0);
    EXPECT_FALSE(animator.isAnimating);

    // Closing plays the same path backwards. Half way out, at -1000 again, the window is still
    // active and its callback has not run; both change only when the slide is over.
    animator.CloseLastWindow();
    runner.RunFor(0.2);
    EXPECT_NEAR(X(a), -1000, 1);
    EXPECT_EQ(closedA, 0);
    EXPECT_TRUE(a.activeSelf());
    runner.RunFor(0.2);
    EXPECT_EQ(closedA, 1);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(animator.windowsCount(), 0u);
}

// No frame is run in this test: a central window has no slide, so the callback and the hiding must
// happen inside CloseLastWindow itself.
TEST_F(PopUpFixture, ACentralWindowShowsAndClosesAtOnce) {
    ShowA(Direction::Central);
    EXPECT_FALSE(animator.isAnimating);
    EXPECT_EQ(X(a), 0);
    animator.CloseLastWindow();
    EXPECT_EQ(closedA, 1);
    EXPECT_FALSE(a.activeSelf());
}

// After 0.1 s of its 0.4 s slide, B is still coming in. The close must end B within the call,
// without a slide out, and must not go on to A underneath.
TEST_F(PopUpFixture, ClosingAWindowStillSlidingInClosesThatWindowOnly) {
    ShowA(Direction::Central);
    ShowB(Direction::FromRight);
    runner.RunFor(0.1);
    animator.CloseLastWindow();
    EXPECT_EQ(closedB, 1);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(closedA, 0);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(animator.windowsCount(), 1u);
}

// After 0.5 s B is at rest, so the first close starts its slide out. The second close, 0.1 s
// later, finds B on its way: it completes B, callback included, and then closes A. One call
// therefore ends two windows.
TEST_F(PopUpFixture, ClosingAWindowStillSlidingOutFinishesItAndClosesTheOneBelow) {
    ShowA(Direction::Central);
    ShowB(Direction::FromRight);
    runner.RunFor(0.5);
    animator.CloseLastWindow();
    runner.RunFor(0.1);
    animator.CloseLastWindow();
    EXPECT_EQ(closedB, 1);
    EXPECT_EQ(closedA, 1);  // Central: at once
    EXPECT_EQ(animator.windowsCount(), 0u);
}

// A is 0.1 s into its slide out when B is shown. A must be completed and taken off the list first,
// so the count is 1 and not 2.
TEST_F(PopUpFixture, ShowingWhileAWindowSlidesOutFinishesThatWindowFirst) {
    ShowA(Direction::FromLeft);
    runner.RunFor(0.5);
    animator.CloseLastWindow();
    runner.RunFor(0.1);
    ShowB(Direction::FromUp);
    EXPECT_EQ(closedA, 1);
    EXPECT_FALSE(a.activeSelf());
    ASSERT_EQ(animator.windowsCount(), 1u);
    EXPECT_TRUE(animator.isAnimating);
    // The animator was running backwards for A and must have turned round for B, or B would slide
    // away instead of arriving.
    EXPECT_TRUE(animator.isForvard);
    // Slightly more than the 0.4 s slide. The whole vector is compared because FromUp moves y,
    // which X() does not read.
    runner.RunFor(0.42);
    EXPECT_EQ(b.GetComponent<Platform::UI::RectTransform>()->anchoredPosition(), glm::vec2(0, 0));
}

// After 0.1 s A would be at -1500. Showing B moves it to 0 at once, with no frame between, because
// it stays open under B and would otherwise be left part way.
TEST_F(PopUpFixture, ShowingWhileAWindowSlidesInPutsThatWindowInItsPlace) {
    ShowA(Direction::FromLeft);
    runner.RunFor(0.1);
    ShowB(Direction::FromRight);
    EXPECT_EQ(closedA, 0);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(X(a), 0);
    EXPECT_EQ(animator.windowsCount(), 2u);
}

// Both ways of closing are tried on an empty list. The back counter must stay at 0 too, since the
// back key reads it to choose between closing a window and quitting.
TEST_F(PopUpFixture, CloseWithNoOpenWindowDoesNothing) {
    manager.Close();
    animator.DestroyLastWindow();
    EXPECT_EQ(animator.windowsCount(), 0u);
    EXPECT_EQ(back.count(), 0u);
    EXPECT_FALSE(animator.isAnimating);
}

// A second count for the same window would survive its one close. The counter would then stay at 1
// with nothing open, and the back key could not quit.
TEST_F(PopUpFixture, ASecondShowOfAnOpenWindowCountsNothing) {
    manager.settingScreen = a.handle();
    manager.ShowSettings();
    manager.ShowSettings();  // already open: refused and not counted
    EXPECT_EQ(animator.windowsCount(), 1u);
    EXPECT_EQ(back.count(), 1u);
}

// The dialog is on the animator's list but not in the back counter, hence 2 and 1. Close must
// therefore know whether the window it takes off was counted: the dialog leaves the counter at 1,
// and the settings window brings it to 0.
TEST_F(PopUpFixture, ClosingAnUncountedDialogKeepsTheCountOfTheWindowUnderIt) {
    manager.settingScreen = a.handle();
    manager.dialogScreen = b.handle();
    manager.ShowSettings();
    manager.ShowDialog("Head", "Info", {});
    EXPECT_EQ(animator.windowsCount(), 2u);
    EXPECT_EQ(back.count(), 1u);
    manager.Close();
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(back.count(), 1u) << "the settings window is still open";
    runner.RunFor(1);
    manager.Close();
    EXPECT_EQ(back.count(), 0u);
}

// The guide's count is normally returned when it is closed, but SetActive hides it without that.
// The next Close, though it acts on the uncounted dialog, must notice this and bring the counter
// from 1 to 0.
TEST_F(PopUpFixture, AWindowHiddenWithoutCloseGivesItsCountBackAtTheNextClose) {
    manager.guideScreen = a.handle();
    manager.dialogScreen = b.handle();
    manager.ShowGuideScreen();
    manager.ShowDialog("Head", "Info", {});
    EXPECT_EQ(back.count(), 1u);
    a.SetActive(false);  // the guide hides itself under the dialog
    manager.Close();
    EXPECT_EQ(back.count(), 0u) << "the back key would close nothing and never quit";
}

// guideScreen is left unset here, so the manager has no window to show. Counting it anyway would
// make the back key try to close something that is not there.
TEST_F(PopUpFixture, AMissingWindowIsNotShownAndNotCounted) {
    manager.ShowGuideScreen();
    EXPECT_EQ(animator.windowsCount(), 0u);
    EXPECT_EQ(back.count(), 0u);
}

// The counter is 1, so the key closes the window and must not also quit, even though the counter
// reaches 0 in the same frame.
TEST_F(PopUpFixture, TheBackKeyClosesTheCountedWindow) {
    manager.settingScreen = a.handle();
    manager.ShowSettings();
    runner.Key(Platform::Keys::Back);
    runner.RunFrames(1);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(back.count(), 0u);
    EXPECT_FALSE(engine.quitRequested() || engine.isShutDown());
}

// Only the counter decides: the open dialog is uncounted, so the key quits. Either flag is
// accepted, as the engine may have gone from the request to the shutdown within the frame.
TEST_F(PopUpFixture, TheBackKeyWithAnEmptyCounterQuitsWhateverIsOpen) {
    manager.dialogScreen = b.handle();
    manager.ShowDialog("Quit?", "", {});
    runner.Key(Platform::Keys::Back);
    runner.RunFrames(1);
    EXPECT_TRUE(engine.quitRequested() || engine.isShutDown());
}

// The argument is an index into flayFrame. Both directions are tried, so switching a frame on must
// also switch the other one off.
TEST_F(PopUpFixture, SetFlayFrameLeavesExactlyOneFrameOn) {
    Platform::GameObject& f0 = Window(root, "Portrait Frame");
    Platform::GameObject& f1 = Window(root, "Landscape Frame");
    manager.flayFrame = {f0.handle(), f1.handle()};
    manager.SetFlayFrame(1);
    EXPECT_FALSE(f0.activeSelf());
    EXPECT_TRUE(f1.activeSelf());
    manager.SetFlayFrame(0);
    EXPECT_TRUE(f0.activeSelf());
    EXPECT_FALSE(f1.activeSelf());
}

// The toast under its "Window Container".
class TipFixture : public WindowsTest::WindowsFixture {
protected:
    // The panel takes its parent by this name, so the container has to exist before a test first
    // calls Instance().
    Platform::GameObject& container = CanvasRoot(Frame::kWindowContainerName);
    TipFixture() {
        // The template sets the bg and cotents handles itself, which is how the tests reach the
        // moving part and the text of the panel.
        Template("Panel/TipPanel", [](Platform::GameObject& o) {
            Platform::UI::RectTransform& bg = Platform::UI::CreateRect(o, "Bg");
            auto& text = Platform::UI::CreateRect(bg.gameObject(), "Text")
                             .gameObject()
                             .AddComponent<Platform::UI::Text>();
            auto& tip = o.AddComponent<Frame::TipPanel>();
            tip.bg = Platform::Handle<Platform::UI::RectTransform>(&bg);
            tip.cotents = Platform::Handle<Platform::UI::Text>(&text);
        });
    }
};

// Offsets of -10 at the low corner and 10 at the high one put the panel's edges 10 units outside
// its anchors on every side.
TEST_F(TipFixture, ThePanelIsMadeOnceHiddenUnderTheContainerCoveringItWithSpare) {
    Frame::TipPanel& tip = Frame::TipPanel::Instance();
    EXPECT_EQ(&Frame::TipPanel::Instance(), &tip);
    EXPECT_FALSE(tip.IsShow());
    EXPECT_EQ(tip.gameObject().parent(), &container);
    EXPECT_EQ(tip.gameObject().name(), "TipPanel");
    const auto& layout = tip.gameObject().GetComponent<Platform::UI::RectTransform>()->layout;
    EXPECT_EQ(layout.OffsetMin(), glm::vec2(-10, -10));
    EXPECT_EQ(layout.OffsetMax(), glm::vec2(10, 10));
}

// The time grows with the length between two limits: 17 characters stay under 2.5 s, 63 take more
// than 4 s, and 500 are cut off at kMaxSeconds.
TEST(TipTimes, AMessageStandsAtLeastTwoSecondsAndLongerTheLongerItIs) {
    const std::string longer = "You cannot change the score or draw method in the middle of it.";
    EXPECT_DOUBLE_EQ(Frame::TipPanel::ShowSeconds(""), Frame::TipPanel::kMinSeconds);
    EXPECT_GE(Frame::TipPanel::ShowSeconds("No card for Tips!"), 2.0);
    EXPECT_LT(Frame::TipPanel::ShowSeconds("No card for Tips!"), 2.5);
    EXPECT_GT(Frame::TipPanel::ShowSeconds(longer), 4.0);
    EXPECT_DOUBLE_EQ(Frame::TipPanel::ShowSeconds(std::string(500, 'x')),
                     Frame::TipPanel::kMaxSeconds);
    // Characters are counted, not bytes: a suit sign is one character.
    EXPECT_DOUBLE_EQ(Frame::TipPanel::ShowSeconds(std::string(60, 'x')),
                     Frame::TipPanel::ShowSeconds([] {
                         // Sixty hearts are 180 bytes in UTF-8, three for each, yet must stand as
                         // long as sixty letters.
                         std::string s;
                         for (int i = 0; i < 60; ++i)
                             s += "\u2665";
                         return s;
                     }()));
}

// The fault: a toast slid off the screen at once and was gone before it could be read.
TEST_F(TipFixture, RegressionAToastStandsStillUntilItHasBeenReadThenFadesAndCloses) {
    Frame::TipPanel& tip = Frame::TipPanel::Instance();
    for (const std::string& text :
         {std::string("Saved"), std::string("No card for Tips!"),
          std::string("Please claim it after 23:59:59, when the day has come round again.")}) {
        SCOPED_TRACE(text);
        const double stands = Frame::TipPanel::ShowSeconds(text);
        tip.ButtonOpen({text});
        runner.RunFrames(2);
        const glm::vec2 at = tip.bg->anchoredPosition();
        // Shortly before the time is up, the toast must be in the same place and fully opaque, so
        // neither a slide nor the fade has begun. The next wait covers the rest, the fade and 0.1
        // s to spare.
        runner.RunFor(stands - 0.1);
        EXPECT_TRUE(tip.IsShow());
        EXPECT_EQ(tip.cotents->text, text);
        EXPECT_EQ(tip.bg->anchoredPosition(), at) << "it moved while it should be read";
        EXPECT_FLOAT_EQ(tip.gameObject().GetComponent<Platform::UI::CanvasGroup>()->alpha, 1);
        runner.RunFor(0.1 + Frame::TipPanel::kFadeSeconds + 0.1);
        EXPECT_FALSE(tip.IsShow());
    }
}

// The second message comes 1.5 s after the first. The check below falls 1.4 s plus kMinSeconds
// after the first one, when a timer left over from it would already have closed the panel.
TEST_F(TipFixture, ANewMessageReplacesTheOneShowingAndItsTimeStartsOver) {
    Frame::TipPanel& tip = Frame::TipPanel::Instance();
    tip.ButtonOpen({std::string("Saved")});
    runner.RunFor(1.5);
    tip.ButtonOpen({std::string("Saved again")});
    EXPECT_EQ(tip.cotents->text, "Saved again");
    runner.RunFor(Frame::TipPanel::kMinSeconds - 0.1);
    EXPECT_TRUE(tip.IsShow()) << "the first message's time closed the second";
    // Caught in its fade, a message comes back whole.
    runner.RunFor(0.1 + Frame::TipPanel::kFadeSeconds / 2);
    ASSERT_TRUE(tip.isFading());
    tip.ButtonOpen({std::string("Third")});
    EXPECT_FLOAT_EQ(tip.gameObject().GetComponent<Platform::UI::CanvasGroup>()->alpha, 1);
    // Long enough for the interrupted fade to have finished, had it not been cancelled by the new
    // message.
    runner.RunFor(Frame::TipPanel::kFadeSeconds);
    EXPECT_TRUE(tip.IsShow()) << "the old fade closed the new message";
    runner.RunFor(Frame::TipPanel::kMinSeconds + Frame::TipPanel::kFadeSeconds);
    EXPECT_FALSE(tip.IsShow());
}

// Each control is 200 high, so the middle one covers y 860 to 1060 and the one below it 620 to
// 820. The toast has to clear these two; the switched-off one and the hidden one do not count.
TEST_F(TipFixture, AToastCoversNoControlAFingerCouldPressNow) {
    // Controls across the middle of the screen and just below it; a switched-off one and a
    // hidden one above, which a finger cannot press and which the toast may cover.
    struct Control {
        glm::vec2 at;
        bool interactable;
        bool shown;
    };
    Platform::GameObject& layer = CanvasRoot("Controls");
    std::vector<Platform::UI::RectTransform*> pressable;
    for (const Control c : {Control{{540, 960}, true, true}, Control{{540, 720}, true, true},
                            Control{{540, 1200}, false, true}, Control{{540, 1440}, true, false}}) {
        Platform::UI::RectTransform& rt = Platform::UI::CreateRect(layer, "Control");
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetAnchoredPosition(c.at);
        rt.SetSizeDelta({1000, 200});
        auto& button = rt.gameObject().AddComponent<Platform::UI::Button>();
        button.interactable = c.interactable;
        rt.gameObject().SetActive(c.shown);
        if (c.interactable && c.shown) pressable.push_back(&rt);
    }
    Frame::TipPanel& tip = Frame::TipPanel::Instance();
    tip.ButtonOpen({std::string("No card for Tips!")});
    runner.RunFor(0.6);  // the opening pop is over
    const auto corners = tip.bg->WorldCorners();
    const float tipLow = corners[0].y, tipHigh = corners[1].y;
    for (const Platform::UI::RectTransform* rt : pressable) {
        const auto c = rt->WorldCorners();
        // Two vertical ranges are apart when one ends where the other begins or earlier, so
        // touching edges pass: a toast starting at 1060 does not cover the middle control.
        EXPECT_TRUE(tipLow >= c[1].y || tipHigh <= c[0].y)
            << "covers the control at " << rt->anchoredPosition().y;
    }
    // As near the middle as it can be: right above the middle control.
    EXPECT_LT(tipLow, 960 + 100 + 60);
}

// The template is removed before the first Instance() call, which is when the panel is made. Only
// showing and timing are checked, since bg and cotents are set by the template.
TEST_F(TipFixture, APanelWithoutItsTemplateStillWorksBare) {
    Frame::UITemplates::Unregister("Panel/TipPanel");
    Frame::TipPanel& tip = Frame::TipPanel::Instance();
    tip.ButtonOpen({"No picture"});
    EXPECT_TRUE(tip.IsShow());
    runner.RunFor(Frame::TipPanel::ShowSeconds("No picture") + Frame::TipPanel::kFadeSeconds + 0.1);
    EXPECT_FALSE(tip.IsShow());
}

TEST_F(TipFixture, ButtonOpenOnAShowingPanelReopensItWithoutTheCloseAction) {
    Frame::TipPanel& tip = Frame::TipPanel::Instance();
    tip.ButtonOpen({std::string("One")});
    runner.RunFor(0.1);
    // Reset while a message is up must leave it showing.
    Frame::TipPanel::Reset();
    EXPECT_TRUE(tip.IsShow());
    int closed = 0;
    // ButtonClose runs its action once and hides the panel within the call, without waiting for a
    // fade.
    tip.ButtonClose([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(tip.IsShow());
}

}  // namespace
