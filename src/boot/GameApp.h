#pragma once

#include <string>

#include "frame/core/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"

namespace Frame {

// The application object: the routine host, the load callbacks, the start-up of the game mode
// and the data managers, and the per-frame step of the update cadences.
class GameApp : public Singleton<GameApp> {
public:
    // The component the frame's routines and delayed calls run on. When it is empty or gone, a
    // bare host object is made, marked to survive scene loads and kept.
    Platform::Component& routineHost();
    void SetRoutineHost(Platform::Component& host) { routineHost_ = host.handle(); }

    // Picks the game mode, starts the data managers, reports the end of loading. Returns false.
    bool Initialize();
    // The per-frame step: the update cadences with the frame's deltas and the real time since the
    // previous step. An exception is logged ("update() : ...") and swallowed.
    void Update(float deltaTime, float fixedDeltaTime, double realtimeSinceStartup);
    // Tears the data managers down (safe to call twice).
    void Terminate();
    void ApplicationFocus() {}
    void ApplicationPause() {}
    void ApplicationEnable() {}
    void RegisterEvent();
    void RemoveEvent();
    void LoadGameDataLate();
    void OnNetSocketConnect();

    // (value, hint1, hint2)
    Platform::Event<float, const std::string&, const std::string&> LoadGameDataProcessFunc;
    Platform::Event<> LoadGameDataDoneFunc;

private:
    void LoadGameDataDone() {}

    Platform::Handle<Platform::Component> routineHost_;
    double m_realTime = 0;
    Platform::Event<>::Id doneSubscription_ = 0;
};

}  // namespace Frame
