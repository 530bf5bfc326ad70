#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Shell {

// An on/off switch whose knob slides between its two ends in 0.2 s. A switch asked back while
// it travels turns round where it is; its background shows the picture of the state it was
// travelling to until the knob arrives.
class SwitchScript : public Platform::Component {
public:
    static constexpr float SPEED = 5.0f;

    Platform::Handle<Platform::UI::Image> buttonBackImage;
    Platform::Handle<Platform::UI::RectTransform> switcherRT;
    std::string backOnSprite;
    std::string backOffSprite;
    // The knob's distance from the centre at either end (positive).
    float switchOnPosition = 0;
    float currentNormalizeAnimationPosition = 0;
    bool isAnimate = false;
    bool isSwitchOn = false;

    // The state at once, without travel.
    void Init(bool isOn);
    // Travels to `isOn`; nothing when the switch already is (or travels) there.
    void SwitchTo(bool isOn);
    // One frame of travel of `deltaTime` seconds (Update calls it with the frame time).
    void Step(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetBack(bool on);
    void PlaceKnob();
};

}  // namespace Shell
