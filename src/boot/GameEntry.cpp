/*
 * Passes the engine's component callbacks on to the application object, and on first start makes
 * this component the routine host before the facade starts. The player record is saved on pause;
 * quitting and destruction both lead to Terminate.
 */
#include "boot/GameEntry.h"

#include "boot/AppFacade.h"
#include "boot/GameApp.h"
#include "economy/GameDataManager.h"
#include "frame/core/Names.h"
#include "frame/core/StartupTrace.h"
#include "platform/core/Engine.h"

namespace Frame {

GameEntry::GameEntry() : m_game(&GameApp::Instance()) {}

void GameEntry::Start() {
    InitDataM();
    // A player thinking over a deal must not find the screen gone dark.
    engine().SetSleepTimeout(Platform::SleepTimeout::NeverSleep);
    engine().time().SetTargetFrameRate(AppConst::GameFrameRate);
}

void GameEntry::InitDataM() {
    StartupTrace::Step("GameEntry.InitDataM");
    // Must come before StartUp: a routine asking for a host earlier would make GameApp create a
    // bare one.
    m_game->SetRoutineHost(*this);
    gameObject().DontDestroyOnLoad();
    AppFacade::Instance().StartUp();
}

void GameEntry::Update() {
    const Platform::Time& t = engine().time();
    m_game->Update(static_cast<float>(t.deltaTime()), static_cast<float>(t.fixedDeltaTime()),
                   t.realtimeSinceStartup());
}

void GameEntry::OnEnable() {
    m_game->ApplicationEnable();
}

void GameEntry::OnApplicationFocus(bool) {
    m_game->ApplicationFocus();
}

void GameEntry::OnApplicationPause(bool paused) {
    m_game->ApplicationPause();
    // The Exists check keeps a pause before the data managers start from creating one just to save
    // it.
    if (paused && Economy::GameDataManager::Exists()) Economy::GameDataManager::Instance().Save();
}

void GameEntry::OnApplicationQuit() {
    m_game->Terminate();
}

void GameEntry::OnDestroy() {
    m_game->Terminate();
}

}  // namespace Frame
