#include "frame/windows/BackScreen.h"

#include <algorithm>
#include <string>

#include "frame/core/AppContext.h"
#include "frame/windows/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceServices.h"
#include "platform/input/Keys.h"
#include "platform/text/Translate.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Frame {

namespace {
Platform::Handle<Platform::Component> gBack;

void QuitNow(Platform::Engine& engine) {
    if (AppContext::Installed() && AppContext::Current().device != nullptr)
        AppContext::Current().device->Quit();
    else
        engine.Quit();
}
// The words on a control (its first label, without markup).
std::string LabelOf(const Platform::GameObject& o) {
    const auto* label = o.GetComponentInChildren<Platform::UI::Text>();
    if (!label) return {};
    std::string plain;
    bool tag = false;
    for (char c : label->text) {
        if (c == '<') tag = true;
        if (!tag) plain += c;
        if (c == '>') tag = false;
    }
    return plain;
}

// The control of `o` or below that leaves its window without taking what it offers: the close
// mark, or a Cancel, Close or Back button; nullptr when it has none.
Platform::UI::IPointerClickHandler* WayOut(Platform::GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.components()) {
        auto* handler = dynamic_cast<Platform::UI::IPointerClickHandler*>(c.get());
        if (!handler || !c->enabled()) continue;
        if (auto* s = dynamic_cast<Platform::UI::Selectable*>(c.get()); s && !s->IsInteractable())
            continue;
        const std::string label = LabelOf(o);
        // The labels as shown, in the player's language.
        if (o.name() == "Close" || label == _("Cancel") || label == _("Close") ||
            label == _("Back"))
            return handler;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (auto* found = WayOut(o.child(i))) return found;
    return nullptr;
}

// Presses the way out of `window` as a click would; false when it has none.
bool PressWayOut(Platform::GameObject& window) {
    Platform::UI::IPointerClickHandler* control = WayOut(window);
    if (!control) return false;
    Platform::UI::PointerEventData click;
    control->OnPointerClick(click);
    return true;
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

std::size_t BackScreen::count() const {
    const PopUpManager* popUp = PopUpManager::Instance();
    return popUp ? popUp->BackKeyWindows() : 0;
}

void BackScreen::Update() {
    if (!BackKeyReleased(engine())) return;
    PopUpManager* popUp = PopUpManager::Instance();
    Platform::GameObject* top = popUp ? popUp->TopWindow() : nullptr;
    if (top && popUp->ClosesByBackKey(*top)) {
        popUp->Close();
        return;
    }
    if (top && PressWayOut(*top)) return;
    // A window without a way out of its own over one the back key closes: it goes first.
    if (top && popUp->BackKeyWindows() > 0) {
        popUp->Close();
        return;
    }
#ifndef __ANDROID__
    const Platform::GameObject* dialog = popUp ? popUp->dialogScreen.Get() : nullptr;
    // A press while a dialog shows (the question itself, a second time) quits.
    const bool showing = dialog && dialog->activeInHierarchy();
    if (popUp && dialog && !showing) {
        Platform::Engine* running = &engine();
        popUp->ShowDialog(kQuitHead, kQuitText,
                          {{N_("Quit"), 1, [running] { QuitNow(*running); }},
                           {"Cancel", 2,
                            [] {
                                if (PopUpManager* p = PopUpManager::Instance()) p->Close();
                            }}},
                          false, Platform::UI::Text::Align::MiddleCenter);
        return;
    }
#endif
    QuitNow(engine());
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
