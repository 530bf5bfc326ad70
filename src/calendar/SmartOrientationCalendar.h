#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// Shows the calendar's layout for the screen: the portrait one on a tall screen; on a wide one
// the landscape layout from an aspect of 1.51 on and the tablet layout below it (4:3, 16:10 is
// 1.6). Checked at start and whenever the screen's shape changes.
class SmartOrientationCalendar : public Platform::Component {
public:
    static constexpr float kWideAspect = 1.51f;

    Platform::Handle<Platform::GameObject> portraitLayout, landscapeLayout, landscapeLayoutiPad;

    // Shows the layout for a screen of `width` x `height`.
    void Apply(int width, int height);

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<std::pair<int, int>> shown_;
};
