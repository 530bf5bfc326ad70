#pragma once

#include "platform/core/Component.h"

namespace Shell {

// On the sound object: when it starts, puts its object at the origin of its space (when it is
// placed at all, through a RectTransform) and keeps it across scene loads, so the sound goes
// on while the scenes change.
class SoundLocator : public Platform::Component {
protected:
    void Start() override;
};

}  // namespace Shell
