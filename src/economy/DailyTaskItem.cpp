/*
 * Fills a daily task row and turns a tap on its button into a claim. InitDataM caches the needed
 * count and type from the table row, and SetPrograss measures against that cached count, so a row
 * must be filled before it is merely refreshed. A claim looks the entry up again by mID, and the
 * state changes only in the reward window's callback.
 */
#include "economy/DailyTaskItem.h"

#include "economy/RewardCatalogue.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"

namespace Economy {

void DailyTaskItem::InitDataM(const DailyTaskInfo& entry) {
    mID = entry.mID;
    if (const DailyTaskTableData* row = entry.mBaseInfo) {
        need_ = row->mNeedCount;
        type_ = row->mTaskType;
        ShowDetail({row->mIcon, row->mDesc, row->mNeedCount, entry.mProgress, row->mRewardItemType,
                    row->mRewardItemCount});
    }
    SetState(StateOf(entry.mIsFinish(), entry.mGetOver));
}

void DailyTaskItem::SetPrograss(int progress, bool claimed) {
    if (claimed) {
        SetState(eTaskState::getOver);
        return;
    }
    SetBar(progress, need_);
    // With need_ at 5, progress 4 gives cantGet, while 5 or more gives canGet.
    SetState(progress >= need_ ? eTaskState::canGet : eTaskState::cantGet);
}

void DailyTaskItem::OnGetBtnTrigger() {
    if (!ReadyToClaim(kUncompleted)) return;
    const DailyTaskInfo* entry = TaskDataManager::Instance().GetDailyTaskInfo(mID);
    if (entry == nullptr || entry->mBaseInfo == nullptr) return;
    const auto offer = RewardCatalogue::DailyTask(
        entry->mBaseInfo->mRewardItemType, static_cast<float>(entry->mBaseInfo->mRewardItemCount));
    if (!offer) return;
    // The row may be gone when the callback runs, so it is reached through a handle; the copied id
    // lets the task be marked claimed regardless.
    auto self = Platform::Handle<Platform::Component>(this);
    const int id = mID;
    ShowReward(*offer, [self, id] {
        TaskDataManager::Instance().SetTaskGetOver(true, id);
        if (auto* row = static_cast<DailyTaskItem*>(self.Get())) row->SetState(eTaskState::getOver);
    });
}

}  // namespace Economy
