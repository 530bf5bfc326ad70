#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace Economy {

// One gift button of the gift window.
class OnlineTaskItem : public Platform::Component {
public:
    Platform::Handle<Platform::GameObject> cantGetRoot, getOverRoot, canGetRoot, effect;
    Platform::Handle<Platform::UI::Button> button;
    // Coins this gift gives (set on the window).
    int mRewardCount = 0;
    eTaskState mState = eTaskState::cantGet;

    // Not reached: the locked face. Claimed: the claimed face, no longer clickable. Can be
    // claimed: the open face over the locked one, with the glow.
    void SetState(eTaskState state);
};

}  // namespace Economy
