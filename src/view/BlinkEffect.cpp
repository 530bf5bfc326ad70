/*
 * Drives the blinking of pictures and texts by moving an alpha up and down and writing it into the
 * graphic's colour each frame.
 */
#include "view/BlinkEffect.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Effects {
// The direction is settled before the move, so alpha may overshoot an end by one step and turns
// back on the next call.
void Step(float& alpha, float& direction, float speed, float dt) {
    if (alpha >= 1)
        direction = -1;
    else if (alpha <= 0)
        direction = 1;
    alpha += direction * speed * dt;
}
}  // namespace Effects

void FadeEffect::Fade(Platform::Color& color, bool step) {
    if (!took_) {
        spriteColor = color;
        took_ = true;
    }
    if (step)
        Effects::Step(alpha, fade_direction, speed_magic_number,
                      static_cast<float>(engine().time().deltaTime()));
    // Rebuilt from the stored colour each time, so the alpha factors do not pile up.
    color = spriteColor;
    color.a = spriteColor.a * alpha;
}

void BlinkEffect::start() {
    alpha = 0.2f;
    fade_direction = 1;
    if (sprite) Fade(sprite->color, false);
    SimpleEffectAbstract::start();
}

void BlinkEffect::Update() {
    if (sprite) Fade(sprite->color);
}

void BlinkTextEffect::OnEnable() {
    shown_ = 0;
    alpha = 1;
    fade_direction = 1;
}

void BlinkTextEffect::Update() {
    if (!text) return;
    if (shown_ >= pulseSeconds) return;
    shown_ += static_cast<float>(engine().time().deltaTime());
    if (shown_ < pulseSeconds) {
        Fade(text->color);
        return;
    }
    // Ends the pulse on full alpha, wherever the fade happened to be.
    alpha = 1;
    Fade(text->color, false);
}
