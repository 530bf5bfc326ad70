#pragma once

#include "platform/core/Component.h"

namespace Frame {

class GameApp;

// The component on the entry scene's root "_MainGameEntry": starts the facade when it first
// starts and drives the application's per-frame step every frame.
class GameEntry : public Platform::Component {
public:
    static constexpr const char* kObjectName = "_MainGameEntry";
    static constexpr const char* kHostName = "GameManager";

    GameEntry();
    // Makes this the routine host, survives scene loads, starts the facade.
    void InitDataM();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;
    // Pausing (also the first half of a desktop window close) saves the player record.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    GameApp* m_game;
};

}  // namespace Frame
