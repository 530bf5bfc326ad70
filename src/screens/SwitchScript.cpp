/*
 * Moves a switch's knob along x by a position that runs from 0 (off) to 1 (on). SwitchTo only
 * records the target and starts the travel, Step advances the position until it reaches an end,
 * and PlaceKnob turns it into an x. Awake has to read the knob's placed x before the first
 * PlaceKnob, since that x gives the distance of both ends.
 */
#include "screens/SwitchScript.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace Shell {

void SwitchScript::Awake() {
    if (const Platform::UI::RectTransform* knob = switcherRT.Get())
        switchOnPosition = std::abs(knob->anchoredPosition().x);
}

void SwitchScript::Init(bool isOn) {
    isSwitchOn = isOn;
    isAnimate = false;
    SetBack(isOn);
    currentNormalizeAnimationPosition = isOn ? 1.0f : 0.0f;
    PlaceKnob();
}

void SwitchScript::SwitchTo(bool isOn) {
    if (isSwitchOn == isOn) return;
    // Turning round mid-travel: the background keeps the picture of the state it was heading
    // for until the knob is back.
    if (isAnimate) SetBack(!isOn);
    isSwitchOn = isOn;
    isAnimate = true;
}

void SwitchScript::Update() {
    Step(static_cast<float>(engine().time().deltaTime()));
}

void SwitchScript::Step(float deltaTime) {
    if (!isAnimate) return;
    // At SPEED 5 a frame of 0.02 s moves the position by 0.1; the tests below cut off any
    // overshoot.
    currentNormalizeAnimationPosition += (isSwitchOn ? 1.0f : -1.0f) * deltaTime * SPEED;
    if (currentNormalizeAnimationPosition >= 1) {
        currentNormalizeAnimationPosition = 1;
        SetBack(true);
        isAnimate = false;
    } else if (currentNormalizeAnimationPosition <= 0) {
        currentNormalizeAnimationPosition = 0;
        SetBack(false);
        isAnimate = false;
    }
    PlaceKnob();
}

void SwitchScript::SetBack(bool on) {
    if (Platform::UI::Image* back = buttonBackImage.Get())
        back->SetSprite(on ? backOnSprite : backOffSprite);
}

void SwitchScript::PlaceKnob() {
    Platform::UI::RectTransform* knob = switcherRT.Get();
    if (!knob) return;
    // Maps 0..1 onto both ends: with switchOnPosition 30, 0 gives -30, 0.5 gives 0 and 1 gives 30.
    const float x = currentNormalizeAnimationPosition * 2 * switchOnPosition - switchOnPosition;
    knob->SetAnchoredPosition({x, knob->anchoredPosition().y});
}

}  // namespace Shell
