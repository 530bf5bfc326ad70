#pragma once

#include "economy/TaskInfo.h"
#include "economy/TaskItemBase.h"

namespace Economy {

// A daily task's row.
class DailyTaskItem : public TaskItemBase {
public:
    static constexpr const char* kUncompleted = "Task is uncompleted!";

    // The table id of the task shown.
    int mID = 0;

    // Shows the entry in full.
    void InitDataM(const DailyTaskInfo& entry);
    // Progress of the task shown: claimed rows are done; a full bar of an unclaimed task can be
    // claimed.
    void SetPrograss(int progress, bool claimed);
    // The claim: through the reward window when the task is finished and unclaimed.
    void OnGetBtnTrigger();
    bool IsCashRow() const { return type_ == eTaskType::useLuckTurn; }

private:
    int need_ = 0;
    eTaskType type_ = eTaskType::none;
};

}  // namespace Economy
