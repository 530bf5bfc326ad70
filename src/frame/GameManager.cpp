/*
 * Initialises the SDK, time and network services in that order and then the application, so
 * GameApp::Initialize starts only after all three Init calls have returned.
 */
#include "frame/GameManager.h"

#include "frame/GameApp.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "frame/core/StartupTrace.h"
#include "services/MyNetWorkManager.h"
#include "services/SDKManager.h"
#include "services/TimeManager.h"

namespace Frame {

GameManager* GameManager::Instance() {
    // Null when the name has no manager or holds one of another type.
    return Facade::GetManager<GameManager>(ManagerName::Game);
}

void GameManager::Init() {
    StartupTrace::Step("GameManager.Init");
    Services::SDKManager::Instance()->Init();
    Services::TimeManager::Instance()->Init();
    StartupTrace::Step("MyNetWorkManager.Init");
    Services::MyNetWorkManager::Instance()->Init();
    GameApp::Instance().Initialize();
}

}  // namespace Frame
