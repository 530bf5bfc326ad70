/*
 * Keeps the player's task and gift progress in memory and tells the HUD when something waits to be
 * collected. InitDataM builds one entry per table row and lays the stored progress over them, so
 * the design tables must be loaded first. Reported events then pass through AppendOnce, which
 * updates the matching entries, works out the badges and may advance the all-daily-tasks task.
 * Changes stay in memory until SaveTaskData runs, as the daily reset and DestroyM do, and live_
 * decides whether that save may write.
 */
#include "economy/TaskDataManager.h"

#include <limits>

#include "economy/PersistentMaster.h"
#include "economy/TableDataManager.h"
#include "economy/TaskDataForms.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "frame/core/StartupTrace.h"
#include "platform/log/Log.h"
#include "platform/storage/StoredNumber.h"
#include "services/LanternTrackerCallbacks.h"

namespace Economy {

using nlohmann::ordered_json;

// The default reads cashMode at each call, so a change of the flag takes effect at the next
// reported event.
std::function<bool()> TaskDataManager::showMoney = [] {
    return Services::LanternTrackerCallbacks::cashMode;
};

namespace {
// An emptied hook counts as cash off; calling an empty std::function would throw.
bool CashOn() {
    return TaskDataManager::showMoney && TaskDataManager::showMoney();
}

// Gives the first entry with the id, or null. The pointer leads into the vector, so it holds only
// until the list is cleared or grows.
template <typename Info>
Info* FindEntry(std::vector<Info>& list, int id) {
    for (auto& e : list)
        if (e.mID == id) return &e;
    return nullptr;
}
}  // namespace

void TaskDataManager::InitDataM() {
    Frame::StartupTrace::Step("TaskDataManager.InitDataM");
    Clear();
    // Each entry keeps a pointer to its table row, so the table vectors must not be reloaded or
    // resized while the entries live. When two rows share an mBaseID, the first one wins.
    for (const auto& row : TableDataManager::mAchievementTaskTableData)
        if (!FindEntry(mAcheivementTaskList, row.mBaseID))
            mAcheivementTaskList.push_back({row.mBaseID, &row, 0, false});
    for (const auto& row : TableDataManager::mDialyTaskTableData)
        if (!FindEntry(mDailyTaskList, row.mBaseID))
            mDailyTaskList.push_back({row.mBaseID, &row, 0, false});
    // The stored progress is matched by id to entries that already exist, so loading must follow
    // the two loops. live_ is set last, which keeps a save during loading from writing half-built
    // lists.
    LoadTaskData();
    live_ = true;
}

void TaskDataManager::DestroyM() {
    // The save has to come before live_ is dropped and the lists are cleared, since SaveTaskData
    // writes nothing once live_ is false.
    if (live_) SaveTaskData();
    live_ = false;
    Clear();
}

void TaskDataManager::Clear() {
    mAcheivementTaskList.clear();
    mDailyTaskList.clear();
    mOnlineGiftInfo = {};
    mLoginGiftInfo = {};
}

void TaskDataManager::LoadTaskData() {
    const ordered_json shape = ToJson();
    const std::optional<ordered_json> doc =
        PersistentMaster::Current().GetJSONData(kDocument, &shape);
    // With no stored document the entries keep their fresh state: progress 0 and not collected.
    if (!doc) return;
    TaskDataForms::ReadEntries(*doc, "mAcheivementTaskList", mAcheivementTaskList);
    TaskDataForms::ReadEntries(*doc, "mDailyTaskList", mDailyTaskList);
    TaskDataForms::ReadGift(*doc, "mOnlineGiftInfo", mOnlineGiftInfo);
    TaskDataForms::ReadGift(*doc, "mLoginGiftInfo", mLoginGiftInfo);
}

// These keys are the ones LoadTaskData reads, odd spellings included; changing one on a single
// side would lose that part of the player's progress.
ordered_json TaskDataManager::ToJson() const {
    ordered_json doc;
    doc["mAcheivementTaskList"] = TaskDataForms::EntriesJson(mAcheivementTaskList);
    doc["mDailyTaskList"] = TaskDataForms::EntriesJson(mDailyTaskList);
    doc["mOnlineGiftInfo"] = TaskDataForms::GiftJson(mOnlineGiftInfo);
    doc["mLoginGiftInfo"] = TaskDataForms::GiftJson(mLoginGiftInfo);
    return doc;
}

void TaskDataManager::SaveTaskData() {
    // Only progress that was loaded is written: the player record's save also runs while the
    // game shuts down, after the lists were let go, and would write empty lists over the
    // player's tasks.
    if (!live_) return;
    PersistentMaster::Current().SaveJSON(ToJson(), kDocument);
}

void TaskDataManager::AppendTaskInfo(eTaskType taskType, ResourceType resType, int amount) {
    AppendOnce(taskType, resType, amount);
}

// Works in order: advance the matching daily tasks and achievements, see whether the daily tasks
// are all done, take the nested meta step if so, then send both badges. The badges go out even
// when no task matched.
void TaskDataManager::AppendOnce(eTaskType taskType, ResourceType resType, int amount) {
    for (auto& e : mDailyTaskList) {
        if (e.mBaseInfo->mTaskType != taskType || e.mBaseInfo->mTargetItemType != resType) continue;
        // With a need of 5 and a progress of 4, an amount of 3 gives 5, not 7; an amount of -2
        // gives 2.
        e.mProgress = std::min(e.mProgress + amount, e.mBaseInfo->mNeedCount);
        Frame::Facade::Send(Frame::NotiConst::UPDATE_DAILYTASKINFO, e.mID);
    }
    for (auto& e : mAcheivementTaskList) {
        if (e.mBaseInfo->mTaskType != taskType || e.mBaseInfo->mTargetItemType != resType) continue;
        e.mProgress = std::min(e.mProgress + amount, e.mBaseInfo->mNeedCount);
        Frame::Facade::Send(Frame::NotiConst::UPDATE_ACHEIVEMENTTASK_INFO, e.mID);
    }
    const bool cash = CashOn();
    bool othersDone = true;
    bool waiting = false;
    for (const auto& e : mDailyTaskList) {
        const eTaskType t = e.mBaseInfo->mTaskType;
        if (!cash && t == eTaskType::useLuckTurn) continue;
        // A task holds the meta task back until it is both finished and collected. The meta task
        // itself is left out, or it would wait for its own completion.
        if (!(e.mIsFinish() && e.mGetOver) && t != eTaskType::finishAllDailyTask)
            othersDone = false;
        if (e.mIsFinish() && !e.mGetOver) waiting = true;
    }
    // inMetaStep_ is true inside the nested call, which therefore skips this block. A meta task
    // with a need of 2 goes from 0 to 1 here and reaches 2 only with a later event.
    if (othersDone && !inMetaStep_) {
        bool metaOpen = false;
        for (const auto& e : mDailyTaskList)
            if (e.mBaseInfo->mTaskType == eTaskType::finishAllDailyTask && !e.mIsFinish())
                metaOpen = true;
        if (metaOpen) {
            // One nested step at most: a meta row with a larger need would otherwise call
            // itself until the stack runs out.
            inMetaStep_ = true;
            try {
                AppendOnce(eTaskType::finishAllDailyTask, ResourceType::None, 1);
            } catch (...) {
                // Without this reset an exception would leave the flag set, and the meta task
                // could not advance again on this manager.
                inMetaStep_ = false;
                throw;
            }
            inMetaStep_ = false;
            // The nested step may have finished the meta task: the badge must say so, not
            // repeat what held before it.
            waiting = false;
            for (const auto& e : mDailyTaskList) {
                if (!cash && e.mBaseInfo->mTaskType == eTaskType::useLuckTurn) continue;
                if (e.mIsFinish() && !e.mGetOver) waiting = true;
            }
        }
    }
    // The nested call has already sent its own badges; this later message carries the recomputed
    // state.
    Frame::Facade::Send(Frame::NotiConst::HUD_DAILYTASK_INFO, waiting);
    bool achievementWaiting = false;
    for (const auto& e : mAcheivementTaskList) {
        if (!cash && e.mBaseInfo->mTaskType == eTaskType::useLuckTurn) continue;
        if (e.mIsFinish() && !e.mGetOver) achievementWaiting = true;
    }
    Frame::Facade::Send(Frame::NotiConst::HUD_ACHIEVEMENT_INFO, achievementWaiting);
}

void TaskDataManager::SetTaskGetOver(bool isDialy, int id) {
    bool waiting = false;
    if (isDialy) {
        DailyTaskInfo* e = FindEntry(mDailyTaskList, id);
        if (!e) {
            Platform::Log::Error("no daily task {}", id);
            // An unknown id ends here, so it is not counted as a finishEveryTask event below.
            return;
        }
        e->mGetOver = true;
        for (const auto& x : mDailyTaskList)
            if (x.mIsFinish() && !x.mGetOver) waiting = true;
        Frame::Facade::Send(Frame::NotiConst::HUD_DAILYTASK_INFO, waiting);
    } else {
        AchievementTaskInfo* e = FindEntry(mAcheivementTaskList, id);
        if (!e) {
            Platform::Log::Error("no achievement task {}", id);
            return;
        }
        e->mGetOver = true;
        for (const auto& x : mAcheivementTaskList)
            if (x.mIsFinish() && !x.mGetOver) waiting = true;
        Frame::Facade::Send(Frame::NotiConst::HUD_ACHIEVEMENT_INFO, waiting);
    }
    // Collecting is itself a countable event. It runs after mGetOver is set, so collecting the
    // last open daily task lets AppendOnce advance the meta task in the same call.
    AppendTaskInfo(eTaskType::finishEveryTask, ResourceType::None, 1);
}

// An unknown id is logged and answered with false, the same answer as for an unfinished task.
bool TaskDataManager::TaskIsFinish(bool isDialy, int id) {
    if (isDialy) {
        if (auto* e = FindEntry(mDailyTaskList, id)) return e->mIsFinish();
        Platform::Log::Error("no daily task {}", id);
    } else {
        if (auto* e = FindEntry(mAcheivementTaskList, id)) return e->mIsFinish();
        Platform::Log::Error("no achievement task {}", id);
    }
    return false;
}

bool TaskDataManager::TaskIsGetOver(bool isDialy, int id) {
    if (isDialy) {
        if (auto* e = FindEntry(mDailyTaskList, id)) return e->mGetOver;
        Platform::Log::Error("no daily task {}", id);
    } else {
        if (auto* e = FindEntry(mAcheivementTaskList, id)) return e->mGetOver;
        Platform::Log::Error("no achievement task {}", id);
    }
    return false;
}

// Unlike the checks above, an unknown id gives null without a log entry, so the caller must test
// the result.
DailyTaskInfo* TaskDataManager::GetDailyTaskInfo(int id) {
    return FindEntry(mDailyTaskList, id);
}

AchievementTaskInfo* TaskDataManager::GetAchivementTaskInfo(int id) {
    return FindEntry(mAcheivementTaskList, id);
}

void TaskDataManager::AddLoginTaskProgress() {
    if (static_cast<int>(mLoginGiftInfo.mGetedReward.size()) >= _LoginGiftCD) return;
    // A stored progress at the top of its range stays there rather than overflow.
    if (mLoginGiftInfo.mProgress < std::numeric_limits<std::int32_t>::max())
        mLoginGiftInfo.mProgress += 1;
    if (!GiftsAllGeted()) Frame::Facade::Send(Frame::NotiConst::HUD_ONLINETASK_INFO, true);
}

int TaskDataManager::GetLoginReward(int index) {
    if (index < 0 || index >= _LoginGiftCD) return 0;
    if (!mLoginGiftInfo.IsGeted(index)) mLoginGiftInfo.mGetedReward.push_back(index);
    // Tested before the reset below, because clearing the list would hide that the last gift was
    // just collected.
    if (GiftsAllGeted()) Frame::Facade::Send(Frame::NotiConst::HUD_ONLINETASK_INFO, false);
    // Seven collected days complete the round. Progress goes back to -1, so the next
    // AddLoginTaskProgress brings it to 0, the index of the first day's gift.
    if (mLoginGiftInfo.mGetedReward.size() > 6) {
        mLoginGiftInfo.mProgress = -1;
        mLoginGiftInfo.mGetedReward.clear();
    }
    // Only the amount is returned; nothing is credited to the player here.
    return _loginGiftReward[static_cast<std::size_t>(index)];
}

// Progress is the index of the highest target reached, or -1 for none. 1500 seconds are 25 whole
// minutes, which pass 10 and 20 and give 1; 599 seconds are 9 minutes and give -1.
void TaskDataManager::UpdateOnlineTaskInfo(std::int64_t onlineSecondsToday) {
    const std::int64_t minutes = onlineSecondsToday / 60;
    int progress = -1;
    for (int target : _onlineGiftTarget)
        if (minutes >= target) ++progress;
    SetOnlineTaskProgress(progress);
}

void TaskDataManager::SetOnlineTaskProgress(int progress) {
    if (progress > 4) return;
    mOnlineGiftInfo.mProgress = progress;
    if (!GiftsAllGeted()) Frame::Facade::Send(Frame::NotiConst::HUD_ONLINETASK_INFO, true);
}

int TaskDataManager::GetOnlineReward(int index) {
    if (index < 0 || index >= static_cast<int>(_onlineGiftReward.size())) return 0;
    if (!mOnlineGiftInfo.IsGeted(index)) mOnlineGiftInfo.mGetedReward.push_back(index);
    // The message that turns the mark off goes out only when the online and the login gifts are
    // both fully collected.
    if (GiftsAllGeted()) Frame::Facade::Send(Frame::NotiConst::HUD_ONLINETASK_INFO, false);
    return _onlineGiftReward[static_cast<std::size_t>(index)];
}

// Achievements and the login gift run across days and are left alone. No message is sent from
// here, and the save writes only while the manager is live.
void TaskDataManager::RestDialyTask() {
    for (auto& e : mDailyTaskList) {
        e.mProgress = 0;
        e.mGetOver = false;
    }
    mOnlineGiftInfo.mProgress = -1;
    mOnlineGiftInfo.mGetedReward.clear();
    SaveTaskData();
}

}  // namespace Economy
