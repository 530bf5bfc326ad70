/*
 * Prepares the sound object once at start; without a RectTransform only the keep-across-scenes
 * step runs.
 */
#include "settings/SoundLocator.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Shell {

void SoundLocator::Start() {
    if (auto* rect = gameObject().GetComponent<Platform::UI::RectTransform>())
        rect->SetPosition({0, 0});
    gameObject().DontDestroyOnLoad();
}

}  // namespace Shell
