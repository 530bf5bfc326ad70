/*
 * Tracks the one live game mode and ties it to the scene manager's events. An enabled mode is told
 * when loading starts and ends, and by default the end records the scene's name.
 */
#include "boot/GameMode.h"

#include "boot/SingleSceneManager.h"

namespace Frame {

GameState GameMode::gameState = GameState::None;
GameState GameMode::mLastGameState = GameState::None;
Platform::Handle<Platform::Component> GameMode::current_;

GameMode* GameMode::mCurrentMode() {
    // The cast holds because ChangeGameMode alone stores a component here, and that component is a
    // GameMode.
    auto* mode = static_cast<GameMode*>(current_.Get());
    // A mode already marked for destruction counts as gone.
    return mode != nullptr && !mode->IsPendingDestroy() ? mode : nullptr;
}

void GameMode::ResetStatics() {
    gameState = GameState::None;
    mLastGameState = GameState::None;
    current_ = {};
}

void GameMode::LoadMapDone(const std::string& sceneName) {
    SingleSceneManager::Instance().SetSceneName(sceneName);
}

void GameMode::OnEnable() {
    SingleSceneManager& scenes = SingleSceneManager::Instance();
    startSubscription_ = scenes.LoadingStartFunc.Subscribe([this] { LoadMapStart(); });
    endSubscription_ =
        scenes.LoadingEndFunc.Subscribe([this](const std::string& n) { LoadMapDone(n); });
    OnAddListener();
}

void GameMode::OnDisable() {
    // Instance() on a released manager would create a new one.
    if (SingleSceneManager::Exists()) {
        SingleSceneManager& scenes = SingleSceneManager::Instance();
        scenes.LoadingStartFunc.Unsubscribe(startSubscription_);
        scenes.LoadingEndFunc.Unsubscribe(endSubscription_);
    }
    OnRemoveListener();
}

}  // namespace Frame
