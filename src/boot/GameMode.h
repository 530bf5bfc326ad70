#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"

namespace Frame {

enum class GameState { None = 0, Login = 1, StageVertical = 2, StageHorizontal = 3 };

// The base of the game modes: at most one lives at a time, on its own object that survives
// scene loads. It hears the scene manager's loading start and end while enabled.
class GameMode : public Platform::Component {
public:
    static GameState gameState;
    static GameState mLastGameState;
    static GameMode* mCurrentMode();

    // Leaves and destroys the live mode (if any), then makes T on a new surviving object named
    // after it (T::kObjectName). T's Init runs when it first starts, on a later frame.
    template <typename T>
    static T& ChangeGameMode() {
        if (GameMode* live = mCurrentMode()) {
            mLastGameState = gameState;
            live->OnLeaveMap();
            live->engine().Destroy(live->gameObject());
        }
        Platform::GameObject& o = Platform::Engine::Instance()->CreateObject(T::kObjectName);
        o.DontDestroyOnLoad();
        T& mode = o.AddComponent<T>();
        current_ = Platform::Handle<Platform::Component>(&mode);
        return mode;
    }
    static void ResetStatics();

    virtual void Init() { InitUI(); }
    virtual void LoadMapStart() {}
    virtual void LoadMapDone(const std::string& sceneName);
    virtual void OnLeaveMap() {}
    virtual void OnAddListener() {}
    virtual void OnRemoveListener() {}
    virtual void InitUI() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Init(); }

private:
    static Platform::Handle<Platform::Component> current_;
    Platform::Event<>::Id startSubscription_ = 0;
    Platform::Event<const std::string&>::Id endSubscription_ = 0;
};

}  // namespace Frame
