#pragma once

#include <string>
#include <vector>

#include "economy/DailyTaskItem.h"
#include "frame/windows/UIBase.h"
#include "platform/events/Event.h"

namespace Economy {

// The list of today's tasks, one row per task of the table; follows the task progress while
// shown. Lucky-wheel rows show only in cash mode.
class DailyTaskScreen : public Frame::UIBase {
public:
    Platform::Handle<Platform::UI::Text> titleText;
    // Where the rows go, and the template path they are made from.
    Platform::Handle<Platform::GameObject> content;
    std::string rowTemplate;

    std::vector<Platform::Handle<DailyTaskItem>> rows;
    std::vector<Platform::Handle<DailyTaskItem>> luckTurnRows;

    // Makes (or reuses) a row per task, in table order, and shows each.
    void InitDataM();
    void SetCash(bool isCash);
    void OnCloseBtnTrigger();
    void OnMessage(const Frame::IMessage& message) override;

    void OnAddListener() override;
    void OnRemoveListener() override;

private:
    DailyTaskItem* Row(int id);
    Platform::Event<bool>::Id cashSub_ = 0;
};

}  // namespace Economy
