#pragma once

#include <functional>
#include <string>

#include "frame/core/Base.h"
#include "frame/core/UpdateComponentManager.h"
#include "frame/windows/UIBase.h"
#include "platform/events/Event.h"

namespace Frame {

// The body of the "LoadProgress" message.
struct typeLoadInfo {
    float Progress = 0;
    std::string Hint1;
    std::string Hint2;
};

// The loading window: shown over everything while the stage loads, a stacked window of the
// window manager made from the template "GUI/LoadingUI". This component holds its behaviour
// (messages, progress). Unless the program registers a template of its own, the frame's
// template makes the window with this component and lets `decorate` add the picture (none is
// set without the UI).
class LoadingUI : public UIBase, public IUpdateComponent {
public:
    static constexpr const char* kObjectName = "LoadingUI";
    static constexpr const char* kTemplatePath = "GUI/LoadingUI";

    // Opens the window through the window manager (one at a time); it survives scene loads.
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
