/*
 * Takes the application from start to shutdown. Initialize picks the stage mode by orientation,
 * subscribes the done handler, sets up the managers and then announces the local data. Update
 * passes the time steps on to the component manager, and Terminate destroys the managers. The
 * routine host stands apart from this order and is made on first use.
 */
#include "boot/GameApp.h"

#include <exception>

#include "boot/GameMode.h"
#include "boot/ManagerOfManager.h"
#include "boot/StageHorizontalMode.h"
#include "boot/StageVerticalMode.h"
#include "economy/GameData.h"
#include "frame/core/StartupTrace.h"
#include "frame/core/UpdateComponentManager.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace Frame {

namespace {
// A component with nothing of its own: routines and delayed calls run on it.
class RoutineHostComponent final : public Platform::Component {};
}  // namespace

Platform::Component& GameApp::routineHost() {
    Platform::Component* host = routineHost_.Get();
    // A host already marked for destruction counts as gone, so new routines do not start on a
    // dying object. Routines of the old host are not carried over.
    if (host == nullptr || host->IsPendingDestroy()) {
        Platform::GameObject& o = Platform::Engine::Instance()->CreateObject("GameAppRoutineHost");
        o.DontDestroyOnLoad();
        host = &o.AddComponent<RoutineHostComponent>();
        routineHost_ = host->handle();
    }
    return *host;
}

bool GameApp::Initialize() {
    StartupTrace::Step("GameApp.Initialize");
    if (Economy::GameData::isVertical)
        GameMode::ChangeGameMode<StageVerticalMode>();
    else
        GameMode::ChangeGameMode<StageHorizontalMode>();
    RegisterEvent();
    ManagerOfManager::Instance().InitAllManagerM();
    LoadGameDataLate();
    return false;
}

void GameApp::LoadGameDataLate() {
    if (LoadGameDataProcessFunc.HasHandlers()) {
        LoadGameDataProcessFunc.Invoke(1.0f, "正在初始化本地数据", "");
        Platform::Log::Debug("setting up the local data");
    }
    Platform::Log::Debug("preparing the game's data");
    if (LoadGameDataDoneFunc.HasHandlers()) LoadGameDataDoneFunc.Invoke();
    // Must follow the invoke, or LoadGameDataDone would miss it. A later pass from
    // OnNetSocketConnect no longer reaches that handler unless RegisterEvent has run again.
    RemoveEvent();
}

void GameApp::OnNetSocketConnect() {
    LoadGameDataProcessFunc.Invoke(0.5f, "网路通讯建立完成", "");
    Platform::Log::Debug("network set up");
    LoadGameDataLate();
}

void GameApp::RegisterEvent() {
    // Zero means not subscribed, so repeated calls keep a single handler.
    if (doneSubscription_ == 0)
        doneSubscription_ = LoadGameDataDoneFunc.Subscribe([this] { LoadGameDataDone(); });
}

void GameApp::RemoveEvent() {
    if (doneSubscription_ != 0) LoadGameDataDoneFunc.Unsubscribe(doneSubscription_);
    doneSubscription_ = 0;
}

void GameApp::Update(float deltaTime, float fixedDeltaTime, double realtimeSinceStartup) {
    try {
        const float realDelta = static_cast<float>(realtimeSinceStartup - m_realTime);
        // Stored before the update, so a frame that throws does not lengthen the next step: 10.00
        // then 10.02 gives 0.02.
        m_realTime = realtimeSinceStartup;
        UpdateComponentManager::GetInstance().update(deltaTime, fixedDeltaTime, realDelta);
    } catch (const std::exception& e) {
        Platform::Log::Error("update() : {}", e.what());
    }
}

void GameApp::Terminate() {
    ManagerOfManager::Instance().DestroyAllManagerM();
}

}  // namespace Frame
