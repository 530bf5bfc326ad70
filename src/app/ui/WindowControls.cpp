/*
 * Pairs controls with handle members of the pop-up service and reads those members anew on each
 * refresh, so a control follows its window without being told of a change.
 */
#include "app/ui/WindowControls.h"

namespace App {

void WindowControls::Show(Platform::GameObject& control, Window window) {
    shown_.push_back({control.handle(), window});
    control.SetActive(Has(window));
}

void WindowControls::Press(Platform::UI::Image& target, Window window) {
    pressed_.push_back({Platform::Handle<Platform::UI::Image>(&target), window});
    target.raycastTarget = Has(window);
}

bool WindowControls::Has(Window window) {
    const Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    // With no service in the scene, or a handle that resolves to null, this is false.
    return popUp != nullptr && (popUp->*window).Get() != nullptr;
}

void WindowControls::Refresh() {
    for (const Shown& s : shown_)
        if (Platform::GameObject* o = s.control.Get(); o && o->activeSelf() != Has(s.window))
            o->SetActive(Has(s.window));
    for (const Pressed& p : pressed_)
        if (Platform::UI::Image* image = p.target.Get()) image->raycastTarget = Has(p.window);
}

}  // namespace App
