/*
 * Turns a released back key into closing a window or leaving the game. BackScreen registers itself
 * in a file-wide handle on Awake, so that other code can reach its window counter, and decides in
 * Update by whether that counter is empty. QuitGame reads the same key without a counter.
 */
#include "frame/windows/BackScreen.h"

#include <algorithm>

#include "frame/core/AppContext.h"
#include "frame/windows/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceServices.h"
#include "platform/input/Keys.h"

namespace Frame {

namespace {
Platform::Handle<Platform::Component> gBack;

void QuitNow(Platform::Engine& engine) {
    // The app's device service does the quitting when one is installed; the engine is the
    // fallback.
    if (AppContext::Installed() && AppContext::Current().device != nullptr)
        AppContext::Current().device->Quit();
    else
        engine.Quit();
}
}  // namespace

bool BackKeyReleased(Platform::Engine& engine) {
    const auto& events = engine.input().frameEvents();
    return std::any_of(events.begin(), events.end(), [](const Platform::InputEvent& e) {
        return e.kind == Platform::InputEvent::Kind::KeyUp && e.key == Platform::Keys::Back &&
               !e.claimed;
    });
}

BackScreen* BackScreen::instance() {
    // The cast holds because Awake, the one place that fills the handle, stores a BackScreen.
    auto* b = static_cast<BackScreen*>(gBack.Get());
    return b != nullptr && !b->IsPendingDestroy() ? b : nullptr;
}

void BackScreen::Awake() {
    gBack = Platform::Handle<Platform::Component>(this);
}

void BackScreen::OnDestroy() {
    // A later BackScreen may have registered itself already, and its entry has to survive this
    // one's end.
    if (gBack.Get() == this) gBack = {};
}

void BackScreen::Update() {
    if (!BackKeyReleased(engine())) return;
    if (windows.empty()) {
#ifndef __ANDROID__
        PopUpManager* popUp = PopUpManager::Instance();
        const Platform::GameObject* dialog = popUp ? popUp->dialogScreen.Get() : nullptr;
        // A press while a dialog shows (the question itself, a second time) quits.
        const bool showing = dialog && dialog->activeInHierarchy();
        // Without a pop-up manager or a dialog object the question cannot be asked, so the code
        // falls through to quitting.
        if (popUp && dialog && !showing) {
            // The button keeps the engine's address and not this component, which may be gone by
            // the time of the answer.
            Platform::Engine* running = &engine();
            popUp->ShowDialog(kQuitHead, kQuitText,
                              {{"Quit", 1, [running] { QuitNow(*running); }},
                               {"Cancel", 2,
                                [] {
                                    if (PopUpManager* p = PopUpManager::Instance()) p->Close();
                                }}},
                              false, Platform::UI::Text::Align::MiddleCenter);
            return;
        }
#endif
        QuitNow(engine());
        return;
    }
    if (PopUpManager* popUp = PopUpManager::Instance())
        popUp->Close();
    else
        RemoveWindow();
}

void QuitGame::Update() {
    if (!BackKeyReleased(engine())) return;
#ifdef __ANDROID__
    // Without a device service the game cannot be sent to the background, and the key quits
    // instead.
    if (AppContext::Installed() && AppContext::Current().device != nullptr) {
        AppContext::Current().device->MoveToBackground();
        return;
    }
#endif
    QuitNow(engine());
}

}  // namespace Frame
