#pragma once

#include <string>

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Economy {

// One row of a task list: what the task asks, how far it is, what it pays, and one of three
// faces (can claim, claimed, not finished). A row that can be claimed goes to the top of its
// list, a claimed one to the bottom.
class TaskItemBase : public Platform::Component {
public:
    // Set by the row's template.
    Platform::Handle<Platform::UI::Image> taskIcon, rewardIcon;
    Platform::Handle<Platform::UI::Text> descText, progressText, rewardCountText;
    Platform::Handle<Platform::UI::Slider> bar;
    Platform::Handle<Platform::UI::Button> getBtn;
    Platform::Handle<Platform::GameObject> canGetRoot, getOverRoot, cantGetRoot;

    eTaskState mState = eTaskState::cantGet;

    void SetState(eTaskState state);
    // Moves the row again for its current state.
    void UpdatePos();

protected:
    struct Detail {
        std::string icon, desc;
        int need = 0, progress = 0;
        ResourceType rewardKind = ResourceType::GOLD;
        int rewardCount = 0;
    };
    void ShowDetail(const Detail& d);
    void SetBar(int progress, int need);
    // The start of a claim: the press sound, and the tip `uncompleted` unless the row can be
    // claimed. True when it can.
    bool ReadyToClaim(const char* uncompleted);
    static eTaskState StateOf(bool finished, bool claimed);
};

}  // namespace Economy
