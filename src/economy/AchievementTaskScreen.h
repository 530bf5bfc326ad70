#pragma once

#include <string>
#include <vector>

#include "economy/AchievementTaskItem.h"
#include "frame/windows/UIBase.h"
#include "platform/events/Event.h"

namespace Economy {

// The achievements, one row per chain; rebuilt each time it opens. Lucky-wheel chains show only
// in cash mode.
class AchievementTaskScreen : public Frame::UIBase {
public:
    Platform::Handle<Platform::UI::Text> titleText;
    Platform::Handle<Platform::GameObject> content;
    std::string rowTemplate;

    std::vector<Platform::Handle<AchievementTaskItem>> rows;
    std::vector<Platform::Handle<AchievementTaskItem>> luckTurnRows;

    void InitDataM();
    void SetCash(bool isCash);
    void OnCloseBtnTrigger();

    void OnAddListener() override;
    void OnRemoveListener() override;

private:
    Platform::Event<bool>::Id cashSub_ = 0;
};

}  // namespace Economy
