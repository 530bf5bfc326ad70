#pragma once

#include <array>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "screens/SwitchScript.h"

namespace Shell {

// The settings window: the switches of the simple options, which act on the running table at
// once, the orientation, draw and scoring markers, and the mode changes that a rewarded video
// confirms. Leaving it refreshes the table and stores the settings. It is a window of the
// stage, opened and closed through the pop-up service; it reads everything else through the
// scene's instances (the stage controller, the table view, the display), any of which may be
// missing.
class SettingsScreen : public Platform::Component {
public:
    static constexpr const char* kScoringVideo = "ChangeGameType";
    static constexpr const char* kDrawVideo = "ChangeCardNum";

    // Speaking the cards lives with the stage, above this library: the stage sets these while
    // it can speak and empties them when it goes. Without them the "Speak cards" row hides.
    static std::function<bool()> speakingOn;
    static std::function<void(bool)> setSpeaking;

    // Empty handles are switches the window does not carry (the move/time one is optional).
    Platform::Handle<SwitchScript> viewScoreTimeSwitch, soundSwitch, handSwitch, effectsSwitch,
        autoCompleteSwitch, playAutoHintSwitch, playAutoTapMoveSwitch, CongratsScreenSwitch,
        speakSwitch;
    // Portrait, landscape, automatic: the marker of the chosen one shows.
    std::array<Platform::Handle<Platform::GameObject>, 3> orientationObj;
    // Draw one, draw three: the entry of the chosen one is hidden (it covers the others).
    std::array<Platform::Handle<Platform::GameObject>, 2> suitCardObjs;
    // Standard, Vegas, cumulative Vegas: the entries of the modes not chosen show.
    std::array<Platform::Handle<Platform::GameObject>, 3> scroingObjs;
    // Easy, Medium, Hard: the marker of the chosen deal grade shows.
    std::array<Platform::Handle<Platform::GameObject>, 3> dealGradeObjs;
    // 0 standard, 1 Vegas, 2 cumulative Vegas: the mode in force when the window was shown.
    int prevScoringMode = 0;

    // v = 0 standard, 1 Vegas, anything else cumulative Vegas; in force at once.
    static void SetValueScoring(int v);
    // The mode of the settings record as 0, 1 or 2.
    static int ScoringMode();

    void Init();
    void OnSound();
    void OnHand();
    void OnViewScore();
    void OnEffectSet();
    void OnAnimationCongratsScreen();
    void OnAutoCompleteSet();
    void OnPlayAutoTapMove();
    void OnPlayAutoHint();
    void OnSpeak();
    // 0 Easy, 1 Medium, anything else Hard: the next new deal comes from that grade's file.
    void OnDealGrade(int value);
    // 0 automatic, 1 portrait, anything else landscape.
    void OnOrientation(int value);
    // Chooses the scoring mode at once and asks, through a dialog, whether to deal a new game
    // with it; the video of "Play" deals it, "Cancel" goes back to the mode of the showing.
    void OnScoring(int value);
    void PlaySwitchModeAD();
    void OnOkChange();
    void OnCancelChange();
    // Asks for the other draw method: during a daily challenge only the lock's warning;
    // otherwise a dialog whose video makes the change (the next deal draws so).
    void OnNumberOfSuits(bool oneCardSet);
    void PlaySetNumberOfSuitsAD(bool oneCardSet);
    // Asks before the cumulative Vegas totals go back to 0.
    void OnScoringReset();
    void OnHowToPlay();
    void OnShowShopTrigger();
    // Leaves the window, unless a daily challenge's draw method was changed (then the lock's
    // dialog, which puts it back).
    void OnBack();

    // The markers from the settings record.
    void ShowOrientationSet();
    void ShowDrawCardSet(bool isOneCardSet);
    void ShowScoringSet();
    void ShowDealGradeSet();

    // During a daily challenge whose draw method was changed, shows the lock's dialog (its
    // button puts the challenge's draw back) and answers true: the window must stay open.
    static bool ChallengeLockHolds();

    // Turns the window to the orientation setting (portrait or landscape; automatic leaves the
    // window as it is). Only at the player's choice: a window opened at some size keeps it.
    static void ApplyOrientation();

protected:
    void OnEnable() override;

private:
    static void UpdateView();
    static void TryToPlaySound(bool value);
    static void TryToPlayUp();
    void Toggle(bool& field, const Platform::Handle<SwitchScript>& knob);
};

}  // namespace Shell
