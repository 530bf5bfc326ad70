/*
 * Turns a press on a control into one of the shared Sound effects, chosen by buttonSoundType.
 * Sound itself checks the sound setting, so no check is needed here.
 */
#include "settings/SoundButton.h"

#include "settings/Sound.h"

namespace Shell {

void SoundButton::OnPointerDown(Platform::UI::PointerEventData&) {
    switch (buttonSoundType) {
        case ButtonSoundType::Click:
            Sound::Instance().ButtonClick();
            break;
        case ButtonSoundType::Hint:
            Sound::Instance().HintCard();
            break;
        case ButtonSoundType::Undo:
            Sound::Instance().UndoCard();
            break;
        case ButtonSoundType::None:
            break;
    }
}

}  // namespace Shell
