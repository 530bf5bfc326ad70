#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Platform::UI {

// Base of the controls: an interactable flag (also switched off by a canvas group above it),
// and a tint of its target graphic that shows the state: pressed while the pointer holds it,
// greyed out while it cannot be used.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerHoverHandler {
public:
    bool interactable = true;
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    // Under the mouse pointer: a little dimmed, so a desktop player sees it can be pressed.
    Color hoverTint{0.9f, 0.9f, 0.9f, 1};
    Color disabledTint{0.7f, 0.7f, 0.7f, 0.55f};

    // Own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerHover(bool over) override { hovered_ = over; }
    bool isHovered() const { return hovered_; }

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void ApplyTint();

private:
    Handle<Graphic> target_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Platform::UI
