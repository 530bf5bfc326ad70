#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Shell {

// Put beside a control (a Button, a Toggle) on the same object: plays the control's sound the
// moment it is pressed, before the control acts on the release. The sound follows the sound
// setting like every effect; a control that is not interactable still sounds its press.
class SoundButton : public Platform::Component, public Platform::UI::IPointerDownHandler {
public:
    enum class ButtonSoundType { None = 0, Click = 1, Hint = 2, Undo = 3 };

    ButtonSoundType buttonSoundType = ButtonSoundType::Click;

    void OnPointerDown(Platform::UI::PointerEventData& event) override;
};

}  // namespace Shell
