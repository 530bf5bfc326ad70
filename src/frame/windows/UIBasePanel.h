#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "frame/windows/UITemplates.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"

namespace Frame {

// What every singleton panel offers.
class UIInterface {
public:
    virtual ~UIInterface() = default;
    virtual void Init() = 0;
    virtual void ButtonOpen(const std::vector<std::any>& objs) = 0;
    virtual void ButtonClose(std::function<void()> onClosed) = 0;
    virtual bool IsShow() const = 0;
    virtual float GetOpenTime() const = 0;
    virtual void OnShow(bool shown) = 0;
};

// The scene object the singleton panels are placed under.
inline constexpr const char* kWindowContainerName = "Window Container";
// Where the panels' templates are registered: kPanelFolder + the panel's class name.
inline constexpr const char* kPanelFolder = "Panel/";

// A panel of which the scene holds at most one, made on first use from its template
// "Panel/<T::kClassName>" (T names itself with a static kClassName) under "Window Container",
// hidden. It lives until its scene ends; the next access after that makes a new one.
template <typename T>
class UIBasePanel : public Platform::Component, public UIInterface {
public:
    bool HasBgImg = true;
    // Seconds since start when the panel was last shown.
    float openTime = 0;

    // The panel, made on first access. Without a template the panel is made bare (its
    // behaviour without a picture) and the missing template is logged; without a
    // "Window Container" it sits at the scene's root. Needs a running engine.
    static T& Instance() {
        if (T* t = Existing()) return *t;
        Platform::Engine* engine = Platform::Engine::Instance();
        if (engine == nullptr) throw std::logic_error("a panel needs a running engine");
        Platform::GameObject* container = engine->Find(kWindowContainerName);
        if (container == nullptr)
            Platform::Log::Warning("no \"{}\": panel {} goes to the scene root",
                                   kWindowContainerName, T::kClassName);
        const std::string path = std::string(kPanelFolder) + T::kClassName;
        Platform::GameObject* o = UITemplates::Instantiate(path, container);
        if (o == nullptr) {
            Platform::Log::Error("Asset can't found: {}", path);
            o = &UITemplates::Instantiate([](Platform::GameObject&) {}, T::kClassName, container);
        }
        o->SetName(T::kClassName);
        auto* rt = o->GetComponent<Platform::UI::RectTransform>();
        rt->localScale = {1, 1};
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetAnchoredPosition({0, 0});
        rt->layout.SetOffsetMin({-10, -10});
        rt->layout.SetOffsetMax({10, 10});
        o->SetActive(false);
        T* panel = o->GetComponent<T>();
        if (panel == nullptr) panel = &o->AddComponent<T>();
        Slot() = Platform::Handle<Platform::Component>(panel);
        panel->Init();
        return *panel;
    }
    static bool IsInstance() { return Existing() != nullptr; }
    // Opens the panel again when it exists and is showing.
    static void Reset() {
        if (T* t = Existing(); t && t->IsShow()) t->ButtonOpen({});
    }

    void Init() override {}
    virtual void Destroy() {}
    // Shows the panel (closing it first when it is showing, without its close action), notes
    // the time, plays the opening pop and brings it to the front.
    void ButtonOpen(const std::vector<std::any>& /*objs*/) override {
        if (IsShow()) ButtonClose();
        gameObject().SetActive(true);
        openTime = static_cast<float>(engine().time().realtimeSinceStartup());
        gameObject().SetAsLastSibling();
        if (auto* rt = gameObject().template GetComponent<Platform::UI::RectTransform>()) {
            if (auto* pop = open_.get(); pop != nullptr && pop->isAlive()) pop->Kill(false);
            open_ = Platform::UI::Tweens::Scale(*rt, {1, 1}, 0.5);
            open_->From({0.5f, 0.5f, 0, 0}).SetEase(Platform::Ease::OutBack);
        }
    }
    void OnShow(bool shown) override {
        if (shown) openTime = static_cast<float>(engine().time().realtimeSinceStartup());
    }
    virtual void ButtonClose() { ButtonClose(nullptr); }
    void ButtonClose(std::function<void()> onClosed) override {
        gameObject().SetActive(false);
        if (onClosed) onClosed();
    }
    bool IsShow() const override { return gameObject().activeSelf(); }
    float GetOpenTime() const override { return openTime; }

protected:
    void OnEnable() override { OnShow(true); }
    void OnDisable() override { OnShow(false); }
    void OnDestroy() override {
        if (Slot().Get() == this) Slot() = {};
    }

private:
    static Platform::Handle<Platform::Component>& Slot() {
        static Platform::Handle<Platform::Component> slot;
        return slot;
    }
    static T* Existing() {
        auto* c = Slot().Get();
        return c != nullptr && !c->IsPendingDestroy() ? static_cast<T*>(c) : nullptr;
    }

    Platform::UI::TweenPtr open_;
};

}  // namespace Frame
