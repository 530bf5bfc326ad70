/*
 * Opens the gallery's demo windows with simulated input and checks which window is showing, how it
 * closes and whether the engine was asked to quit. A typical test taps a demo button, runs frames
 * so the window can appear, then takes the last entry of the pop-up animator's list as the window
 * to work on. Key and pointer events are pushed into the engine's input queue and followed by
 * frames before the result is read. The pop-up manager, back-key counter, tip panel and settings
 * are reached through shared instances, so what one step leaves open is seen by the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GalleryPageFixture.h"
#include "app/stage/VideoOverlay.h"
#include "app/windows/WindowTemplates.h"
#include "economy/ShowRewardScreen.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/GuideScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/TipPanel.h"
#include "frame/windows/UIScrollRectFocus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keys.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"
#include "settings/GameSettings.h"

namespace App {
namespace {

using namespace Platform;

// The gallery's Windows page in a portrait frame in memory, played with taps and the back key.
class WindowsPageTest : public AppTest::GalleryPageFixture {
protected:
    WindowsPageTest() : GalleryPageFixture("Windows") {}
    // One test sets isGameWon on the shared settings instance; releasing the instance after each
    // test keeps that value from reaching the next one.
    ~WindowsPageTest() override { Shell::GameSettings::Release(); }

    // The label must match the object name without its " Button" ending, so "Dialog" looks up
    // ".../Windows/Dialog Button". A failed ASSERT returns only from this helper and the calling
    // test runs on, which is why callers still check the window they expect.
    void TapDemo(const std::string& label) {
        GameObject* button =
            engine.Find("Gallery Canvas/Safe Area/Page/Windows/" + label + " Button");
        ASSERT_NE(button, nullptr) << label;
        TapObject(*button);
    }
    // Press and release are queued together, so one call is one complete key stroke, and the
    // frames that follow let the engine act on it before the caller looks.
    void Back() {
        engine.input().Push(InputEvent::KeyDown(Keys::Back));
        engine.input().Push(InputEvent::KeyUp(Keys::Back));
        Frames(2);
    }
    Frame::PopUpAnimator& Animator() { return *Frame::PopUpManager::Instance()->animator; }
    // The guide opened from its demo button; none when it did not open.
    GameObject* OpenGuide() {
        TapDemo("Guide");
        Frames(2);
        return LastWindow();
    }
    // The empty case must be handled first because back() on an empty list is undefined; callers
    // get nullptr and assert on it.
    GameObject* LastWindow() {
        const auto& open = Animator().windows();
        return open.empty() ? nullptr : open.back().Obj.Get();
    }
};

TEST_F(WindowsPageTest, EveryWindowOpensFromItsButtonAndClosesAgain) {
    struct Case {
        const char* button;
        const char* window;
        bool backKey;  // counted for the back key; the others close with their first button
    };
    const Case cases[] = {
        {"Dialog", "Dialog", false},    {"Video dialog", "Dialog", false},
        {"Result", "Result", false},    {"Daily result", "Scroll", false},
        {"Medals", "Collection", true}, {"New medal", "EarnMedal", true},
        {"Name", "Input", true},        {"Guide", "Guide", true},
        {"Help", "Manual", true},       {"Rules", "Rules", true},
    };
    for (const Case& c : cases) {
        TapDemo(c.button);
        Frames(15);  // past any slide
        GameObject* w = LastWindow();
        ASSERT_NE(w, nullptr) << c.button;
        EXPECT_EQ(w->name(), c.window);
        EXPECT_TRUE(w->activeInHierarchy());
        // The window must rest exactly at the centre, which holds only once its slide is over, so
        // this check depends on the frames run after the tap.
        EXPECT_EQ(w->GetComponent<UI::RectTransform>()->anchoredPosition(), glm::vec2(0, 0));
        if (c.backKey) {
            // Exactly one, not at least one: a window from an earlier case that closed without
            // giving up its back-key entry would make this 2.
            EXPECT_EQ(Frame::BackScreen::instance()->count(), 1u) << c.button;
            Back();
        } else {
            auto* first = w->GetComponentInChildren<Frame::UserWindow::ResultButtonIniter>();
            ASSERT_NE(first, nullptr) << c.button;
            TapObject(first->gameObject());
        }
        Frames(15);
        // The video dialog's first button plays its video: the back key ends it.
        if (VideoOverlay::Showing()) Back();
        EXPECT_EQ(Animator().windowsCount(), 0u) << c.button;
        // The pointer is still read after closing, so the test relies on a closed window being
        // deactivated and not destroyed.
        EXPECT_FALSE(w->activeSelf()) << c.button;
        // A back key with nothing left to close can lead to quitting, so this shows that the key
        // presses above were taken by the window or its video.
        EXPECT_FALSE(engine.quitRequested());
    }
}

TEST_F(WindowsPageTest, TheHelpLeadsToTheRulesAndBackToTheHelp) {
    TapDemo("Help");
    Frames(2);
    GameObject* help = LastWindow();
    ASSERT_NE(help, nullptr);
    // "Rules"
    TapObject(help->GetComponentInChildren<Frame::UserWindow::ResultButtonIniter>()->gameObject());
    Frames(15);
    ASSERT_NE(LastWindow(), nullptr);
    EXPECT_EQ(LastWindow()->name(), "Rules");
    // The help stays in the list underneath the rules, so there are two entries until the rules
    // are closed.
    EXPECT_EQ(Animator().windowsCount(), 2u);
    TapObject(LastWindow()
                  ->GetComponentInChildren<Frame::UserWindow::ResultButtonIniter>()
                  ->gameObject());
    Frames(15);
    // Compares the object itself and not its name, so opening a second help window in place of the
    // first would fail.
    EXPECT_EQ(LastWindow(), help);
}

TEST_F(WindowsPageTest, TheWinEffectClosesItselfAndTheToastFollows) {
    TapDemo("Win");
    EXPECT_EQ(Animator().windowsCount(), 1u);
    // 30 * 4 + 5 makes 125 frames with no tap or key, so only the window's own timing can close
    // it.
    Frames(30 * 4 + 5);
    EXPECT_EQ(Animator().windowsCount(), 0u);
    EXPECT_TRUE(Frame::TipPanel::IsInstance());
    EXPECT_TRUE(Frame::TipPanel::Instance().IsShow());
    EXPECT_EQ(Frame::TipPanel::Instance().cotents->text, "Well played!");
}

TEST_F(WindowsPageTest, TheGuidePagesOnWithASwipeAndShowsThatPagesText) {
    GameObject* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    GameObject* pages = guide->FindChild("Panel/Pages");
    ASSERT_NE(pages, nullptr);
    auto* rt = pages->GetComponent<UI::RectTransform>();
    const auto corners = rt->WorldCorners();
    // Corners 0 and 2 are diagonal, so their average is the centre of the page area; pointer
    // events take screen positions, hence the conversion from canvas space.
    const glm::vec2 mid = rt->canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    engine.input().Push(InputEvent::PointerDown(mid.x + 150, mid.y));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        // The finger starts 150 to the right of the centre and moves 50 per frame: i = 1 puts it
        // at +100, i = 6 at -150, a slow drag of 300 to the left.
        engine.input().Push(InputEvent::PointerMove(mid.x + 150 - i * 50, mid.y));
        Frames(1);
    }
    engine.input().Push(InputEvent::PointerUp(mid.x - 150, mid.y));
    // The page index and text are read only after these frames, which give the pages time to
    // settle once the finger is up.
    Frames(30);
    const auto* focus = pages->GetComponent<Frame::UIScrollRectFocus>();
    EXPECT_EQ(focus->GetCurrentPageIndex(), 1);
    const auto* screen = guide->GetComponent<Frame::GuideScreen>();
    EXPECT_EQ(screen->description->text, screen->descriptions.at(1));
}

// A quick flick turns one page; "Next" and the arrow keys turn pages too, and "Next" on the
// last page closes the guide.
TEST_F(WindowsPageTest, TheGuideTurnsOnePagePerFlickAndByItsNextButtonAndTheArrowKeys) {
    GameObject* guide = OpenGuide();
    ASSERT_NE(guide, nullptr);
    GameObject* pages = guide->FindChild("Panel/Pages");
    ASSERT_NE(pages, nullptr);
    const auto* focus = pages->GetComponent<Frame::UIScrollRectFocus>();
    auto* rt = pages->GetComponent<UI::RectTransform>();
    const auto corners = rt->WorldCorners();
    const glm::vec2 mid = rt->canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    engine.input().Push(InputEvent::PointerDown(mid.x + 150, mid.y));
    Frames(1);
    // The same 300 as in the slow swipe, but covered in a single move, so the pages see a far
    // higher speed and must still advance by only one.
    engine.input().Push(InputEvent::PointerMove(mid.x - 150, mid.y));
    Frames(1);
    engine.input().Push(InputEvent::PointerUp(mid.x - 150, mid.y));
    Frames(30);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 1) << "one page per flick";

    GameObject* next = guide->FindChild("Panel/Next Button");
    ASSERT_NE(next, nullptr);
    TapObject(*next);
    Frames(2);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 2);
    // Queues a full key stroke and runs two frames, so the page index can be read straight after
    // each call.
    auto key = [&](int k) {
        engine.input().Push(InputEvent::KeyDown(k));
        engine.input().Push(InputEvent::KeyUp(k));
        Frames(2);
    };
    key(Keys::Right);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 3);
    key(Keys::Left);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 2);
    key(Keys::Right);
    key(Keys::Right);
    // The index has gone 1, 2, 3, 2, and two more steps right bring it to 4, the last index of a
    // five-page guide. The ASSERT matters because on an earlier page the tap below would turn the
    // page instead of closing the guide.
    ASSERT_EQ(focus->GetCurrentPageIndex(), focus->GetTotalPages() - 1);
    TapObject(*next);
    Frames(30);
    EXPECT_FALSE(guide->activeSelf()) << "Next on the last page closes the guide";
}

TEST_F(WindowsPageTest, TheFixedSlotDialogRunsTheActionOfTheTappedSlotAndHides) {
    TapDemo("Fixed dialog");
    // This dialog is looked up by its scene path and not through LastWindow(), so renaming an
    // object along the path breaks the test.
    GameObject* box = engine.Find("PopUpWindow/Top Root/DialogWindow/Container");
    ASSERT_NE(box, nullptr);
    GameObject* ok = box->FindChild("Panel/Slot 0");
    ASSERT_NE(ok, nullptr);
    TapObject(*ok);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(Frame::TipPanel::Instance().cotents->text, "Thank you!");
}

// The plain dialog is one of the windows not counted for the back key, so the key passes it by and
// quits, without the question that is asked when nothing is open.
TEST_F(WindowsPageTest, TheBackKeyWithNothingCountedQuits) {
    TapDemo("Dialog");
    Back();
    // Back() runs frames after the key, so the shutdown may already have happened by now; either
    // state counts as quitting.
    EXPECT_TRUE(engine.quitRequested() || engine.isShutDown());
}

// With nothing open the back key asks first; "Cancel" keeps the game, "Quit" ends it.
TEST_F(WindowsPageTest, TheBackKeyOnNothingAsksToQuitFirst) {
    GameObject* quit = Frame::PopUpManager::Instance()->dialogScreen.Get();
    ASSERT_NE(quit, nullptr);
    // Calls the button's click handler directly, after checking that the dialog really shows the
    // quit question. An ASSERT in here leaves only the lambda, and a name that matches no button
    // clicks nothing, so the checks after each call decide the outcome.
    auto press = [&](const std::string& name) {
        const auto* screen = quit->GetComponent<Frame::DialogWindowScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->infoText->text, Frame::BackScreen::kQuitText);
        // A copy: the click may close the dialog and take its buttons with it.
        const auto buttons = screen->buttonItems();
        for (const auto& button : buttons)
            if (button && button->data.Name == name) {
                button->OnClick();
                break;
            }
        Frames(30);
    };
    Back();
    EXPECT_FALSE(engine.quitRequested() || engine.isShutDown());
    ASSERT_TRUE(quit->activeInHierarchy());
    press("Cancel");
    EXPECT_FALSE(quit->activeInHierarchy());
    EXPECT_FALSE(engine.quitRequested() || engine.isShutDown());
    // Asking a second time proves that "Cancel" only hid the dialog: the same object must come
    // back and still be able to quit.
    Back();
    ASSERT_TRUE(quit->activeInHierarchy());
    press("Quit");
    EXPECT_TRUE(engine.quitRequested() || engine.isShutDown());
}

// The result window's buttons with their video mark: a long name once ran under the mark and out
// of the button's right edge ("New Game" at 1280x800).
TEST_F(WindowsPageTest, AVideoButtonsNameFitsBesideItsMarkInsideTheButton) {
    Shell::GameSettings::Instance().isGameWon = true;
    const Color ink{0.15f, 0.18f, 0.2f, 1};
    // Shown directly and not through a demo button, so that the test fixes the names, above all
    // the long "New Game". Both buttons are marked as video buttons, which the loop below depends
    // on.
    Frame::PopUpManager::Instance()->ShowResult(
        "",
        {{"240", ink, false, "240", ink},
         {"00:52", ink, true, "00:52", ink},
         {"99", ink, false, "99", ink}},
        false, {{"New Game", 2, {}, true}, {"Restart", 0, {}, true}});
    Frames(15);
    GameObject* w = LastWindow();
    ASSERT_NE(w, nullptr);
    auto* screen = w->GetComponent<Frame::ResultWindowScreen>();
    ASSERT_NE(screen, nullptr);
    GameObject* row = screen->buttonRoot.Get();
    ASSERT_NE(row, nullptr);
    int checked = 0;
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        auto* button = row->child(i).GetComponent<Frame::UserWindow::ResultButtonIniter>();
        // Children that are not result buttons are passed over; the count after the loop makes
        // sure that both buttons were really measured.
        if (!button) continue;
        GameObject* ad = button->_playRoot.Get();
        ASSERT_NE(ad, nullptr);
        ASSERT_TRUE(ad->activeInHierarchy()) << button->data.Name;
        const auto* mark = ad->FindChild("Video")->GetComponent<UI::RectTransform>();
        UI::Text* label = button->adtext.Get();
        ASSERT_NE(label, nullptr);
        const auto* labelRt = label->gameObject().GetComponent<UI::RectTransform>();
        const auto* buttonRt = button->gameObject().GetComponent<UI::RectTransform>();
        const float markRight = mark->WorldCorners()[2].x;
        const auto labelCorners = labelRt->WorldCorners();
        const float labelMiddle = (labelCorners[0].x + labelCorners[2].x) / 2;
        // World units per canvas unit, from the label's own box.
        const float scale = (labelCorners[2].x - labelCorners[0].x) / labelRt->size().x;
        // The label box may be wider than its text, so the drawn width is used. If a box 200 units
        // wide spans 100 in the world, the scale is 0.5 and text 120 wide reaches 30 to each side
        // of the middle. This holds for text centred in its box.
        const float textHalf = label->renderedSize().x * scale / 2;
        // Text that was never drawn has no width and could pass both edge checks below without
        // proving anything.
        ASSERT_GT(textHalf, 0) << button->data.Name << " was drawn";
        EXPECT_GE(labelMiddle - textHalf, markRight) << button->data.Name << " runs under the mark";
        EXPECT_LE(labelMiddle + textHalf, buttonRt->WorldCorners()[2].x)
            << button->data.Name << " runs out of the button";
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

// The fault: the gallery had no video service and no video overlay, so the video buttons of its
// windows played nothing (and with a service would have played unseen). Each one now plays the
// stand-in over everything, which takes the presses, and the back key ends it.
TEST_F(WindowsPageTest, RegressionEveryVideoButtonOfTheGalleryPlaysAVideoThatIsSeen) {
    // Returns a function instead of the button, because the reward window is filled only after its
    // demo is tapped; the member pointer picks which of its buttons to fetch at that time.
    auto rewardButton = [](auto member) {
        return [member]() -> GameObject* {
            GameObject* w = Frame::PopUpManager::Instance()->ShowRewardScreen.Get();
            auto* screen = w ? w->GetComponent<Economy::ShowRewardScreen>() : nullptr;
            return screen ? (screen->*member).Get() : nullptr;
        };
    };
    // Searches the newest window's whole tree with an explicit stack, starting from LastWindow()
    // when called. The name is captured by value, since the returned function outlives the
    // argument. A null start is skipped, so with no window open the result is nullptr.
    auto dialogButton = [this](const std::string& name) {
        return [this, name]() -> GameObject* {
            std::vector<GameObject*> todo{LastWindow()};
            while (!todo.empty()) {
                GameObject* o = todo.back();
                todo.pop_back();
                if (!o) continue;
                auto* b = o->GetComponent<Frame::UserWindow::ResultButtonIniter>();
                // Inactive buttons with the right name are passed over, because a tap could not
                // reach them.
                if (b && b->data.Name == name && o->activeInHierarchy()) return o;
                for (std::size_t i = 0; i < o->childCount(); ++i)
                    todo.push_back(&o->child(i));
            }
            return nullptr;
        };
    };
    const struct {
        const char* demo;
        std::function<GameObject*()> videoButton;
    } cases[] = {
        {"Video dialog", dialogButton("Take 200")},
        {"Reward", rewardButton(&Economy::ShowRewardScreen::multipleBtn)},
        {"Undo shop", rewardButton(&Economy::ShowRewardScreen::playADBtn)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.demo);
        TapDemo(c.demo);
        Frames(15);
        GameObject* button = c.videoButton();
        ASSERT_TRUE(button && button->activeInHierarchy()) << "no video button";
        TapObject(*button);
        ASSERT_TRUE(VideoOverlay::Showing()) << "no video started";
        Frames(2);
        GameObject* veil = engine.Find("Video Overlay/Video");
        ASSERT_TRUE(veil && veil->activeInHierarchy()) << "the video plays unseen";
        const glm::vec2 middle{360, 640};  // the middle of the fixture's frame
        const GameObject* hit = UI::EventSystem::Current()->RaycastObject(middle);
        // The topmost object may be a child of the veil, so the walk climbs the parents until it
        // meets the veil. If something else lies on top it runs out of parents, and the check
        // below compares nullptr with the veil.
        for (; hit && hit != veil; hit = hit->parent()) {
        }
        EXPECT_EQ(hit, veil) << "something lies over the video";
        Back();
        EXPECT_FALSE(VideoOverlay::Showing()) << "the back key did not end the video";
        // Both conditions are needed: some windows are never counted for the back key, so a count
        // of zero does not mean that the list is empty. Closing everything lets the next case
        // start with no window open.
        while (Frame::BackScreen::instance()->count() > 0 || !Animator().windows().empty()) {
            Frame::PopUpManager::Instance()->Close();
            Frames(15);
        }
    }
}

}  // namespace
}  // namespace App
