#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "economy/ResourceType.h"
#include "economy/TaskInfo.h"
#include "frame/core/Singleton.h"
#include "platform/core/HookTable.h"

namespace Economy {

// Progress on the daily tasks, the achievements, the online gift (minutes of play today) and the
// login gift (days started), stored as the document "TaskData". Every countable event is
// reported to AppendTaskInfo; the HUD and task screens hear about changes through messages.
class TaskDataManager : public Frame::Singleton<TaskDataManager> {
public:
    static constexpr const char* kDocument = "TaskData";
    static constexpr int _LoginGiftCD = 7;
    static constexpr std::array<int, 4> _onlineGiftTarget{10, 20, 60, 90};
    static constexpr std::array<int, 7> _loginGiftReward{20, 40, 60, 80, 100, 120, 140};
    static constexpr std::array<int, 4> _onlineGiftReward{20, 40, 60, 100};

    // Whether cash features are shown; while not, lucky-wheel tasks count for no badge and do not
    // hold back the all-daily-tasks task. The match controller's flag once it exists.
    static std::function<bool()> showMoney;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"TaskDataManager", {Platform::Required("showMoney", showMoney)}};
    }

    // Entries for every table row, then the stored progress.
    void InitDataM() override;
    // Saves, then clears.
    void DestroyM() override;
    void LoadTaskData();
    void SaveTaskData();
    void Clear();

    // Counts an event on every matching task (progress capped at the need; a negative amount
    // lowers it), keeps the all-daily-tasks task in step (one nested step at most) and sends the
    // messages.
    void AppendTaskInfo(eTaskType taskType, ResourceType resType, int amount);
    void SetTaskGetOver(bool isDialy, int id);
    bool TaskIsFinish(bool isDialy, int id);
    bool TaskIsGetOver(bool isDialy, int id);
    DailyTaskInfo* GetDailyTaskInfo(int id);
    AchievementTaskInfo* GetAchivementTaskInfo(int id);
    std::vector<DailyTaskInfo>& GetAllDialyTaskList() { return mDailyTaskList; }
    std::vector<AchievementTaskInfo>& GetAllAchivementTaskList() { return mAcheivementTaskList; }

    void AddLoginTaskProgress();
    int GetLoginReward(int index);
    bool LoginRewardIsGeted(int index) const { return mLoginGiftInfo.IsGeted(index); }
    int GetLoginPrograss() const { return mLoginGiftInfo.mProgress; }
    const LoginGiftInfo& GetLoginGiftInfo() const { return mLoginGiftInfo; }

    // Recomputes the online gift from today's play time (the player record's seconds).
    void UpdateOnlineTaskInfo(std::int64_t onlineSecondsToday);
    void SetOnlineTaskProgress(int progress);
    int GetOnlineReward(int index);
    bool OnlineRewardIsGeted(int index) const { return mOnlineGiftInfo.IsGeted(index); }
    int GetOnlinePrograss() const { return mOnlineGiftInfo.mProgress; }
    const OnlineGiftInfo& GetOnlineGiftInfo() const { return mOnlineGiftInfo; }

    // The daily reset: daily tasks back to 0 and unclaimed, the online gift to none reached
    // (-1) until the next play-time update; then saves.
    void RestDialyTask();

    nlohmann::ordered_json ToJson() const;
    // Whether the lists hold the player's progress (loaded and not yet let go).
    bool IsLive() const { return live_; }

private:
    void AppendOnce(eTaskType taskType, ResourceType resType, int amount);
    bool GiftsAllGeted() const { return mOnlineGiftInfo.mAllGeted() && mLoginGiftInfo.mAllGeted(); }

    std::vector<AchievementTaskInfo> mAcheivementTaskList;
    std::vector<DailyTaskInfo> mDailyTaskList;
    OnlineGiftInfo mOnlineGiftInfo;
    LoginGiftInfo mLoginGiftInfo;
    bool inMetaStep_ = false;
    // Between InitDataM and DestroyM. Shut-down can run twice (quit, then the entry's
    // destruction): only the first may save, or the second would write the cleared lists over
    // the player's progress.
    bool live_ = false;
};

}  // namespace Economy
