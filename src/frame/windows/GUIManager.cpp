/*
 * Creates windows from named templates and keeps the ordinary ones on a stack, whose last entry is
 * the window in front. Create makes the object and Place puts it on a layer, first hiding or
 * closing what was there as asked. Top windows live on a second layer outside the stack, so
 * closing the stack leaves them alone. The single manager is made on first use, together with its
 * two canvases.
 */
#include "frame/windows/GUIManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Frame {

namespace {
Platform::Handle<Platform::Component> gManager;

Platform::UI::Canvas& MakeLayer(Platform::GameObject& host, const char* name) {
    Platform::GameObject& o = host.engine().CreateObject(name, &host);
    auto& canvas = o.AddComponent<Platform::UI::Canvas>();
    canvas.sortingOrder = GUIManager::kSortingOrder;
    canvas.scaler.referenceResolution = {1920, 1080};
    return canvas;
}
}  // namespace

GUIManager& GUIManager::Instance() {
    // A manager about to be destroyed counts as gone, and a new one takes its place.
    if (auto* m = static_cast<GUIManager*>(gManager.Get()); m && !m->IsPendingDestroy()) return *m;
    Platform::Engine* engine = Platform::Engine::Instance();
    if (engine == nullptr) throw std::logic_error("the window manager needs a running engine");
    Platform::GameObject& o = engine->CreateObject(kObjectName);
    o.DontDestroyOnLoad();
    auto& manager = o.AddComponent<GUIManager>();
    // Registered before the layers are made, so a call to Instance during that work gets this
    // manager and not a second one.
    gManager = Platform::Handle<Platform::Component>(&manager);
    // An event system that is already current stays in charge.
    if (Platform::UI::EventSystem::Current() == nullptr)
        o.AddComponent<Platform::UI::EventSystem>();
    manager.m_rootCanvas = Platform::Handle<Platform::UI::Canvas>(&MakeLayer(o, "RootCanvas"));
    manager.m_topCanvas = Platform::Handle<Platform::UI::Canvas>(&MakeLayer(o, "TopCanvas"));
    return manager;
}

bool GUIManager::Exists() {
    auto* m = static_cast<GUIManager*>(gManager.Get());
    return m != nullptr && !m->IsPendingDestroy();
}

void GUIManager::Update() {
    // Both layers keep the whole 1920 x 1080 reference on screen ("expand"): the side that is
    // short for that shape decides the scale.
    const Platform::Screen* screen = Platform::Screen::Instance();
    if (screen == nullptr) return;
    const glm::vec2 size(screen->size());
    // The shapes are compared by cross-multiplying, without a division. At 2560 x 1080, 2764800 is
    // above 2073600, so height decides (1); at 1080 x 1920 width does (0). At exactly 16:9 both
    // sides give the same scale, so the tie does not matter.
    const float match = size.x * 1080 > size.y * 1920 ? 1.0f : 0.0f;
    for (auto* canvas : {m_rootCanvas.Get(), m_topCanvas.Get()})
        if (canvas) canvas->scaler.matchWidthOrHeight = match;
}

void GUIManager::OnDestroy() {
    // When a replacement has registered already, its handle must stay.
    if (gManager.Get() == this) gManager = {};
}

Platform::GameObject* GUIManager::Create(const std::string& name) {
    auto cached = m_cache.find(name);
    UITemplates::Builder builder;
    if (cached != m_cache.end()) {
        builder = cached->second;
    } else {
        m_lastLoadingUIName = name;
        builder = UITemplates::Find("GUI/" + name);
        // A failed lookup is not cached, so the same name is searched for again on the next call.
        if (!builder) {
            Platform::Log::Warning("no window template GUI/{}", name);
            return nullptr;
        }
        // Loading is immediate here, so the request just made is always the latest one.
        m_cache[name] = builder;
    }
    return &UITemplates::Instantiate(builder, name, nullptr);
}

void GUIManager::Parent(Platform::GameObject& window, Platform::UI::Canvas* layer) {
    // A window with a canvas of its own draws by itself; under another canvas it would be drawn
    // twice.
    if (window.GetComponent<Platform::UI::Canvas>() != nullptr || layer == nullptr) {
        window.SetParent(&gameObject());
        return;
    }
    window.SetParent(&layer->gameObject());
    if (auto* rt = window.GetComponent<Platform::UI::RectTransform>()) rt->localScale = {1, 1};
}

void GUIManager::Place(Platform::GameObject& window, UIBase::UIType type, bool pop, bool hide) {
    if (type == UIBase::UIType::TOP) {
        AddTopUI(window);
        return;
    }
    // This must come before the push: it acts on the current top of the stack, which would
    // otherwise be the new window itself.
    PopUI(pop, hide);
    Parent(window, m_rootCanvas.Get());
    m_uiStack.push_back(window.handle());
}

void GUIManager::AddTopUI(Platform::GameObject& window) {
    if (auto* own = window.GetComponent<Platform::UI::Canvas>()) {
        window.SetParent(&gameObject());
        // One above the top layer, so the window is not sorted level with what that layer holds.
        if (auto* top = m_topCanvas.Get()) own->sortingOrder = top->sortingOrder + 1;
        return;
    }
    Parent(window, m_topCanvas.Get());
}

void GUIManager::PopUI(bool pop, bool hide) {
    // `pop` wins over `hide`; with neither set, the previous window stays visible under the new
    // one.
    if (pop) {
        CloseAllUI();
    } else if (hide) {
        if (Platform::GameObject* top = GetTopUIObj()) top->SetActive(false);
    }
}

void GUIManager::CloseAllUI() {
    // Each pass removes one entry even when its window is already gone, so the loop ends.
    while (!m_uiStack.empty())
        PopAndDestroyUI();
}

void GUIManager::ClearM() {
    CloseAllUI();
    m_cache.clear();
}

void GUIManager::PopUI() {
    // The bottom window is never closed by this call.
    if (m_uiStack.size() < 2) return;
    PopAndDestroyUI();
    // The uncovered window may have been hidden when the one above it was placed.
    if (Platform::GameObject* top = GetTopUIObj()) top->SetActive(true);
}

void GUIManager::ShowRootUI() {
    // From a stack of A, B, C this destroys C, then B, and shows A again.
    while (m_uiStack.size() > 1)
        PopAndDestroyUI();
    if (Platform::GameObject* top = GetTopUIObj()) top->SetActive(true);
}

void GUIManager::PopAndDestroyUI() {
    if (m_uiStack.empty()) return;
    Platform::Handle<Platform::GameObject> top = m_uiStack.back();
    // The entry leaves the stack before the object is destroyed, so code running during the
    // destruction does not find it on top.
    m_uiStack.pop_back();
    if (Platform::GameObject* o = top.Get(); o && !o->IsPendingDestroy()) engine().Destroy(*o);
}

Platform::GameObject* GUIManager::GetTopUIObj() const {
    if (m_uiStack.empty()) return nullptr;
    // Looks at the last entry only: if that window is gone the result is null, even with live
    // windows below it.
    Platform::GameObject* o = m_uiStack.back().Get();
    return o != nullptr && !o->IsPendingDestroy() ? o : nullptr;
}

Platform::GameObject* GUIManager::FindUI(const std::string& name) const {
    Platform::UI::Canvas* root = m_rootCanvas.Get();
    if (root == nullptr) return nullptr;
    Platform::GameObject& o = root->gameObject();
    // Searches direct children of the root layer, hidden ones included. Top windows and those with
    // a canvas of their own hang elsewhere and are not found.
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i).name() == name && !o.child(i).IsPendingDestroy()) return &o.child(i);
    return nullptr;
}

}  // namespace Frame
