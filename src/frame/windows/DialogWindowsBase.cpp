/*
 * Shows dialogs and pop-ups by filling a fixed set of button slots from a list of models, then
 * making the window visible. A click runs the callbacks stored in the slot, and these also do the
 * hiding. DialogWindowsBuilder sits on top: it finds the scene's dialog by name and passes it
 * ready-made sets of buttons.
 */
#include "frame/windows/DialogWindowsBase.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/log/Log.h"

namespace Frame::HUD {

void DialogButton::OnPointerClick(Platform::UI::PointerEventData& event) {
    event.used = true;
    Click();
}

void DialogButton::Click() {
    // Both callbacks are copied before either runs, because an action may call show, which assigns
    // new callbacks to this very slot while the old one is still executing.
    auto first = action;
    auto second = secondAction;
    if (first) first();
    if (second) second();
}

void PopUpButton::OnPointerClick(Platform::UI::PointerEventData& event) {
    event.used = true;
    Click();
}

void PopUpButton::Click() {
    // The copy keeps the callback alive if it refills this slot through show.
    auto a = action;
    if (a) a();
}

void DialogWindowsBase::show(const std::string& text,
                             const std::vector<DialogButtonModel>& models) {
    // All slots go dark first, so a dialog with one button does not keep the second and third of
    // the dialog before it.
    for (auto& b : buttons)
        if (auto* button = b.Get()) button->gameObject().SetActive(false);
    if (auto* m = message.Get()) m->text = text;
    if (models.size() > buttons.size())
        Platform::Log::Warning("dialog has {} slots for {} buttons", buttons.size(), models.size());
    for (std::size_t i = 0; i < models.size() && i < buttons.size(); ++i) {
        DialogButton* slot = buttons[i].Get();
        // An empty slot still uses up its index: the model at that position is left out, not moved
        // to the next slot.
        if (slot == nullptr) continue;
        if (auto* t = slot->title.Get()) t->text = models[i].title;
        // Grey is just a colour here and the slot stays clickable: Click skips the empty action
        // and runs the second one, which hides the dialog.
        if (auto* bg = slot->background.Get())
            bg->color = models[i].action ? Platform::Color{1, 1, 1, 1} : kIdleGrey;
        slot->action = models[i].action;
        slot->secondAction = [this] { hide(); };
        slot->gameObject().SetActive(true);
    }
    if (auto* c = container.Get()) c->SetActive(true);
}

void DialogWindowsBase::hide() {
    if (auto* c = container.Get()) c->SetActive(false);
}

void PopUpWindow::show(const std::vector<ButtonModel>& models) {
    for (auto& b : buttons)
        if (auto* button = b.Get()) button->gameObject().SetActive(false);
    for (std::size_t i = 0; i < models.size() && i < buttons.size(); ++i) {
        PopUpButton* slot = buttons[i].Get();
        if (slot == nullptr) continue;
        if (auto* t = slot->title.Get()) t->text = models[i].title;
        // Unlike in the dialog, a slot has a single callback. A model's action takes the place of
        // the closing one, so such a button leaves the window open unless its action hides it.
        if (models[i].action) {
            if (auto* bg = slot->background.Get()) bg->color = slot->selectedColor;
            slot->action = models[i].action;
        } else {
            if (auto* bg = slot->background.Get()) bg->color = kIdleGrey;
            slot->action = [this] { hide(); };
        }
        slot->gameObject().SetActive(true);
    }
    gameObject().SetActive(true);
}

void PopUpWindow::hide() {
    gameObject().SetActive(false);
}

bool PopUpWindow::isOpened() const {
    const PopUpButton* first = buttons.empty() ? nullptr : buttons[0].Get();
    return first != nullptr && first->gameObject().activeSelf();
}

void PopUpWindow::Update() {
    ApplyHeight();
}

void PopUpWindow::ApplyHeight() {
    Platform::Screen* screen = Platform::Screen::Instance();
    // Without a screen the layout counts as portrait. The initial -1 matches neither value, so the
    // first call goes past the check below.
    const int now = screen == nullptr || screen->isPortrait() ? 0 : 1;
    if (now == orientation_) return;
    orientation_ = now;
    if (auto* rt = heightElement.Get()) {
        const float least = now == 0 ? portraitYoffset : lanscapeYoffset;
        // The offset is a lower bound: with a bound of 400, a height of 300 becomes 400 and one of
        // 500 stays.
        rt->layout.sizeDelta.y = std::max(rt->layout.sizeDelta.y, least);
    }
}

DialogWindowsBase* DialogWindowsBuilder::Window() {
    // Looked up anew on each call, so no pointer to a window of an earlier scene is kept.
    Platform::Engine* engine = Platform::Engine::Instance();
    Platform::GameObject* o = engine ? engine->Find(kWindowName) : nullptr;
    return o ? o->GetComponent<DialogWindowsBase>() : nullptr;
}

bool DialogWindowsBuilder::ShowSimpleMessage(const std::string& text) {
    DialogWindowsBase* w = Window();
    // No models means no visible button, so closing this message is left to the calling code.
    if (w) w->show(text, {});
    return w != nullptr;
}

bool DialogWindowsBuilder::ShowSimpleOkMessage(const std::string& text, std::function<void()> ok) {
    DialogWindowsBase* w = Window();
    // An empty `ok` gives a grey button that just closes the dialog.
    if (w) w->show(text, {DialogButtonModel().setTitle("OK").setAction(std::move(ok))});
    return w != nullptr;
}

bool DialogWindowsBuilder::ShowTwoButtonsWindow(const std::string& text, DialogButtonModel first,
                                                DialogButtonModel second) {
    DialogWindowsBase* w = Window();
    // The order of the models is the order of the slots, so `first` takes slot 0.
    if (w) w->show(text, {std::move(first), std::move(second)});
    return w != nullptr;
}

bool DialogWindowsBuilder::ShowOkCancelMessage(const std::string& text, std::function<void()> ok,
                                               std::function<void()> cancel) {
    return ShowTwoButtonsWindow(
        text, DialogButtonModel().setTitle("OK").setAction(std::move(ok)),
        DialogButtonModel().setTitle("Cancel").setAction(std::move(cancel)));
}

bool DialogWindowsBuilder::ShowLaterMessage(const std::string& text, std::function<void()> ok,
                                            std::function<void()> cancel,
                                            std::function<void()> later) {
    DialogWindowsBase* w = Window();
    // This needs three slots; in a window with two, "Later" is the one dropped, with the warning
    // from show.
    if (w)
        w->show(text, {DialogButtonModel().setTitle("OK").setAction(std::move(ok)),
                       DialogButtonModel().setTitle("Cancel").setAction(std::move(cancel)),
                       DialogButtonModel().setTitle("Later").setAction(std::move(later))});
    return w != nullptr;
}

}  // namespace Frame::HUD
