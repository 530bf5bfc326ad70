/*
 * Swings the object sideways on a sine wave around the anchored position saved by Shake, then puts
 * it back there once timer passes time.
 */
#include "view/CardShakerAnim.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

using Platform::UI::RectTransform;

void CardShakerAnim::Shake() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    // During a wobble the current position is displaced, so saving it would shift the card for
    // good; the saved origin is restored instead.
    if (shake)
        rt->SetAnchoredPosition(originOffset);
    else
        originOffset = rt->anchoredPosition();
    shake = true;
}

void CardShakerAnim::Update() {
    if (!shake) return;
    KeepAnimating();
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const float t = static_cast<float>(engine().time().time());
    // With amount 20 the card stays within 20 units either side of its origin.
    rt->SetAnchoredPosition({originOffset.x + amount * std::sin(speed * t), originOffset.y});
    timer += static_cast<float>(engine().time().deltaTime());
    if (timer > time) {
        shake = false;
        timer = 0;
        rt->SetAnchoredPosition(originOffset);
    }
}
