/*
 * Init fills the texts, keeps the buttons and the callback and hooks the field's end of editing;
 * Build makes the buttons, and OnDestroy ends the subscription.
 */
#include "frame/windows/InputWindowScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"

namespace Frame {

void InputWindowScreen::Init(const std::string& head, const std::string& text,
                             const std::string& hint,
                             std::vector<UserWindow::ResultButtonData> buttons,
                             std::function<void(const std::string&)> onInput) {
    if (auto* t = headText.Get()) t->text = _(head);
    if (auto* t = hintText.Get()) t->text = _(hint);
    if (auto* field = input.Get()) field->SetText(text, false);
    buttons_ = std::move(buttons);
    onInput_ = std::move(onInput);
    Hook();
}

void InputWindowScreen::Hook() {
    Platform::UI::InputField* field = input.Get();
    // A repeated Init on the same field keeps its one subscription; a second would run onInput_
    // twice per edit.
    if (field == nullptr || hooked_.Get() == field) return;
    // onInput_ is read when editing ends, so a later Init replaces the callback without
    // subscribing again.
    subscription_ = field->onEndEdit.Subscribe([this](const std::string& s) {
        if (onInput_) onInput_(s);
    });
    hooked_ = input;
}

void InputWindowScreen::Build() {
    UserWindow::ResultButtonIniter::Rebuild(items_, buttonRoot.Get(), buttons_);
}

void InputWindowScreen::OnDelete() {
    if (auto* field = input.Get()) field->SetText("");
}

void InputWindowScreen::OnDestroy() {
    // The subscribed lambda holds this, so a field that outlives the window must not keep it.
    if (auto* field = hooked_.Get()) field->onEndEdit.Unsubscribe(subscription_);
}

}  // namespace Frame
