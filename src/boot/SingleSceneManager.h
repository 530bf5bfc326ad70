#pragma once

#include <memory>
#include <string>

#include "frame/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/routines/Routine.h"
#include "platform/scenes/SceneLoad.h"

namespace Frame {

// Loads the game's scenes and tells listeners about it.
class SingleSceneManager : public Singleton<SingleSceneManager> {
public:
    Platform::Event<float, const std::string&, const std::string&> UpdateLoadingFunc;
    Platform::Event<> LoadingStartFunc;
    Platform::Event<const std::string&> LoadingEndFunc;

    // Replaces the current scene by `sceneName` (survivors stay), then waits one frame.
    static Platform::Routine LoadScene(std::string sceneName);
    // Starts LoadSceneAsync on the routine host.
    void LoadMap(const std::string& sceneName);
    static Platform::Routine LoadSceneAsync(std::string sceneName);
    void ResetDataM();
    void SetSceneName(const std::string& name) { _screenName = name; }
    const std::string& GetSceneName() const { return _screenName; }
    bool isLoadCompleted() const { return m_isLoadCompleted; }

private:
    std::shared_ptr<Platform::SceneLoad> m_loadProcess;
    bool m_isLoadCompleted = false;
    std::string _screenName;
};

}  // namespace Frame
