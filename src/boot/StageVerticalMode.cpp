#include "boot/StageVerticalMode.h"

#include "boot/GameApp.h"
#include "boot/LoadingUI.h"
#include "boot/SingleSceneManager.h"
#include "calendar/GameProgress.h"
#include "economy/GameData.h"
#include "economy/GameDataManager.h"
#include "frame/core/StageMatching.h"
#include "frame/core/StartupTrace.h"

namespace Frame {

void StageVerticalMode::Init() {
    GameMode::Init();
    gameState = GameState::StageVertical;
    StartupTrace::Step("LoadingUI.Show");
    LoadingUI::Show();
    GameApp::Instance().routineHost().StartRoutine(iLoadMap(), "iLoadMap");
}

Platform::Routine StageVerticalMode::iLoadMap() {
    Economy::GameData::isVertical = true;
    {
        GameProgress progress;
        StartupTrace::Step("GameProgress.InitPlayerPref");
        progress.InitPlayerPref();
        StartupTrace::Step("GameProgress.InitNamePref");
        progress.InitNamePref();
        StartupTrace::Step("GameProgress.InitCalendarPref");
        progress.InitCalendarPref();
    }
    // No pause before or after: the loading window stays exactly as long as something is
    // still loading (the stage, its layout), so the table takes input as soon as it can.
    SingleSceneManager::Instance().ResetDataM();
    StartupTrace::Step("LoadScene.StageVerticalMode");
    co_await SingleSceneManager::LoadScene(kStageScene);
    StartupTrace::Step("Wait.mMatchingEnd");
    co_await Platform::WaitUntil([] { return StageMatching::mMatchingEnd; });
    StartupTrace::Step("LoadingUI.CloseAll");
    LoadingUI::CloseAll();
    Economy::GameDataManager::Instance().EnterPlayWorld();
}

}  // namespace Frame
