#include "match/GameFlowDispatcher.h"

#include "frame/windows/PopUpManager.h"
#include "match/StageManager.h"
#include "settings/GameSettings.h"

GameFlowDispatcher* GameFlowDispatcher::instance_ = nullptr;

namespace {
Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}
// The pop-up service lives on its own object; a stage without it (a test) simply opens nothing.
Frame::PopUpManager* PopUp() {
    return Frame::PopUpManager::Instance();
}
}  // namespace

void GameFlowDispatcher::Awake() {
    instance_ = this;
}

void GameFlowDispatcher::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void GameFlowDispatcher::Start() {
    StartRoutine(OpenFirstDeal());
}

Platform::Routine GameFlowDispatcher::OpenFirstDeal() {
    // After the first frame every object of the stage has started, the controller included.
    co_await Platform::EndOfFrame{};
    // No menu is open at the stage's start, but the display may already have opened the day's
    // gift window or the offline gift: closing the last pop-up here would drop them unseen.
    EnterGame();
}

void GameFlowDispatcher::NewGame() {
    if (stageManager) stageManager->OnNewGame();
}

void GameFlowDispatcher::FromManagerToNewGame() {
    NewGame();
}

void GameFlowDispatcher::RestartGame() {
    if (stageManager) stageManager->OnRestartGame();
}

void GameFlowDispatcher::FromManagerToRestartGame() {
    RestartGame();
}

void GameFlowDispatcher::PauseGame() {
    if (stageManager) stageManager->OnPause();
}

void GameFlowDispatcher::FromManagerToMenu() {
    Settings().isMenu = true;
    if (auto* popUp = PopUp()) popUp->ShowMainMenu();
}

void GameFlowDispatcher::FromManagerToSettings() {
    Settings().isMenu = false;
    if (auto* popUp = PopUp()) popUp->ShowSettings();
}

void GameFlowDispatcher::FromManagerToSkinShop() {
    Settings().isMenu = false;
    if (auto* popUp = PopUp()) popUp->ShowSkinShop();
}

void GameFlowDispatcher::FromManagerToLuckPanel() {
    Settings().isMenu = false;
    if (auto* popUp = PopUp()) popUp->ShowLuckPanel();
}

void GameFlowDispatcher::FromMenuToGame() {
    if (auto* popUp = PopUp()) popUp->Close();
    Settings().isMenu = false;
    // The deal under the menu goes on, even one not touched yet (the start-up's rule would deal
    // it anew); only a stage without a deal gets one.
    if (!stageManager || !stageManager->solitaire) NewGame();
}

void GameFlowDispatcher::EnterGame() {
    Settings().isMenu = false;
    if (!Settings().isGameStarted) NewGame();
}

void GameFlowDispatcher::FromMenuToSettings() {
    Settings().isMenu = true;
    if (auto* popUp = PopUp()) popUp->ShowSettings();
}

void GameFlowDispatcher::FromCalendarToGame() {
    if (auto* popUp = PopUp()) popUp->Close();
    Settings().isGameStarted = false;
    Settings().isCalendarGame = true;
    NewGame();
}

void GameFlowDispatcher::FromSettingsToGame() {
    if (!Settings().isCriticalChanges) return;
    Settings().isCriticalChanges = false;
    NewGame();
}
