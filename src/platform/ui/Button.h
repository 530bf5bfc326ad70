#pragma once

#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

// A control that does something when clicked: onClick is raised for a press and release on
// it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace Platform::UI
