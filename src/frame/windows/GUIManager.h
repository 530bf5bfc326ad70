#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/windows/UIBase.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace Frame {

// The frame's window manager: windows made from the templates under "GUI/", a stack of the
// stacked ones and a top layer. It lives on "_GUIManager", an object that survives scene loads,
// with two canvases ("RootCanvas" and "TopCanvas") over everything the scenes draw. During a
// game its stack only ever holds the loading window.
class GUIManager : public Platform::Component {
public:
    static constexpr const char* kObjectName = "_GUIManager";
    static constexpr int kSortingOrder = 100;

    // The manager, made on first access (needs a running engine).
    static GUIManager& Instance();
    static bool Exists();

    // Logs "LoadUI <name>" and opens the window `name` (see LoadUI).
    template <typename T>
    void ShowUI(const std::string& name, bool pop = false, bool hide = false,
                std::function<void(T&)> onLoaded = {}) {
        Platform::Log::Debug("LoadUI {}", name);
        LoadUI<T>(name, true, pop, hide, std::move(onLoaded));
    }
    // Makes the window from the cached template of `name`, or from the template "GUI/" + name
    // (cached from then on). Without such a template nothing happens and onLoaded is not called.
    // A TOP window joins the top layer; a stacked one first runs PopUI(pop, hide), then goes on
    // the stack. onLoaded gets the window's T (the window is dropped, with a logged error, when
    // the template made no T).
    template <typename T>
    void LoadUI(const std::string& name, bool /*fromResources*/, bool pop, bool hide,
                std::function<void(T&)> onLoaded) {
        Platform::GameObject* window = Create(name);
        if (window == nullptr) return;
        T* ui = window->GetComponent<T>();
        if (ui == nullptr) {
            Platform::Log::Error("window template {} has no window component", name);
            engine().Destroy(*window);
            return;
        }
        Place(*window, ui->GetUIType(), pop, hide);
        if (onLoaded) onLoaded(*ui);
    }

    // Pops and destroys every stacked window.
    void CloseAllUI();
    // CloseAllUI and forgets the cached templates.
    void ClearM();
    // With at least two stacked windows, destroys the top one and shows the new top.
    void PopUI();
    // Destroys stacked windows until one remains and shows it.
    void ShowRootUI();
    // Pops the top window and destroys it when it still exists.
    void PopAndDestroyUI();
    // The top stacked window while it exists, otherwise nullptr.
    Platform::GameObject* GetTopUIObj() const;
    // The child of the root canvas called `name`, or nullptr.
    Platform::GameObject* FindUI(const std::string& name) const;
    // Puts `window` on the top layer: under the manager with a sorting order above the top
    // canvas when it has its own canvas, under the top canvas otherwise.
    void AddTopUI(Platform::GameObject& window);

    std::size_t stackSize() const { return m_uiStack.size(); }
    Platform::UI::Canvas* rootCanvas() const { return m_rootCanvas.Get(); }
    Platform::UI::Canvas* topCanvas() const { return m_topCanvas.Get(); }
    const std::string& lastLoadingUIName() const { return m_lastLoadingUIName; }
    bool IsCached(const std::string& name) const { return m_cache.count(name) != 0; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Platform::GameObject* Create(const std::string& name);
    void Place(Platform::GameObject& window, UIBase::UIType type, bool pop, bool hide);
    // pop: destroy every stacked window; otherwise hide: hide the top one.
    void PopUI(bool pop, bool hide);
    void Parent(Platform::GameObject& window, Platform::UI::Canvas* layer);

    std::map<std::string, UITemplates::Builder> m_cache;
    std::vector<Platform::Handle<Platform::GameObject>> m_uiStack;
    Platform::Handle<Platform::UI::Canvas> m_rootCanvas;
    Platform::Handle<Platform::UI::Canvas> m_topCanvas;
    std::string m_lastLoadingUIName;
};

}  // namespace Frame
