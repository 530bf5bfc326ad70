/*
 * Loads scenes in two ways: LoadScene swaps the scene without raising an event, while LoadMap runs
 * a routine that reports start, progress and end to the listeners.
 */
#include "boot/SingleSceneManager.h"

#include <exception>

#include "boot/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace Frame {

Platform::Routine SingleSceneManager::LoadScene(std::string sceneName) {
    Platform::Engine::Instance()->scenes().LoadScene(sceneName);
    co_await Platform::NextFrame{};
}

void SingleSceneManager::LoadMap(const std::string& sceneName) {
    // Without the reset, the handle of the previous load would still be set and the routine would
    // skip loading the new scene.
    ResetDataM();
    GameApp::Instance().routineHost().StartRoutine(LoadSceneAsync(sceneName));
}

void SingleSceneManager::ResetDataM() {
    m_loadProcess.reset();
    m_isLoadCompleted = false;
}

// The name is taken by value because the routine outlives the caller's string across its waits.
Platform::Routine SingleSceneManager::LoadSceneAsync(std::string sceneName) {
    SingleSceneManager& self = Instance();
    if (self.LoadingStartFunc.HasHandlers()) {
        if (self.UpdateLoadingFunc.HasHandlers())
            self.UpdateLoadingFunc.Invoke(0.0f, "正在进入", "");
        self.LoadingStartFunc.Invoke();
    }
    if (!self.m_loadProcess) {
        Platform::Log::Debug("loading the scene");
        self.m_loadProcess = Platform::Engine::Instance()->scenes().LoadSceneAsync(sceneName);
    }
    // The local copy keeps the load alive if ResetDataM clears the member during a wait.
    std::shared_ptr<Platform::SceneLoad> load = self.m_loadProcess;
    while (load && !load->isDone() && load->progress() < 1.0f) {
        if (self.UpdateLoadingFunc.HasHandlers()) {
            Platform::Log::Debug("scene loading: {}", load->progress());
            self.UpdateLoadingFunc.Invoke(load->progress(), "加载场景不消耗流量！", "");
        }
        co_await Platform::NextFrame{};
    }
    try {
        // Set before the listeners run, so they already see the load as completed, and it stays
        // set if one throws.
        self.m_isLoadCompleted = true;
        self.LoadingEndFunc.Invoke(sceneName);
        Platform::Log::Debug("LoadSceneAsync Done0");
    } catch (const std::exception&) {
        Platform::Log::Error("catch!!!!!!!!!!!!!!!!!!!");
    }
}

}  // namespace Frame
