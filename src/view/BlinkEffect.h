#pragma once

#include "platform/core/Handle.h"
#include "platform/gfx/Renderer.h"
#include "view/SimpleEffectAbstract.h"

namespace Platform::UI {
class Image;
class Text;
}  // namespace Platform::UI

// The fade both blinks share: the alpha moves by speed_magic_number per second in
// fade_direction, turning down at 1 and up at 0, over the colour the graphic had when the
// blink first ran (spriteColor).
class FadeEffect : public SimpleEffectAbstract {
public:
    Platform::Color spriteColor{1, 1, 1, 1};
    float alpha = 1;
    float fade_direction = 1;
    float speed_magic_number = 1;

protected:
    FadeEffect(float startAlpha, float speed) : alpha(startAlpha), speed_magic_number(speed) {}
    // One frame of the fade on `color` (taken as spriteColor on the first call); without
    // `step` only the current alpha is applied.
    void Fade(Platform::Color& color, bool step = true);

private:
    bool took_ = false;
};

// Fades a picture in and out while its object is shown, two steps a second; start begins
// from a faint 0.2: the card a hint points at.
class BlinkEffect : public FadeEffect {
public:
    Platform::UI::Image* sprite = nullptr;

    BlinkEffect() : FadeEffect(0.2f, 2) {}
    void start() override;

protected:
    void Update() override;
};

// The same fade on a text, from full alpha at one step per second, for `pulseSeconds` after
// its object becomes active, then steady at full alpha: the label of an offer that waits for a
// press. It catches the eye when the offer comes; pulsing on for as long as the offer stands,
// it kept a table at rest drawing every frame.
class BlinkTextEffect : public FadeEffect {
public:
    Platform::UI::Text* text = nullptr;
    float pulseSeconds = 6;

    BlinkTextEffect() : FadeEffect(1, 1) {}

protected:
    void OnEnable() override;
    void Update() override;

private:
    float shown_ = 0;
};

namespace Effects {
// One frame of a fade: `alpha` moves by speed * dt in `direction`, which turns at the ends.
void Step(float& alpha, float& direction, float speed, float dt);
}  // namespace Effects
