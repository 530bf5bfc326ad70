#pragma once

#include "economy/TaskInfo.h"
#include "economy/TaskItemBase.h"

namespace Economy {

// An achievement chain's row: it shows the first link not yet claimed (or the last one once all
// are).
class AchievementTaskItem : public TaskItemBase {
public:
    static constexpr const char* kUncompleted = "Achievement is uncompleted!";

    int mBaseTaskID = 0;
    int mCurTaskID = 0;

    // Shows the chain whose head is `head`.
    void InitDataM(const AchievementTaskInfo& head);
    // Walks the chain from its head again and shows the link reached.
    void ShowChain();
    void UpdateDetail(const AchievementTaskInfo& link);
    void OnGetBtnTrigger();
    bool IsCashRow() const { return headType_ == eTaskType::useLuckTurn; }

    // The link of the chain starting at `headId` a player sees: past every finished, claimed
    // link that has a next one, stopping at the first link reached that is not claimed.
    static int LinkToShow(int headId);

private:
    eTaskType headType_ = eTaskType::none;
};

}  // namespace Economy
