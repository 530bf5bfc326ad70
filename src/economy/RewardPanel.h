#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Economy {

// The wheel's result panel: the prize's picture and text, the take button and the button that
// triples the prize for a video. The wheel fills it and shows it; it keeps no state of its own.
class RewardPanel : public Platform::Component {
public:
    Platform::Handle<Platform::UI::Image> kindImage;
    Platform::Handle<Platform::UI::Text> contentText;
    Platform::Handle<Platform::GameObject> mGetBtn, mMultipleBtn;
};

}  // namespace Economy
