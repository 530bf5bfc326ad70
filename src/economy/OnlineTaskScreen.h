#pragma once

#include <vector>

#include "economy/OnlineTaskItem.h"
#include "frame/windows/UIBase.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Economy {

// The gift window: seven login gifts (one a day started) and four online gifts (by minutes of
// play today), each claimed through the reward window.
class OnlineTaskScreen : public Frame::UIBase {
public:
    static constexpr int kPlayMinutesMax = 90;
    static constexpr const char* kNotReady = "The bonus is not ready.Please claim it later.";
    static constexpr const char* kAllFinish = "All Finish!";

    std::vector<Platform::Handle<OnlineTaskItem>> _loginGiftItemGoup;
    std::vector<Platform::Handle<OnlineTaskItem>> _onlineGiftItemGroup;
    Platform::Handle<Platform::UI::Slider> timeBar;
    Platform::Handle<Platform::UI::Text> timeText;
    int _curPrograss = -1;

    void InitOnlieGiftTime();
    void InitLoginGift();
    // Once a second while shown: the play time and, when it moved, the online gifts.
    void UpdateTime();
    void OnLoginGiftTrigger(int index);
    void OnOnlineGiftTrigger(int index);
    void OnCloseBtnTrigger();

    void OnAddListener() override;
    void OnRemoveListener() override;

private:
    void RefreshOnline();
    static OnlineTaskItem* At(std::vector<Platform::Handle<OnlineTaskItem>>& group, int index);
    OnlineTaskItem* Claimable(std::vector<Platform::Handle<OnlineTaskItem>>& group, int index,
                              bool claimed);
};

}  // namespace Economy
