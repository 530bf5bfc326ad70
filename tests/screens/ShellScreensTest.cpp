// The pieces of the settings window and the rating prompt that hold rules of their own: the
// switch's travel (0.2 s end to end, turning round mid-travel), the scoring flags of a mode
// value, and the rating prompt's day.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "screens/RateUsController.h"
#include "screens/SettingsScreen.h"
#include "screens/SwitchScript.h"
#include "settings/GameSettings.h"

namespace {

using Shell::SwitchScript;

// Members are initialised in the order they are declared, and each one here uses an earlier one:
// the track needs the runner, the picture and the knob need the track. Moving them would use an
// object before it exists.
class SwitchTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner;
    Platform::GameObject& track = runner.engine().CreateObject("Switch");
    Platform::UI::Image& back = track.AddComponent<Platform::UI::Image>();
    Platform::UI::RectTransform& knob = Platform::UI::CreateRect(track, "Knob");
    SwitchScript* sw = nullptr;

    SwitchTest() {
        track.AddComponent<Platform::UI::RectTransform>();
        // The two ends of the travel are -30 for off and 30 for on, so halfway is 0.
        knob.SetAnchoredPosition({-30, 0});
        sw = &track.AddComponent<SwitchScript>();
        sw->buttonBackImage = Platform::Handle<Platform::UI::Image>(&back);
        sw->switcherRT = Platform::Handle<Platform::UI::RectTransform>(&knob);
        sw->backOnSprite = "on";
        sw->backOffSprite = "off";
        sw->switchOnPosition = 30;
    }
    float KnobX() const { return knob.anchoredPosition().x; }
};

// The test moves the switch by calling Step itself and runs no frames, so the time passed is
// exactly the sum of the steps. Two steps of 0.1 s cover the 60 units from -30 to 30, and the
// first one ends at 0 with the old picture still showing.
TEST_F(SwitchTest, AFullSwitchTakesAFifthOfASecondAndEndsOnTheOtherPicture) {
    sw->Init(false);
    EXPECT_EQ(KnobX(), -30);
    EXPECT_EQ(back.spriteName(), "off");
    sw->SwitchTo(true);
    sw->Step(0.1f);
    EXPECT_TRUE(sw->isAnimate);
    EXPECT_NEAR(KnobX(), 0, 1e-3);
    EXPECT_EQ(back.spriteName(), "off") << "the picture changes when the knob arrives";
    sw->Step(0.1f);
    EXPECT_FALSE(sw->isAnimate);
    EXPECT_NEAR(KnobX(), 30, 1e-3);
    EXPECT_EQ(back.spriteName(), "on");
    sw->SwitchTo(true);  // already there
    EXPECT_FALSE(sw->isAnimate);
}

// The way back takes as long as the way out, 0.05 s, and not a full 0.2 s. Unlike a full switch,
// turning round changes the picture at once, to "off", and it becomes "on" only when the knob is
// home.
TEST_F(SwitchTest, AskedBackMidTravelItTurnsRoundShowingThePictureItWasHeadingFor) {
    sw->Init(true);
    sw->SwitchTo(false);
    sw->Step(0.05f);  // a quarter of the way to off
    sw->SwitchTo(true);
    EXPECT_EQ(back.spriteName(), "off") << "the picture of the state it was travelling to";
    EXPECT_TRUE(sw->isAnimate);
    sw->Step(0.05f);
    EXPECT_FALSE(sw->isAnimate) << "back home in the time it travelled";
    EXPECT_NEAR(KnobX(), 30, 1e-3);
    EXPECT_EQ(back.spriteName(), "on");
}

TEST(SettingsScreenScoring, AModeValueSetsExactlyOneScoringFlag) {
    struct Case {
        int value;
        bool standard, vegas, cumulative;
    };
    // The value 7 stands for anything beyond the known modes: it sets the cumulative flag, so
    // reading the mode back gives 2 and not 7.
    const Case cases[] = {{0, true, false, false},
                          {1, false, true, false},
                          {2, false, false, true},
                          {7, false, false, true}};
    auto& s = Shell::GameSettings::Instance();
    for (const Case& c : cases) {
        Shell::SettingsScreen::SetValueScoring(c.value);
        EXPECT_EQ(s.isStandardSet, c.standard) << c.value;
        EXPECT_EQ(s.isVegasSet, c.vegas) << c.value;
        EXPECT_EQ(s.isCumulativeVegasSet, c.cumulative) << c.value;
        EXPECT_EQ(Shell::SettingsScreen::ScoringMode(), c.value == 7 ? 2 : c.value);
    }
    // The settings are one shared instance that outlives this test, so the standard mode is put
    // back for whatever runs next.
    Shell::SettingsScreen::SetValueScoring(0);
}

TEST(RateUsControllerDay, ThePromptsDayComesFromTheThirdLaunchTwoDaysOrMoreApart) {
    struct Case {
        const char* what;
        int launches;
        bool allowed;
        int lastDay, today;
        bool due;
    };
    // Each refusing row breaks one condition: too few launches, a gap of 11 - 10 = 1 day, or a
    // player who declined. The days are days of the month, so from 30 to 1 the plain difference is
    // -29, and the prompt must still be due.
    const Case cases[] = {
        {"third launch, days apart", 3, true, 10, 12, true},
        {"second launch", 2, true, 10, 20, false},
        {"the next day", 5, true, 10, 11, false},
        {"declined", 5, false, 1, 20, false},
        {"the 1st after the 30th", 5, true, 30, 1, true},
    };
    for (const Case& c : cases) {
        // A new runner and controller for each row, so no row starts from the day another one
        // stored.
        Platform::HeadlessRunner runner;
        auto& rate = runner.engine().CreateObject("Rate").AddComponent<Shell::RateUsController>();
        rate.data.gameLaunchTimes = c.launches;
        rate.data.userAccessNextShow = c.allowed;
        rate.data.lastShowedDay = c.lastDay;
        EXPECT_EQ(rate.CheckRatePopUp(c.today), c.due) << c.what;
        // The check also writes: when the prompt is due, today becomes the stored day, as 10
        // becomes 12 in the first row. Otherwise the old day stays, so a refused check does not
        // push the next prompt back.
        EXPECT_EQ(rate.data.lastShowedDay, c.due ? c.today : c.lastDay) << c.what;
    }
}

}  // namespace
