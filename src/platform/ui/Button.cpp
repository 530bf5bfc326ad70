/*
 * Marks an accepted click as used, then raises onClick for its listeners.
 */
#include "platform/ui/Button.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    event.used = true;
    onClick.Invoke();
}

}  // namespace Platform::UI
