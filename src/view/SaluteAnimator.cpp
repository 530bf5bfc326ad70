/*
 * Marks a suit with a sound and a particle burst, both behind the effects setting. The sound comes
 * before the particle check, so it plays even when no burst is set.
 */
#include "view/SaluteAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ParticleBurst.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"

void SaluteAnimator::Show(int suit) {
    if (!Shell::GameSettings::Instance().isEffectSet) return;
    Shell::Sound::Instance().CardFound();
    if (!suitParticle) return;
    Platform::Screen* screen = Platform::Screen::Instance();
    if (screen && suit >= 0 && suit < static_cast<int>(suitTextures.size()))
        suitParticle->sprite = screen->sprites().Find(suitTextures[static_cast<std::size_t>(suit)]);
    else
        suitParticle->sprite = std::nullopt;
    // The object is activated before emitting, since it may still be hidden.
    suitParticle->gameObject().SetActive(true);
    suitParticle->Emit();
}
