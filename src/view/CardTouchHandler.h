#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class CardItem;
class ICardItemActions;

// Turns the pointer events on a card into the card gestures: a press, a tap (released without
// becoming a drag), and a drag. The drag threshold is the event system's.
class CardTouchHandler : public Platform::Component,
                         public Platform::UI::IPointerDownHandler,
                         public Platform::UI::IPointerUpHandler,
                         public Platform::UI::IPointerClickHandler,
                         public Platform::UI::IBeginDragHandler,
                         public Platform::UI::IDragHandler,
                         public Platform::UI::IEndDragHandler {
public:
    CardItem* targetCard = nullptr;
    ICardItemActions* view = nullptr;
    bool draggable = true;
    bool pressedIn = false;

    void Init(CardItem* ownerCard, ICardItemActions* listener);

    void OnPointerDown(Platform::UI::PointerEventData& event) override;
    void OnPointerUp(Platform::UI::PointerEventData& event) override;
    void OnPointerClick(Platform::UI::PointerEventData&) override {}
    void OnBeginDrag(Platform::UI::PointerEventData& event) override;
    void OnDrag(Platform::UI::PointerEventData& event) override;
    void OnEndDrag(Platform::UI::PointerEventData& event) override;

private:
    // A waste card with another card on it only shakes.
    bool ShakeIfCovered();
    bool dragging_ = false;
};
