/*
 * Turns the main menu's button presses into calls on the game flow, the stage and the pop-up
 * service. Those are looked up at the moment of the press and may be absent, in which case the
 * action takes its fallback or does nothing. The daily challenge has a detour: when the mode does
 * not suit it, a dialog comes first, and its "Ok" changes the settings and then opens the
 * calendar. Dialog buttons reach the menu through a handle, since the menu may be gone when they
 * are pressed.
 */
#include "screens/MainMenuScreen.h"

#include "economy/GameData.h"
#include "frame/core/AppContext.h"
#include "frame/windows/PopUpManager.h"
#include "match/GameFlowDispatcher.h"
#include "match/StageManager.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "platform/text/Translate.h"
#include "screens/SettingsScreen.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"

namespace Shell {

// Empty until the program sets it; OnDebugSettingsClear tests it before use, because calling an
// empty std::function throws.
std::function<void()> MainMenuScreen::clearAllRecords;

namespace {

Frame::PopUpManager* PopUp() {
    return Frame::PopUpManager::Instance();
}

void ClosePopUp() {
    if (Frame::PopUpManager* popUp = PopUp()) popUp->Close();
}

// Opens the window `window` of the pop-up service, if it holds one.
void Open(Platform::Handle<Platform::GameObject> Frame::PopUpManager::*window) {
    Frame::PopUpManager* popUp = PopUp();
    // The member pointer picks which of the service's window handles to open. A missing service
    // and an empty handle both end up as null here, and nothing opens.
    if (Platform::GameObject* w = popUp ? (popUp->*window).Get() : nullptr) popUp->ShowWindow(*w);
}

// Wraps a menu method as a dialog callback. It captures a handle, not the raw pointer, so a press
// after the menu has gone finds null and does nothing.
std::function<void()> Later(MainMenuScreen* menu, void (MainMenuScreen::*action)()) {
    return [self = Platform::Handle<MainMenuScreen>(menu), action] {
        if (MainMenuScreen* m = self.Get()) (m->*action)();
    };
}

}  // namespace

void MainMenuScreen::PlayGame() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance())
        flow->FromMenuToGame();
    else
        ClosePopUp();
}

void MainMenuScreen::NewGame() {
    ClosePopUp();
    // Cleared before the stage is called, so code that runs during the new deal already sees the
    // menu as left.
    GameSettings::Instance().isMenu = false;
    if (StageManager* sm = StageManager::Instance()) sm->OnNewGamePressed();
}

void MainMenuScreen::ShowSettings() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance())
        flow->FromMenuToSettings();
    else if (Frame::PopUpManager* popUp = PopUp())
        popUp->ShowSettings();
}

void MainMenuScreen::ShowHowToPlay() {
    if (GameSettings::Instance().isSoundSet) Sound::Instance().Up();
    if (Frame::PopUpManager* popUp = PopUp()) popUp->ShowRule();
}

void MainMenuScreen::ShowDailyChallenge() {
    const GameSettings& s = GameSettings::Instance();
    // Both conditions must hold: standard scoring with draw three gets the dialog, and so does
    // Vegas with draw one.
    if (!s.isStandardSet || !s.isOneCardSet) {
        PopUpChangeScoring();
        return;
    }
    Open(&Frame::PopUpManager::calendarScreen);
}

void MainMenuScreen::ShowStatistics() {
    Open(&Frame::PopUpManager::statsScreen);
}

void MainMenuScreen::PopUpChangeScoring() {
    if (Frame::PopUpManager* popUp = PopUp())
        popUp->ShowDialog(N_("CHANGE SCORING"), Economy::GameData::CHANGE_SCORING,
                          {{N_("Ok"), 1, Later(this, &MainMenuScreen::OnOk)},
                           {N_("Cancel"), 2, Later(this, &MainMenuScreen::OnCancel)}});
}

void MainMenuScreen::OnOk() {
    // Mode 0 sets the standard flag and clears both Vegas flags. With the draw set on the next
    // line, a later ShowDailyChallenge passes its check without asking again.
    SettingsScreen::SetValueScoring(0);
    GameSettings::Instance().isOneCardSet = true;
    // The dialog is closed before the calendar opens: Close takes no window as argument, so the
    // order decides what it acts on.
    ClosePopUp();
    // What the player asked the change for.
    Open(&Frame::PopUpManager::calendarScreen);
}

void MainMenuScreen::OnCancel() {
    // The settings have not been touched at this point, so closing the dialog is all there is to
    // undo.
    ClosePopUp();
}

void MainMenuScreen::OnDebug() {
    GameSettings& s = GameSettings::Instance();
    s.startDay = 1;
    s.startMonth = 11;
    s.startYear = 2016;
}

void MainMenuScreen::OnDebugSettingsClear() {
    Frame::PopUpManager* popUp = PopUp();
    // Without a deleter there is nothing the dialog could carry out, so it is not shown.
    if (!popUp || !clearAllRecords) return;
    popUp->ShowDialog(
        kClearHead, kClearText,
        {{"Delete", 3,
          [] {
              ClosePopUp();
              // Tested again because the function is static and may have been emptied while the
              // dialog was open.
              if (!clearAllRecords) return;
              clearAllRecords();
              // Nothing may be written back by the running game: it ends here,
              // and the next start is a fresh install's.
              Platform::Log::Warning("every record deleted; the game closes");
              // The device service is asked to quit first; the engine is the fallback when no
              // context or no device is installed.
              if (Frame::AppContext::Installed() && Frame::AppContext::Current().device)
                  Frame::AppContext::Current().device->Quit();
              else if (Platform::Engine* engine = Platform::Engine::Instance())
                  engine->Quit();
          }},
         {N_("Cancel"), 2, [] { ClosePopUp(); }}});
}

}  // namespace Shell
