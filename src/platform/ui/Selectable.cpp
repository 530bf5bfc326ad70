/*
 * Keeps pressed and hovered flags from pointer events and turns them, with the interactable state,
 * into a tint on the target graphic, reapplied every LateUpdate so that changes in a parent group
 * show as well.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform::UI {

void Selectable::Awake() {
    if (!target_) SetTargetGraphic(gameObject().GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic goes back to white, or it would keep the last state's tint.
    if (Graphic* old = target_.Get()) old->stateTint = {1, 1, 1, 1};
    target_ = Handle<Graphic>(graphic);
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = target_.Get();
    if (!g) return;
    // The order is the priority: disabled hides pressed, and pressed hides hovered.
    g->stateTint = !IsInteractable() ? disabledTint
                   : pressed_        ? pressedTint
                   : hovered_        ? hoverTint
                                     : normalTint;
}

}  // namespace Platform::UI
