/*
 * Shows the settings record in the window's switches and markers, and writes the player's choices
 * back to it. Init runs whenever the window is enabled and fills all the controls from the record.
 * A simple switch flips its flag, moves its knob and is stored at once. Scoring and draw changes
 * take a longer path through a dialog, a rewarded video and a finishing callback: scoring is set
 * before the dialog and put back on "Cancel", while the draw method changes only after the video.
 * OnBack refreshes the table and stores, unless the daily challenge's lock keeps the window open.
 */
#include "screens/SettingsScreen.h"

#include <string>

#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "match/SettingsStore.h"
#include "match/StageManager.h"
#include "platform/gfx/Screen.h"
#include "platform/text/Translate.h"
#include "platform/ui/Button.h"
#include "services/SDKManager.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/Sound.h"
#include "view/HUDController.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace Shell {

namespace {

GameSettings& Settings() {
    return GameSettings::Instance();
}

constexpr const char* kNoVideo = "No Ads Now!";

void ClosePopUp() {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
}

void Dialog(const std::string& head, const std::string& text,
            std::vector<Frame::UserWindow::ResultButtonData> buttons, bool needLookAD = false) {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance())
        popUp->ShowDialog(head, text, std::move(buttons), needLookAD);
}

void NoVideo() {
    // The shared ending for a video that cannot be played: a tip appears, and the change waiting
    // on the video is not made.
    Frame::TipPanel::Instance().ButtonOpen({std::string(kNoVideo)});
}

// `finish` is handed to the SDK manager and is not run here. Without a manager only the tip shows,
// so callers must not count on `finish` being called.
void PlayVideo(const char* id, std::function<void()> finish) {
    if (Services::SDKManager* sdk = Services::SDKManager::Instance())
        sdk->PlayRewardVideo(id, std::move(finish), NoVideo);
    else
        NoVideo();
}

void SetActive(const Platform::Handle<Platform::GameObject>& o, bool active) {
    // An empty handle is skipped, so a window lacking one marker still gets its other ones set.
    if (Platform::GameObject* object = o.Get()) object->SetActive(active);
}

// An action of this window for a dialog that may outlive it.
std::function<void()> Later(SettingsScreen* screen, void (SettingsScreen::*action)()) {
    return [self = Platform::Handle<SettingsScreen>(screen), action] {
        if (SettingsScreen* s = self.Get()) (s->*action)();
    };
}

}  // namespace

std::function<bool()> SettingsScreen::speakingOn;
std::function<void(bool)> SettingsScreen::setSpeaking;

void SettingsScreen::SetValueScoring(int v) {
    GameSettings& s = Settings();
    // The three comparisons leave exactly one flag true for any `v`: 1 gives false, true, false,
    // and 7 gives false, false, true. Write the mode through here, so that two modes are never set
    // together.
    s.isStandardSet = v == 0;
    s.isVegasSet = v == 1;
    s.isCumulativeVegasSet = v != 0 && v != 1;
}

int SettingsScreen::ScoringMode() {
    const GameSettings& s = Settings();
    // The inverse of SetValueScoring for 0, 1 and 2. Standard is the fallback and its own flag is
    // not read, so a record with no flag set also counts as 0.
    return s.isCumulativeVegasSet ? 2 : s.isVegasSet ? 1 : 0;
}

void SettingsScreen::OnEnable() {
    Init();
}

void SettingsScreen::Init() {
    const GameSettings& s = Settings();
    // Pairs the address of each handle with a copy of its flag. A new switch that is kept in the
    // record needs an entry here, or it will not show its state when the window opens.
    const std::pair<const Platform::Handle<SwitchScript>*, bool> switches[] = {
        {&soundSwitch, s.isSoundSet},
        {&playAutoTapMoveSwitch, s.isAutoTapMoveSet},
        {&playAutoHintSwitch, s.isAutoHintSet},
        {&autoCompleteSwitch, s.isAutoCompleteSet},
        {&handSwitch, s.isHandSet},
        {&effectsSwitch, s.isEffectSet},
        {&CongratsScreenSwitch, s.isCongratsScreenSet},
        {&viewScoreTimeSwitch, s.isMoveTimeSet},
        {&largerTextSwitch, s.isLargerTextSet},
    };
    for (const auto& [knob, on] : switches)
        if (SwitchScript* k = knob->Get()) k->Init(on);
    // Handled apart from the table above because its state comes from the stage's two functions
    // and not from the settings record.
    if (SwitchScript* k = speakSwitch.Get()) {
        const bool speakable = speakingOn && setSpeaking;
        // The switch sits on its row, which is the button.
        if (Platform::GameObject* row = k->gameObject().parent()) row->SetActive(speakable);
        // The order of the test matters: speakingOn is called only when it is set, since an empty
        // function would throw.
        k->Init(speakable && speakingOn());
    }
    ShowOrientationSet();
    ShowDrawCardSet(s.isOneCardSet);
    ShowScoringSet();
    ShowDealGradeSet();
    // A change of draw or scoring is confirmed by a video: without videos on offer the choices
    // only show what is in force (the marker's parent is the choice's button).
    const Services::SDKManager* sdk = Services::SDKManager::Instance();
    // A missing SDK manager leaves the choices enabled; only a manager that offers no videos
    // disables them.
    const bool videos = sdk == nullptr || sdk->VideosOffered();
    auto offer = [videos](const Platform::Handle<Platform::GameObject>& mark) {
        if (const Platform::GameObject* m = mark.Get())
            if (Platform::GameObject* choice = m->parent())
                if (auto* button = choice->GetComponent<Platform::UI::Button>())
                    button->interactable = videos;
    };
    for (const auto& mark : suitCardObjs)
        offer(mark);
    for (const auto& mark : scroingObjs)
        offer(mark);
    // Recorded at every showing, so that "Cancel" goes back to the mode the player last had in
    // force, not to one from before an earlier confirmed change.
    prevScoringMode = ScoringMode();
}

void SettingsScreen::ShowOrientationSet() {
    using O = GameSettings::OrientationType;
    // A local copy: correcting it to the window's real shape changes the marker, not the stored
    // choice.
    O o = Settings().orientationType;
    // A shape once chosen may no longer be the window's (the player resized it, or the screen
    // could not take it): the marker tells what the window is. Auto stays Auto.
    if (const Platform::Screen* screen = Platform::Screen::Instance(); screen && o != O::Auto)
        o = screen->isPortrait() ? O::Portrait : O::LandSpace;
    SetActive(orientationObj[0], o == O::Portrait);
    SetActive(orientationObj[1], o == O::LandSpace);
    SetActive(orientationObj[2], o == O::Auto);
}

void SettingsScreen::ShowDrawCardSet(bool isOneCardSet) {
    // Both entries are shown first so that the one hidden by an earlier choice comes back; then
    // the entry now in force is hidden.
    for (const auto& o : suitCardObjs)
        SetActive(o, true);
    SetActive(suitCardObjs[isOneCardSet ? 0 : 1], false);
}

void SettingsScreen::ShowScoringSet() {
    const GameSettings& s = Settings();
    // The sense is reversed against the orientation and grade markers: here an entry is active
    // when its mode is not the one in force.
    SetActive(scroingObjs[0], !s.isStandardSet);
    SetActive(scroingObjs[1], !s.isVegasSet);
    SetActive(scroingObjs[2], !s.isCumulativeVegasSet);
}

void SettingsScreen::ShowDealGradeSet() {
    // The grade's number serves as the index into dealGradeObjs, so the order of the enum and of
    // the array must stay the same.
    const auto grade = static_cast<int>(Settings().GetDealGrade());
    for (int i = 0; i < 3; ++i)
        SetActive(dealGradeObjs[i], i == grade);
}

// ----- the switches -----------------------------------------------------------------------------

void SettingsScreen::TryToPlaySound(bool value) {
    // The flag is read at the time of the call, so a caller that changes the sound setting must do
    // so before calling.
    if (!Settings().isSoundSet) return;
    if (value)
        Sound::Instance().Up();
    else
        Sound::Instance().Down();
}

void SettingsScreen::TryToPlayUp() {
    if (Settings().isSoundSet) Sound::Instance().Up();
}

void SettingsScreen::UpdateView() {
    // The view is refreshed from the settings in memory, so the refresh does not have to wait for
    // the store below.
    if (SolitaireStageViewHelperClass* view = SolitaireStageViewHelperClass::instance())
        view->UpdateViewSettings();
    ManagerUtils::StoreSettings();
}

void SettingsScreen::Toggle(bool& field, const Platform::Handle<SwitchScript>& knob) {
    // `field` refers straight into the settings record, so the flip is in force before the knob,
    // the sound and the store that follow.
    field = !field;
    if (SwitchScript* k = knob.Get()) k->SwitchTo(field);
    TryToPlaySound(field);
    // Stored as it changes: a kill or a hang-up right after the switch must not lose it.
    ManagerUtils::StoreSettings();
}

void SettingsScreen::OnSound() {
    GameSettings& s = Settings();
    // Not done through Toggle because the background music has to follow the flag. Switching off
    // plays no click: the flag is already false by then, and only the music is closed.
    s.isSoundSet = !s.isSoundSet;
    if (SwitchScript* k = soundSwitch.Get()) k->SwitchTo(s.isSoundSet);
    if (s.isSoundSet) {
        Sound::Instance().Up();
        Sound::Instance().OpenBGM();
    } else {
        Sound::Instance().CloseBGM();
    }
    ManagerUtils::StoreSettings();
}

void SettingsScreen::OnHand() {
    Toggle(Settings().isHandSet, handSwitch);
    // Toggle has already stored the flag; this call is here for the table, which has to be laid
    // out again for the new setting.
    UpdateView();
}

void SettingsScreen::OnViewScore() {
    Toggle(Settings().isMoveTimeSet, viewScoreTimeSwitch);
    // As in OnHand, the table view must pick up the change while the window is still open.
    UpdateView();
}

void SettingsScreen::OnEffectSet() {
    Toggle(Settings().isEffectSet, effectsSwitch);
}

void SettingsScreen::OnAnimationCongratsScreen() {
    Toggle(Settings().isCongratsScreenSet, CongratsScreenSwitch);
}

void SettingsScreen::OnAutoCompleteSet() {
    Toggle(Settings().isAutoCompleteSet, autoCompleteSwitch);
    if (StageManager* sm = StageManager::Instance()) {
        // Off: the offer on the table goes at once. On: the table is asked again, so a table
        // whose cards are all face up offers it without another move.
        sm->ResetAllowAutoComplete(Settings().isAutoCompleteSet);
        if (!Settings().isAutoCompleteSet && sm->Hud()) sm->Hud()->VisibleButtonComplete(false);
    }
}

void SettingsScreen::OnPlayAutoTapMove() {
    Toggle(Settings().isAutoTapMoveSet, playAutoTapMoveSwitch);
}

void SettingsScreen::OnPlayAutoHint() {
    Toggle(Settings().isAutoHintSet, playAutoHintSwitch);
}

void SettingsScreen::OnLargerText() {
    Toggle(Settings().isLargerTextSet, largerTextSwitch);
    // Comes after Toggle because the flag must hold its new value when the text size is applied.
    PlayerPrefAPI::ApplyTextSize();
}

void SettingsScreen::OnSpeak() {
    if (!speakingOn || !setSpeaking) return;
    // The state is asked from the stage at each press rather than kept here, so the knob follows
    // what is really in force. Nothing goes to the settings record, which is why Toggle is not
    // used.
    const bool on = !speakingOn();
    setSpeaking(on);
    if (SwitchScript* k = speakSwitch.Get()) k->SwitchTo(on);
    TryToPlaySound(on);
}

void SettingsScreen::OnDealGrade(int value) {
    using G = GameSettings::DealGrade;
    // Only what the next deal is drawn from changes: the deal on the table stays as it is, so
    // no new game is offered.
    Settings().SetDealGrade(value == 0 ? G::Easy : value == 1 ? G::Medium : G::Hard);
    // Passing true asks for the "up" sound; picking a grade has no off state that would call for
    // the other one.
    TryToPlaySound(true);
    ManagerUtils::StoreSettings();
    ShowDealGradeSet();
}

void SettingsScreen::OnOrientation(int value) {
    using O = GameSettings::OrientationType;
    TryToPlayUp();
    Settings().orientationType = value == 0 ? O::Auto : value == 1 ? O::Portrait : O::LandSpace;
    TryToPlaySound(true);
    ManagerUtils::StoreSettings();
    // The window is turned before the markers are set, because ShowOrientationSet reads the shape
    // of the screen and not just the setting.
    ApplyOrientation();
    ShowOrientationSet();
}

void SettingsScreen::ApplyOrientation() {
    using O = GameSettings::OrientationType;
    const O o = Settings().orientationType;
    Platform::Screen* screen = Platform::Screen::Instance();
    // turnWindow is a function that may be empty, so it is tested before the call. Automatic
    // returns here too, as it asks for no particular shape.
    if (o == O::Auto || !screen || !screen->turnWindow) return;
    screen->turnWindow(o == O::Portrait);
}

// ----- the mode changes -------------------------------------------------------------------------

void SettingsScreen::OnScoring(int value) {
    // Changed before the question is asked, so the markers behind the dialog already show the new
    // mode. From standard, picking 1 sets Vegas; "Cancel" then returns to prevScoringMode, which
    // is 0.
    SetValueScoring(value);
    TryToPlaySound(true);
    ShowScoringSet();
    Dialog("GAME MODE CHANGED",
           "You can watch ads for starting a new game.\nWould you like to play with the new "
           "settings?",
           {{N_("Play"), 1, Later(this, &SettingsScreen::PlaySwitchModeAD), true},
            {N_("Cancel"), 2, Later(this, &SettingsScreen::OnCancelChange)}},
           true);
}

void SettingsScreen::PlaySwitchModeAD() {
    // The dialog is not closed here. If no video can be played it is not closed by this path, and
    // "Cancel" can still restore the old mode; OnOkChange closes it once the video is done.
    PlayVideo(kScoringVideo, Later(this, &SettingsScreen::OnOkChange));
}

void SettingsScreen::OnOkChange() {
    // The dialog, then this window.
    ClosePopUp();
    // Two closes, where the draw change makes one: after a scoring change the settings window goes
    // as well.
    ClosePopUp();
    // The scoring flags were set back in OnScoring, so nothing is written to them here; the view
    // and the stage are only told to take them up.
    if (SolitaireStageViewHelperClass* view = SolitaireStageViewHelperClass::instance())
        view->UpdateViewSettings();
    if (StageManager* sm = StageManager::Instance())
        sm->OnScoringModeChanged();
    else
        ManagerUtils::StoreSettings();
}

void SettingsScreen::OnCancelChange() {
    // Also the "Cancel" of the draw dialog. The draw setting is untouched until its video
    // finishes, so the scoring mode is the only thing that may need putting back.
    SetValueScoring(prevScoringMode);
    ShowScoringSet();
    ClosePopUp();
}

void SettingsScreen::OnNumberOfSuits(bool oneCardSet) {
    TryToPlayUp();
    // Tested before the comparison below, so during a challenge even a press on the draw method in
    // force brings the warning.
    if (Settings().isCalendarGame) {
        Dialog("Can not be changed!",
               "You cannot change the score\nor draw method\nin the meddle of Daily Challenge.",
               {{N_("Close"), 2, [] { ClosePopUp(); }}});
        return;
    }
    // Choosing what is already in force asks nothing and costs no video.
    if (oneCardSet == Settings().isOneCardSet) return;
    // Later takes only methods without arguments, so this callback captures the handle and the
    // chosen draw itself.
    Platform::Handle<SettingsScreen> self(this);
    Dialog("GAME MODE CHANGED",
           "Would you like to start a new game,\nand play with the new settings?",
           {{"Play", 1,
             [self, oneCardSet] {
                 if (SettingsScreen* s = self.Get()) s->PlaySetNumberOfSuitsAD(oneCardSet);
             },
             true},
            {N_("Cancel"), 2, Later(this, &SettingsScreen::OnCancelChange)}});
}

void SettingsScreen::PlaySetNumberOfSuitsAD(bool oneCardSet) {
    Platform::Handle<SettingsScreen> self(this);
    // The change does not depend on this window: if it has gone by the time the video ends, the
    // stage or the record still gets the new draw, and only the marker update is skipped.
    PlayVideo(kDrawVideo, [self, oneCardSet] {
        if (StageManager* sm = StageManager::Instance())
            sm->OnDrawModeChanged(oneCardSet);
        else
            Settings().isOneCardSet = oneCardSet;
        // The marker is set from the captured value rather than read back from the record, so it
        // shows the choice that was confirmed.
        if (SettingsScreen* s = self.Get()) s->ShowDrawCardSet(oneCardSet);
        ClosePopUp();
    });
}

void SettingsScreen::OnScoringReset() {
    // The callbacks capture nothing from this window, so they work even if it is gone when a
    // button is pressed.
    Dialog("RESET CUMULATIVE SCORE", "Delete current cumulative scores.\nAre you sure?",
           {{"Ok", 1,
             [] {
                 GameSettings& s = Settings();
                 // Draw one and draw three keep separate totals, and both are cleared whichever
                 // draw is in force.
                 s.scoreComulativeVegasOne = 0;
                 s.scoreComulativeVegasThree = 0;
                 ManagerUtils::StoreSettings();
                 ClosePopUp();
                 // Only a cumulative score on the table was the one reset.
                 if (s.isCumulativeVegasSet)
                     if (HUDController* hud = HUDController::instance) hud->SetScore(0);
             }},
            {N_("Cancel"), 2, [] { ClosePopUp(); }}});
}

void SettingsScreen::OnHowToPlay() {
    TryToPlayUp();
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->ShowRule();
}

void SettingsScreen::OnShowShopTrigger() {
    if (HUDController* hud = HUDController::instance) hud->OnSkinShopPressed();
}

bool SettingsScreen::ChallengeLockHolds() {
    const GameSettings& s = Settings();
    // The lock concerns the draw method alone. If the challenge was set for draw one and
    // isOneCardSet is now false, the two differ and the dialog opens; with equal values the window
    // may close.
    if (!s.isCalendarGame || s.calendarIsOneCardSet == s.isOneCardSet) return false;
    Dialog("CAN NOT BE CHANGED!", "You cannot change game mode of Daily Challenge.",
           {{N_("Close"), 2, [] {
                 // The draw goes back only when this button is pressed. Its close is for the
                 // dialog, so the player has to leave the settings again, and this time the values
                 // match.
                 Settings().isOneCardSet = Settings().calendarIsOneCardSet;
                 ClosePopUp();
             }}});
    return true;
}

void SettingsScreen::OnBack() {
    if (Settings().isSoundSet) Sound::Instance().Down();
    // Must come before UpdateView: otherwise the table would be refreshed and the settings stored
    // with a draw method the challenge does not allow.
    if (ChallengeLockHolds()) return;
    UpdateView();
    ClosePopUp();
}

}  // namespace Shell
