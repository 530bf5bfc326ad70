/*
 * Shows one achievement chain as a row and lets the player claim the link it has reached.
 * InitDataM keeps the head's id, ShowChain walks from there to the link to show, and UpdateDetail
 * fills the row from it. A claim goes through the reward window first; its callback marks the link
 * as claimed and walks the chain again, which moves the row on.
 */
#include "economy/AchievementTaskItem.h"

#include "economy/RewardCatalogue.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"

namespace Economy {

// With links 1, 2 and 3, where 1 is finished and claimed and 2 is not claimed, the walk moves from
// 1 to 2 and returns 2. If all three are claimed it ends on 3, which has no next link. An unknown
// head id is returned unchanged.
int AchievementTaskItem::LinkToShow(int headId) {
    TaskDataManager& tasks = TaskDataManager::Instance();
    int cur = headId;
    // A chain that loops back on itself must still end.
    const std::size_t limit = tasks.GetAllAchivementTaskList().size();
    for (std::size_t steps = 0; steps <= limit; ++steps) {
        const AchievementTaskInfo* link = tasks.GetAchivementTaskInfo(cur);
        if (link == nullptr || link->mBaseInfo == nullptr) break;
        const int next = link->mBaseInfo->mNextID;
        if (!(link->mIsFinish() && link->mGetOver) || next == 0 || next == cur) break;
        const AchievementTaskInfo* nextLink = tasks.GetAchivementTaskInfo(next);
        // A next id without a task behind it ends the chain, so the row stays on the last link
        // that exists.
        if (nextLink == nullptr) break;
        cur = next;
        if (!nextLink->mGetOver) break;
    }
    return cur;
}

void AchievementTaskItem::InitDataM(const AchievementTaskInfo& head) {
    mBaseTaskID = head.mID;
    // Without table data the type stays none, so the row is not taken for a cash row.
    headType_ = head.mBaseInfo ? head.mBaseInfo->mTaskType : eTaskType::none;
    ShowChain();
}

void AchievementTaskItem::ShowChain() {
    mCurTaskID = LinkToShow(mBaseTaskID);
    if (const AchievementTaskInfo* link =
            TaskDataManager::Instance().GetAchivementTaskInfo(mCurTaskID))
        UpdateDetail(*link);
}

void AchievementTaskItem::UpdateDetail(const AchievementTaskInfo& link) {
    mCurTaskID = link.mID;
    if (const AchievementTaskTableData* row = link.mBaseInfo)
        ShowDetail({row->mIcon, row->mDesc, row->mNeedCount, link.mProgress, row->mRewardItemType,
                    row->mRewardItemCount});
    SetState(StateOf(link.mIsFinish(), link.mGetOver));
}

void AchievementTaskItem::OnGetBtnTrigger() {
    if (!ReadyToClaim(kUncompleted)) return;
    const AchievementTaskInfo* link = TaskDataManager::Instance().GetAchivementTaskInfo(mCurTaskID);
    if (link == nullptr || link->mBaseInfo == nullptr) return;
    const auto offer = RewardCatalogue::AchievementTask(
        link->mBaseInfo->mRewardItemType, static_cast<float>(link->mBaseInfo->mRewardItemCount));
    if (!offer) return;
    auto self = Platform::Handle<Platform::Component>(this);
    // The id is copied now, so the callback claims the link that was offered even if the row shows
    // another one by then.
    const int id = mCurTaskID;
    ShowReward(*offer, [self, id] {
        TaskDataManager::Instance().SetTaskGetOver(false, id);
        // The claim above is recorded even when the row is gone; only the redraw needs the row.
        if (auto* row = static_cast<AchievementTaskItem*>(self.Get())) row->ShowChain();
    });
}

}  // namespace Economy
