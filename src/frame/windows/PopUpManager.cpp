/*
 * Opens and closes the game's pop-up windows and keeps track of which of them the back key closes
 * by itself. The named show operations go through Open, which turns away a missing or already open
 * window, counts it if asked, places it, lets the caller fill it and only then hands it to the
 * animator. The animator's list says what is open and in which order; counted_ is a second list
 * beside it, so a window closed through Close() loses its entry there, and entries of hidden
 * windows are swept out.
 */
#include "frame/windows/PopUpManager.h"

#include <algorithm>

#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/ScrollWindowScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Frame {

namespace {
// Caches the manager found by Instance(). It is kept as a handle to the base Component, hence the
// cast back on reading.
Platform::Handle<Platform::Component> gPopUp;
}

PopUpManager* PopUpManager::Instance() {
    // A manager already marked for destruction counts as absent, so the scene is searched again
    // for its successor. A failed search stores an empty handle, and the next call searches anew.
    if (auto* m = static_cast<PopUpManager*>(gPopUp.Get()); m && !m->IsPendingDestroy()) return m;
    Platform::Engine* engine = Platform::Engine::Instance();
    if (engine == nullptr) return nullptr;
    Platform::GameObject* o = engine->Find(kObjectName);
    auto* m = o ? o->GetComponent<PopUpManager>() : nullptr;
    gPopUp = Platform::Handle<Platform::Component>(m);
    return m;
}

void PopUpManager::Awake() {
    // An animator set from outside wins, then one already on this object; a new one is added only
    // when both are missing. Open and Show rely on this having run.
    if (!animator)
        animator = Platform::Handle<PopUpAnimator>(gameObject().GetComponent<PopUpAnimator>());
    if (!animator)
        animator = Platform::Handle<PopUpAnimator>(&gameObject().AddComponent<PopUpAnimator>());
}

void PopUpManager::OnDestroy() {
    // Cleared only if the cache still points here: another manager may have been cached since, and
    // it must stay.
    if (gPopUp.Get() == this) gPopUp = {};
}

void PopUpManager::Show(Platform::GameObject& window, Direction direction,
                        std::function<void()> onClosed) {
    if (PopUpAnimator* a = animator.Get()) a->Show(window, direction, std::move(onClosed));
}

void PopUpManager::Close() {
    PopUpAnimator* a = animator.Get();
    // Read before closing, because CloseLastWindow may take the entry off the list at once and the
    // window could then no longer be matched with its count.
    const Platform::GameObject* top =
        a && !a->windows().empty() ? a->windows().back().Obj.Get() : nullptr;
    if (a) a->CloseLastWindow();
    // Only a window the back key counted gives its count back; a dialog closed over a counted
    // window must leave that window's count, or the next back key quits under it.
    const auto at = std::find_if(counted_.begin(), counted_.end(),
                                 [top](const auto& h) { return top != nullptr && h.Get() == top; });
    if (at != counted_.end()) counted_.erase(at);
    DropHiddenCounts();
}

// Call it once per opening. Duplicates are not checked, so two calls for one active window make
// BackKeyWindows() return 2. The sweep comes before the push, so a window that is still inactive
// can be counted here and activated right after, as Open does.
void PopUpManager::CountForBackKey(Platform::GameObject& window) {
    DropHiddenCounts();
    counted_.push_back(window.handle());
}

Platform::GameObject* PopUpManager::TopWindow() const {
    const PopUpAnimator* a = animator.Get();
    Platform::GameObject* top =
        a && !a->windows().empty() ? a->windows().back().Obj.Get() : nullptr;
    // Asks for the whole hierarchy, so a window under a hidden parent also gives nullptr. The
    // windows below the top one are not tried.
    return top && top->activeInHierarchy() ? top : nullptr;
}

bool PopUpManager::ClosesByBackKey(const Platform::GameObject& window) const {
    return std::any_of(counted_.begin(), counted_.end(), [&window](const auto& h) {
        const Platform::GameObject* o = h.Get();
        return o == &window && o->activeSelf();
    });
}

// Filters instead of sweeping, since a const method cannot drop entries: three counted windows,
// one of them hidden, give 2.
std::size_t PopUpManager::BackKeyWindows() const {
    return static_cast<std::size_t>(
        std::count_if(counted_.begin(), counted_.end(), [](const auto& h) {
            const Platform::GameObject* o = h.Get();
            return o != nullptr && o->activeSelf();
        }));
}

void PopUpManager::DropHiddenCounts() {
    // A window hidden without Close() (the guide hides itself under another window) no longer
    // holds a count, or the back key would close nothing and never quit.
    std::erase_if(counted_, [](const auto& h) {
        const Platform::GameObject* o = h.Get();
        return o == nullptr || !o->activeSelf();
    });
}

// Works on the scene's own object and makes no copy, so a window has one instance and keeps its
// contents between openings.
Platform::GameObject& PopUpManager::SpawnPref(Platform::GameObject& window,
                                              Platform::GameObject& parent) {
    window.SetActive(true);
    if (window.parent() != &parent) window.SetParent(&parent);
    return window;
}

void PopUpManager::SetFlayFrame(int index) {
    // All frames go off first, so at most one is on afterwards. An index outside 0 to 1, such as
    // -1 or 2, leaves both off.
    for (auto& f : flayFrame)
        if (auto* o = f.Get()) o->SetActive(false);
    if (index >= 0 && index < static_cast<int>(flayFrame.size()))
        if (auto* o = flayFrame[index].Get()) o->SetActive(true);
}

bool PopUpManager::Open(Platform::GameObject* window, bool back, Direction direction,
                        const std::function<void(Platform::GameObject&)>& prepare,
                        std::function<void()> onClosed) {
    PopUpAnimator* a = animator.Get();
    if (window == nullptr || a == nullptr) {
        Platform::Log::Warning("pop-up: the window to show is not in the scene");
        return false;
    }
    // The animator compares names, so another object with the same name is refused too. On this
    // path prepare does not run and onClosed is dropped without being called.
    if (a->IsPresentWindowInPopUp(*window)) return false;
    // Counted only for a window that really opens: a count without its window would make the
    // back key close nothing, and the one after it would no longer quit.
    if (back) CountForBackKey(*window);
    // Without a holder the window goes under the manager's own object.
    Platform::GameObject* parent = holder.Get();
    SpawnPref(*window, parent ? *parent : gameObject());
    // The window is already active and in its place here, but not yet in the animator's list, so
    // it is filled before it starts to slide.
    if (prepare) prepare(*window);
    a->Show(*window, direction, std::move(onClosed));
    return true;
}

void PopUpManager::ShowMainMenu() {
    Open(mainMenuScreen.Get(), true, Direction::FromLeft);
}
void PopUpManager::ShowSettings() {
    Open(settingScreen.Get(), true, Direction::Central);
}
void PopUpManager::ShowSkinShop() {
    Open(SkinShopScreen.Get(), true, Direction::Central);
}
void PopUpManager::ShowLuckPanel() {
    Open(LuckPanelScreen.Get(), true, Direction::Central);
}
void PopUpManager::ShowRule() {
    Open(rulePref.Get(), true, Direction::FromRight);
}
void PopUpManager::ShowChangeAgainScreen() {
    Open(_changeAgainScreen.Get(), true, Direction::Central);
}
void PopUpManager::ShowDrawCashToMoneyScreen() {
    Open(DrawCashToMoneyScreen.Get(), true, Direction::Central);
}
void PopUpManager::ShowDrawGoldToMoneyScreen() {
    Open(DrawGoldToMoneyScreen.Get(), true, Direction::Central);
}
void PopUpManager::ShowGuideScreen() {
    Open(guideScreen.Get(), true, Direction::Central);
}

void PopUpManager::ShowWindow(Platform::GameObject& window, Direction direction) {
    Open(&window, true, direction);
}

void PopUpManager::ShowWin(std::function<void()> onClosed) {
    Platform::Log::Debug("ShowWin------");
    // Passing false for back leaves the window uncounted, so ClosesByBackKey answers false for it.
    Open(winEffectScreen.Get(), false, Direction::Central, {}, std::move(onClosed));
}

void PopUpManager::ShowResult(std::string title, std::vector<UserWindow::ResultTextLineData> lines,
                              bool isAwarded, std::vector<UserWindow::ResultButtonData> buttons) {
    // The lambda may capture by reference and move the arguments out, because Open runs it before
    // returning, and at most once.
    Open(winNormalScreen.Get(), false, Direction::FromLeft, [&](Platform::GameObject& w) {
        auto* screen = w.GetComponent<ResultWindowScreen>();
        if (screen == nullptr) return;
        screen->Init(std::move(title), std::move(lines), isAwarded, std::move(buttons));
        // Started on the manager, so the routine does not depend on the window's object to keep
        // running.
        StartRoutine(screen->Build(), "ResultWindowScreen.Build");
    });
}

void PopUpManager::ShowScroll(std::string title, std::vector<UserWindow::ResultTextLineData> lines,
                              bool isAwarded, std::vector<UserWindow::ResultButtonData> buttons) {
    Platform::GameObject* window = winDailyScreen.Get();
    ScrollWindowScreen* screen = window ? window->GetComponent<ScrollWindowScreen>() : nullptr;
    const bool opened = Open(window, false, Direction::FromLeft, [&](Platform::GameObject&) {
        if (screen) screen->Init(std::move(title), std::move(lines), isAwarded, std::move(buttons));
    });
    // Builds after the slide has been set up, unlike the dialog, which builds inside prepare. When
    // Open refuses, Init has not run either, and the open window keeps its contents.
    if (opened && screen) screen->Build();
}

void PopUpManager::ShowDialog(std::string head, std::string info,
                              std::vector<UserWindow::ResultButtonData> buttons, bool needLookAD,
                              Platform::UI::Text::Align alignment) {
    Open(dialogScreen.Get(), false, Direction::Central, [&](Platform::GameObject& w) {
        auto* screen = w.GetComponent<DialogWindowScreen>();
        if (screen == nullptr) return;
        screen->Init(std::move(head), std::move(info), std::move(buttons), needLookAD, alignment);
        screen->Build();
    });
}

}  // namespace Frame
