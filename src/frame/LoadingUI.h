#pragma once

#include <functional>
#include <string>

#include "frame/core/Base.h"
#include "frame/core/UpdateComponentManager.h"
#include "platform/events/Event.h"

namespace Frame {

// The body of the "LoadProgress" message.
struct typeLoadInfo {
    float Progress = 0;
    std::string Hint1;
    std::string Hint2;
};

// The loading window: shown over everything while the stage loads. This component holds its
// behaviour (messages, progress); the picture is made by the window layer through `decorate`,
// which gets the window's object when it opens (none is set without the UI).
class LoadingUI : public View, public IUpdateComponent {
public:
    static constexpr const char* kObjectName = "LoadingUI";

    // Opens the window on a new object that survives scene loads (one at a time).
    static LoadingUI& Show();
    // Closes every open loading window.
    static void CloseAll();
    static LoadingUI* Current();
    static std::function<void(Platform::GameObject&)> decorate;

    void OnMessage(const IMessage& message) override;
    void UpdateM(float deltaTime, float fixedDeltaTime, float realDeltaTime) override;
    float totalProcess() const { return _totalProcessValue; }
    float displayProcess() const { return _displayPorcess; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _totalProcessValue = 0;
    float _displayPorcess = 0;
    Platform::Event<float, const std::string&, const std::string&>::Id subscription_ = 0;
};

}  // namespace Frame
