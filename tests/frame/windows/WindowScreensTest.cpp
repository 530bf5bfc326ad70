/*
 * Builds the content windows by hand from texts, images and button rows, opens most of them
 * through the PopUpManager, and reads back what they show. Handles, settings and hooks are put in
 * place before the Show call that uses them. Button elements come from one template registered by
 * the fixture, so a window needs only a row to hold them. Several windows report outwards through
 * static hooks, and the match state lives in the shared GameSettings; both outlast a single test
 * and are therefore reset.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "WindowsFixture.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/CollectionWindowScreen.h"
#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/DialogWindowsBase.h"
#include "frame/windows/GuideScreen.h"
#include "frame/windows/InputWindowScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultTextLineIniter.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/ScrollWindowScreen.h"
#include "frame/windows/WinWindowsScreen.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/EventSystem.h"
#include "settings/GameSettings.h"

namespace {

using Frame::UserWindow::ResultButtonData;
using Frame::UserWindow::ResultButtonIniter;
using Frame::UserWindow::ResultTextLineData;

// The stage's pop-up object, the button element's template and the windows that use it.
class ScreensFixture : public WindowsTest::WindowsFixture {
protected:
    Platform::GameObject& root = CanvasRoot("PopUpWindow");
    Frame::PopUpManager& manager = root.AddComponent<Frame::PopUpManager>();
    Frame::BackScreen& back = root.AddComponent<Frame::BackScreen>();

    ScreensFixture() {
        // Taps given to the runner reach a button through this component; without it only direct
        // calls to the button's methods would work.
        root.AddComponent<Platform::UI::EventSystem>();
        Template(ResultButtonIniter::kTemplate, [](Platform::GameObject& o) {
            auto& bg = o.AddComponent<Platform::UI::Image>();
            auto& label = Platform::UI::CreateRect(o, "Label")
                              .gameObject()
                              .AddComponent<Platform::UI::Text>();
            // A button has two faces, the plain label and this part with a label of its own. The
            // element shows one and hides the other, depending on its data.
            Platform::GameObject& ad = Platform::UI::CreateRect(o, "Ad").gameObject();
            auto& adLabel = Platform::UI::CreateRect(ad, "Label")
                                .gameObject()
                                .AddComponent<Platform::UI::Text>();
            auto& b = o.AddComponent<ResultButtonIniter>();
            b.image = Platform::Handle<Platform::UI::Image>(&bg);
            b.text = Platform::Handle<Platform::UI::Text>(&label);
            b.adtext = Platform::Handle<Platform::UI::Text>(&adLabel);
            b._playRoot = ad.handle();
            // Two skins in clearly different colours, green at index 0 and red at 1, so a test can
            // tell from the image which one was picked.
            b.skin = {{0, 1, 0, 1}, {1, 0, 0, 1}};
        });
    }
    // The settings are one shared instance. Releasing it keeps a won game or a calendar date set
    // by one test from reaching the next.
    ~ScreensFixture() override { Shell::GameSettings::Release(); }

    Platform::GameObject& Row(Platform::GameObject& window) {
        Platform::UI::RectTransform& row = Platform::UI::CreateRect(window, "Buttons");
        row.SetSizeDelta({800, 120});
        return row.gameObject();
    }
};

// Two elements are made in one call: a plain one with skin 1, and an ad one with skin 7, which is
// outside the two skins and has no callback.
TEST_F(ScreensFixture, AButtonElementShowsItsSkinAndFaceAndRunsItsCallbackOnATap) {
    Platform::GameObject& row = Row(root);
    int clicks = 0;
    auto items = ResultButtonIniter::CreateAll(
        row, {{"New Game", 1, [&] { ++clicks; }, false}, {"Watch", 7, {}, true}});
    ASSERT_EQ(items.size(), 2u);
    ResultButtonIniter& plain = *items[0];
    ResultButtonIniter& ad = *items[1];
    EXPECT_EQ(plain.text->text, "New Game");
    EXPECT_EQ(plain.image->color, Platform::Color(1, 0, 0, 1));
    EXPECT_EQ(ad.image->color, Platform::Color(0, 1, 0, 1));  // unknown skin: the first
    EXPECT_TRUE(plain.text->gameObject().activeSelf());
    EXPECT_FALSE(plain._playRoot->activeSelf());
    EXPECT_FALSE(ad.text->gameObject().activeSelf());
    EXPECT_TRUE(ad._playRoot->activeSelf());
    EXPECT_EQ(ad.adtext->text, "Watch");

    // The press is shown in stateTint, apart from the skin's own colour, and the release sets it
    // back to white. This pair of direct calls must not count as a click: clicks is still expected
    // to be 1 after the tap below.
    Platform::UI::PointerEventData event;
    plain.OnPointerDown(event);
    EXPECT_EQ(plain.image->stateTint, ResultButtonIniter::kPressedTint);
    plain.OnPointerUp(event);
    EXPECT_EQ(plain.image->stateTint, Platform::Color(1, 1, 1, 1));

    // Through the event system: the row is centred, the first button on its left half.
    runner.RunFrames(1);
    // The row is 800 wide around x 540, so it runs from 140 to 940. The middle of its left half is
    // 340, which is 540 - 200.
    runner.Tap(540 - 200, 960);
    runner.RunFrames(2);
    EXPECT_EQ(clicks, 1);
    ad.OnClick();  // no callback: nothing happens
}

// One line object is used for both forms in turn, so the second Show must also undo the first: the
// single text goes off when the pair comes on.
TEST_F(ScreensFixture, ALineShowsOneTextOrTwoWithTheCup) {
    Platform::GameObject& o = Platform::UI::CreateRect(root, "Line").gameObject();
    auto& line = o.AddComponent<Frame::UserWindow::ResultTextLineIniter>();
    auto text = [&](const char* n) {
        return Platform::Handle<Platform::UI::Text>(
            &Platform::UI::CreateRect(o, n).gameObject().AddComponent<Platform::UI::Text>());
    };
    line.text0 = text("Single");
    line.text1 = text("Left");
    line.text2 = text("Right");
    line.cupObj = Platform::UI::CreateRect(o, "Cup").gameObject().handle();

    line.data = ResultTextLineData("You won!", {1, 0, 0, 1});
    line.Show();
    EXPECT_TRUE(line.text0->gameObject().activeSelf());
    EXPECT_EQ(line.text0->text, "You won!");
    EXPECT_EQ(line.text0->color, Platform::Color(1, 0, 0, 1));
    EXPECT_FALSE(line.text1->gameObject().activeSelf());
    EXPECT_FALSE(line.cupObj->activeSelf());

    // The arguments are the left text and its colour, the cup flag, then the right text and its
    // colour.
    line.data = ResultTextLineData("Score", {1, 1, 1, 1}, true, "1250", {0, 1, 0, 1});
    line.Show();
    EXPECT_FALSE(line.text0->gameObject().activeSelf());
    EXPECT_EQ(line.text1->text, "Score");
    EXPECT_EQ(line.text2->text, "1250");
    EXPECT_EQ(line.text2->color, Platform::Color(0, 1, 0, 1));
    EXPECT_TRUE(line.cupObj->activeSelf());
}

// The same dialog is shown with two buttons and then with one. The second use must replace the
// first one's buttons, not add to them.
TEST_F(ScreensFixture, ADialogShowsItsTextsAndOnlyTheButtonsOfItsLatestUse) {
    Platform::GameObject& w = Window(root, "Dialog");
    auto& dialog = w.AddComponent<Frame::DialogWindowScreen>();
    dialog.headText = Platform::Handle<Platform::UI::Text>(
        &Platform::UI::CreateRect(w, "Head").gameObject().AddComponent<Platform::UI::Text>());
    dialog.infoText = Platform::Handle<Platform::UI::Text>(
        &Platform::UI::CreateRect(w, "Info").gameObject().AddComponent<Platform::UI::Text>());
    Platform::GameObject& row = Row(w);
    // The window gets its button elements as children of this row, so the row's child count shows
    // how many really exist.
    dialog.buttonRoot = row.handle();
    manager.dialogScreen = w.handle();

    manager.ShowDialog("Restart?", "The deal starts over.", {{"Yes"}, {"No"}}, false,
                       Platform::UI::Text::Align::MiddleLeft);
    EXPECT_TRUE(w.activeSelf());
    EXPECT_EQ(dialog.headText->text, "Restart?");
    EXPECT_EQ(dialog.infoText->alignment, Platform::UI::Text::Align::MiddleLeft);
    EXPECT_EQ(dialog.buttonItems().size(), 2u);
    manager.Close();
    manager.ShowDialog("Hint", "No moves left.", {{"OK"}});
    // The children are counted after a frame has run. One must be left; three would mean that the
    // earlier two had stayed.
    runner.RunFrames(1);
    EXPECT_EQ(row.childCount(), 1u);
    EXPECT_EQ(dialog.buttonItems()[0]->text->text, "OK");
}

// A result window with its six value texts and a button row, set as the manager's winNormalScreen
// so that ShowResult opens it. The members are declared in the order they depend on each other:
// the window, its component, its row.
class ResultFixture : public ScreensFixture {
protected:
    Platform::GameObject& w = Window(root, "Result");
    Frame::ResultWindowScreen& result = w.AddComponent<Frame::ResultWindowScreen>();
    Platform::GameObject& row = Row(w);
    ResultFixture() {
        auto text = [&](const char* n) {
            return Platform::Handle<Platform::UI::Text>(
                &Platform::UI::CreateRect(w, n).gameObject().AddComponent<Platform::UI::Text>());
        };
        result.scoreText = text("Score"), result.bestScoreText = text("Best Score");
        result.timeText = text("Time"), result.bestTimeText = text("Best Time");
        result.movesText = text("Moves"), result.bestMovesText = text("Best Moves");
        result.buttonRoot = row.handle();
        manager.winNormalScreen = w.handle();
    }
    // The hook is static, so it is emptied here for all tests of this fixture, also when a failed
    // ASSERT leaves a test early.
    ~ResultFixture() override { Frame::ResultWindowScreen::isNewBestTime = {}; }
    // The lines are taken by position: score, time, moves. In each, the first text is the value of
    // this match and the second the best one, so "03:12" goes to timeText and "02:40" to
    // bestTimeText. Only the time line has its cup flag set.
    std::vector<ResultTextLineData> Lines() {
        return {{"1250", {1, 1, 1, 1}, false, "2400", {1, 1, 1, 1}},
                {"03:12", {1, 1, 1, 1}, true, "02:40", {1, 1, 1, 1}},
                {"87", {1, 1, 1, 1}, false, "64", {1, 1, 1, 1}}};
    }
};

// No frame is run after ShowResult, so the window is still at its start position, 2000 units to
// the left, although its texts are already filled in.
TEST_F(ResultFixture, TheResultSlidesInFromTheLeftWithItsValues) {
    Shell::GameSettings::Instance().isGameWon = true;
    manager.ShowResult("You won!", Lines(), false, {{"New Game"}});
    EXPECT_EQ(result.scoreText->text, "1250");
    EXPECT_EQ(result.bestTimeText->text, "02:40");
    EXPECT_EQ(result.movesText->text, "87");
    EXPECT_TRUE(result.isWin && result.isList && result.isTitle);
    EXPECT_EQ(w.GetComponent<Platform::UI::RectTransform>()->anchoredPosition(),
              glm::vec2(-2000, 0));
    EXPECT_EQ(manager.animator->windowsCount(), 1u);
}

// Keeping the button elements between uses is only right if they take over the new data. The two
// callbacks count separately, so an element still holding the first one would raise the wrong
// counter.
TEST_F(ResultFixture, AResultShownAgainRunsTheActionsOfItsLatestUse) {
    int first = 0, second = 0;
    manager.ShowResult("", Lines(), false, {{"New Game", 0, [&] { ++first; }}});
    manager.Close();
    // Longer than the slide out, so the window has really closed before it is shown again.
    runner.RunFor(0.5);
    manager.ShowResult("", Lines(), false, {{"New Game", 0, [&] { ++second; }}});
    ASSERT_EQ(result.buttonItems().size(), 1u);
    result.buttonItems()[0]->OnClick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    runner.RunFrames(1);
    EXPECT_EQ(row.childCount(), 1u);  // the element was kept, not made again
}

// The effect needs both a won game and a hook that reports a new best time, set before the window
// is shown. The checks at 0.4 s and 0.6 s enclose the half second.
TEST_F(ResultFixture, TheHighScoreEffectShowsHalfASecondAfterANewBestTimeOfAWin) {
    Platform::GameObject& effect = Window(w, "High Score");
    result.highScoreEffect = effect.handle();
    Frame::ResultWindowScreen::isNewBestTime = [] { return true; };
    Shell::GameSettings::Instance().isGameWon = true;
    manager.ShowResult("", Lines(), false, {});
    runner.RunFor(0.4);
    EXPECT_FALSE(effect.activeSelf());
    runner.RunFor(0.2);
    EXPECT_TRUE(effect.activeSelf());
}

// The window is already open when the size changes from 1280 x 800 to 800 x 1280, so the scale
// must be worked out again while it is showing and not just once at the start.
TEST_F(ResultFixture, TheWindowIsHalfSizeInLandscapeAndWholeInPortrait) {
    Platform::Screen screen(nullptr, nullptr, {1280, 800});
    manager.ShowResult("", Lines(), false, {});
    runner.RunFrames(2);
    EXPECT_EQ(w.GetComponent<Platform::UI::RectTransform>()->localScale, glm::vec2(0.5f, 0.5f));
    screen.SetSize({800, 1280});
    runner.RunFrames(1);
    EXPECT_EQ(w.GetComponent<Platform::UI::RectTransform>()->localScale, glm::vec2(1, 1));
}

// Besides none at all, the numbers next to six are tried, so both too few and too many months must
// be refused. Init takes any number; the exception comes from Build.
TEST_F(ScreensFixture, TheCollectionNeedsExactlySixMonths) {
    Platform::GameObject& w = Window(root, "Collection");
    auto& collection = w.AddComponent<Frame::CollectionWindowScreen>();
    for (std::size_t n : {0u, 5u, 7u}) {
        collection.Init("Medals", std::vector<Frame::UserWindow::CollectionData>(n), {});
        // EXPECT_THROW looks only at the type. The inner try compares the message and throws the
        // exception on, so that the macro still sees it.
        EXPECT_THROW(
            {
                try {
                    collection.Build();
                } catch (const std::out_of_range& e) {
                    EXPECT_STREQ(e.what(), "range error.");
                    throw;
                }
            },
            std::out_of_range)
            << n;
    }
    auto& month =
        Platform::UI::CreateRect(w, "Month").gameObject().AddComponent<Platform::UI::Text>();
    // Only the last of the slots gets a text and the others stay empty, so Build must pass over
    // empty handles. Entry 5 of the data has to land in slot 5.
    collection.months[5] = Platform::Handle<Platform::UI::Text>(&month);
    std::vector<Frame::UserWindow::CollectionData> six(6);
    six[5].MonthText = "June";
    collection.Init("Medals", six, {});
    EXPECT_NO_THROW(collection.Build());
    EXPECT_EQ(month.text, "June");
}

// Months count from 1, so 12 is December, while 0 and 13 lie just outside and give no date.
TEST(ScrollWindowDate, TheMonthIsUpperCasedAsTheGameSpellsIt) {
    EXPECT_EQ(Frame::ScrollWindowScreen::DateText(2, 7), "FABRUARY 7");
    EXPECT_EQ(Frame::ScrollWindowScreen::DateText(12, 31), "DECEMBER 31");
    EXPECT_EQ(Frame::ScrollWindowScreen::DateText(0, 1), "");
    EXPECT_EQ(Frame::ScrollWindowScreen::DateText(13, 1), "");
}

// The saved match is cleared during ShowWin, before a frame has run, so it does not depend on the
// effect playing to its end. The closing is checked on both sides of four seconds, at 3.9 s and at
// 4.1 s.
TEST_F(ScreensFixture, TheWinEffectClearsTheSavedMatchAndClosesItselfAfterFourSeconds) {
    int cleared = 0, closed = 0;
    Frame::WinWindowsScreen::clearSavedMatch = [&] { ++cleared; };
    Platform::GameObject& w = Window(root, "Win");
    w.AddComponent<Frame::WinWindowsScreen>();
    manager.winEffectScreen = w.handle();
    manager.ShowWin([&] { ++closed; });
    EXPECT_EQ(cleared, 1);
    runner.RunFor(3.9);
    EXPECT_EQ(closed, 0);
    runner.RunFor(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.activeSelf());
    // The hook is static and refers to a local counter, so it must not outlive this test.
    Frame::WinWindowsScreen::clearSavedMatch = {};
}

// The guide closes through its own OnClose and not through the manager. It must still tell the
// hook, give its count back and leave the list of open windows, or the second ShowGuideScreen
// would be refused as already open.
TEST_F(ScreensFixture, AClosedGuideCanBeShownAgain) {
    int told = 0;
    Frame::GuideScreen::onGuideClosed = [&] { ++told; };
    Platform::GameObject& w = Window(root, "Guide");
    auto& guide = w.AddComponent<Frame::GuideScreen>();
    manager.guideScreen = w.handle();
    manager.ShowGuideScreen();
    guide.OnClose();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(w.activeSelf());
    EXPECT_EQ(back.count(), 0u);
    manager.ShowGuideScreen();
    EXPECT_TRUE(w.activeSelf());
    Frame::GuideScreen::onGuideClosed = {};
}

TEST_F(ScreensFixture, FixedSlotDialogsFillTheirSlotsAndGreyTheButtonsWithoutAction) {
    // The builder's calls are static and are not given a window, so the object has to carry the
    // name they look for.
    Platform::GameObject& w =
        engine.CreateObject(Frame::HUD::DialogWindowsBuilder::kWindowName, &root);
    auto& dialog = w.AddComponent<Frame::HUD::DialogWindowsBase>();
    Platform::GameObject& box = Platform::UI::CreateRect(w, "Box").gameObject();
    dialog.container = box.handle();
    // The slots are fixed and used by index: 0 for OK, 1 for Cancel, 2 for a third choice that
    // some messages leave out.
    for (int i = 0; i < 3; ++i) {
        Platform::GameObject& slot = Platform::UI::CreateRect(box, "Slot").gameObject();
        auto& b = slot.AddComponent<Frame::HUD::DialogButton>();
        b.background =
            Platform::Handle<Platform::UI::Image>(&slot.AddComponent<Platform::UI::Image>());
        b.title = Platform::Handle<Platform::UI::Text>(&Platform::UI::CreateRect(slot, "Title")
                                                            .gameObject()
                                                            .AddComponent<Platform::UI::Text>());
        dialog.buttons.push_back(Platform::Handle<Frame::HUD::DialogButton>(&b));
    }
    int ok = 0;
    // Hidden first, so that finding it active afterwards proves the builder opened it.
    box.SetActive(false);
    // Only OK gets an action. Cancel is therefore shown in grey, and the third slot, which this
    // message has no use for, is switched off.
    ASSERT_TRUE(Frame::HUD::DialogWindowsBuilder::ShowOkCancelMessage("Sure?", [&] { ++ok; }));
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(dialog.buttons[0]->title->text, "OK");
    EXPECT_EQ(dialog.buttons[1]->title->text, "Cancel");
    EXPECT_EQ(dialog.buttons[1]->background->color, Frame::HUD::kIdleGrey);
    EXPECT_FALSE(dialog.buttons[2]->gameObject().activeSelf());
    dialog.buttons[0]->Click();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(box.activeSelf());
    // The same slots serve the next message, so the third one, hidden a moment ago, must be filled
    // again.
    Frame::HUD::DialogWindowsBuilder::ShowLaterMessage("Rate us?", {}, {}, {});
    EXPECT_EQ(dialog.buttons[2]->title->text, "Later");
    dialog.buttons[1]->Click();  // no action: just closes
    EXPECT_FALSE(box.activeSelf());
}

}  // namespace

namespace {

// One daily window is shown twice, first for a lost day and then for a won one. The logo and the
// medal depend on isGameWon, while the date comes from the calendar fields, so month 11 and day 3
// read "NOVEMBER 3". All are set before ShowScroll.
TEST_F(ScreensFixture, TheDailyResultShowsTheDateAndRecordsTheMedalOfAWonDay) {
    int medals = 0;
    Frame::ScrollWindowScreen::saveMedal = [&] { ++medals; };
    Platform::GameObject& w = Window(root, "Daily");
    auto& screen = w.AddComponent<Frame::ScrollWindowScreen>();
    Platform::GameObject& logo = Platform::UI::CreateRect(w, "Logo").gameObject();
    screen.winLogo = logo.handle();
    screen.dateText = Platform::Handle<Platform::UI::Text>(
        &Platform::UI::CreateRect(w, "Date").gameObject().AddComponent<Platform::UI::Text>());
    Platform::GameObject& row = Row(w);
    screen.buttonRoot = row.handle();
    manager.winDailyScreen = w.handle();
    auto& settings = Shell::GameSettings::Instance();
    settings.calendarGameMonth = 11;
    settings.calendarGameDay = 3;

    settings.isGameWon = false;
    manager.ShowScroll("", {}, false, {{"Continue"}});
    EXPECT_EQ(screen.dateText->text, "NOVEMBER 3");
    EXPECT_FALSE(logo.activeSelf());
    EXPECT_EQ(medals, 0);
    // Closed and given time to finish before the second use, because showing a window that is
    // still open is refused.
    manager.Close();
    runner.RunFor(0.5);

    settings.isGameWon = true;
    // Two buttons are asked for this time, but the row keeps the single one from the first use.
    // This differs from the dialog, which changes its buttons on each use.
    manager.ShowScroll("", {}, false, {{"Continue"}, {"Calendar"}});
    EXPECT_TRUE(logo.activeSelf());
    EXPECT_EQ(medals, 1);
    runner.RunFrames(1);
    EXPECT_EQ(row.childCount(), 1u);  // its buttons are made once
    Frame::ScrollWindowScreen::saveMedal = {};
}

TEST_F(ScreensFixture, TheInputWindowHandsOverTheTextAndItsDeleteButtonEmptiesTheField) {
    Platform::GameObject& w = Window(root, "Input");
    auto& screen = w.AddComponent<Frame::InputWindowScreen>();
    Platform::GameObject& fieldObject = Platform::UI::CreateRect(w, "Field").gameObject();
    auto& label = Platform::UI::CreateRect(fieldObject, "Text")
                      .gameObject()
                      .AddComponent<Platform::UI::Text>();
    auto& field = fieldObject.AddComponent<Platform::UI::InputField>();
    // The field gets its label before Init puts the starting text into it.
    field.SetTextComponent(&label);
    screen.input = Platform::Handle<Platform::UI::InputField>(&field);
    std::vector<std::string> given;
    screen.Init("Your name", "Ann", "Type your name", {},
                [&](const std::string& s) { given.push_back(s); });
    // The same setup is done twice on purpose. If each Init added its own listener, ending the
    // edit once would hand over "Ann" twice and given would hold two entries.
    screen.Init("Your name", "Ann", "Type your name", {},
                [&](const std::string& s) { given.push_back(s); });
    EXPECT_EQ(field.text(), "Ann");
    // The event is raised by hand with the current text, in place of a user ending the edit.
    field.onEndEdit.Invoke(field.text());
    EXPECT_EQ(given, std::vector<std::string>{"Ann"});  // hooked once however often it is set up
    screen.OnDelete();
    EXPECT_EQ(field.text(), "");
}

}  // namespace
