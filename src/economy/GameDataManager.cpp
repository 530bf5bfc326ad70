/*
 * Owns the player record from loading to saving. LoginInit loads or creates it and grants a new
 * day's login; EnterPlayWorld then ties saving, online time and the change of day to the clock's
 * events. The login time in the record decides what counts as a new day, so it is moved forward
 * only after that test. Most methods do nothing while no record exists.
 */
#include "economy/GameDataManager.h"

#include "economy/LuckTrunPanel.h"
#include "economy/PersistentMaster.h"
#include "economy/TaskDataManager.h"
#include "frame/core/AppContext.h"
#include "frame/core/StartupTrace.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "services/MyLantern.h"
#include "services/TimeManager.h"

namespace Economy {

using Services::TimeManager;

// The time service is preferred and the device clock stands in without it; LocalDate makes the
// same choice, so both follow one source.
std::int64_t GameDataManager::Now() const {
    if (TimeManager* clock = TimeManager::Instance()) return clock->GetTimeStamp();
    return Frame::AppContext::Current().device->NowUnixMillis();
}

Platform::LocalDateTime GameDataManager::LocalDate(std::int64_t ms) const {
    if (TimeManager* clock = TimeManager::Instance()) return clock->TicksToDate(ms);
    return Frame::AppContext::Current().device->clock().ToLocal(ms);
}

// Calendar dates are compared, not elapsed time: from 23:50 to 00:10 is a new day, from 00:10 to
// 23:50 is not.
bool GameDataManager::IsNewDay(std::int64_t ms) const {
    return TimeManager::DateBefore(LocalDate(ms), LocalDate(Now()));
}

void GameDataManager::NoteLogin() {
    // The last day seen only moves forward: a clock set back and then forward again must not
    // make a new day of a date already had.
    const std::int64_t now = Now();
    if (now >= mPlayerData->mLoginTime) {
        mPlayerData->mLoginTime = now;
        return;
    }
    // An earlier hour of the same date also keeps the stored time, but only an earlier date is
    // logged.
    if (TimeManager::DateBefore(LocalDate(now), LocalDate(mPlayerData->mLoginTime)))
        Platform::Log::Warning(
            "the clock is behind the last day seen ({} ms earlier); no new day until it is past",
            mPlayerData->mLoginTime - now);
}

void GameDataManager::InitDataM() {
    Frame::StartupTrace::Step("GameDataManager.InitDataM");
    Platform::Log::Debug("GameDataManager--------InitDataM");
    LoginInit(Frame::AppContext::Current().device->DeviceId());
}

// Nothing is saved here unless an owed prize is paid; otherwise the changes wait in memory for a
// later Save.
void GameDataManager::LoginInit(const std::string& uId) {
    TaskDataManager& tasks = TaskDataManager::Instance();
    const nlohmann::ordered_json shape = PlayerData{}.ToJson();
    if (auto doc = PersistentMaster::Current().GetJSONData(kDocument, &shape)) {
        mPlayerData = std::make_unique<PlayerData>(PlayerData::FromJson(*doc));
        offLineTimeAtStart = mPlayerData->mOffLineTime;
    } else {
        offLineTimeAtStart = 0;
        mPlayerData = std::make_unique<PlayerData>();
        mPlayerData->creatTime = Now();
        mPlayerData->uId = uId;
        tasks.AppendTaskInfo(eTaskType::loginDays, ResourceType::None, 1);
        tasks.AddLoginTaskProgress();
        // With the login time set to now, the test below finds no new day and the first login is
        // counted once.
        mPlayerData->mLoginTime = Now();
        for (const char* e :
             {"AppLovin_AdsRev", "KestrelAds_Rev", "FaceBook_AdsRev", "Meridian_AdsRev"})
            Services::MyLantern::LanternCostomEvent(e);
    }
    if (IsNewDay(mPlayerData->mLoginTime)) {
        // The login is counted after the resets, so they cannot wipe it. One day is added however
        // many were missed.
        mPlayerData->ResetEveryDay();
        tasks.RestDialyTask();
        tasks.AddLoginTaskProgress();
        tasks.AppendTaskInfo(eTaskType::loginDays, ResourceType::None, 1);
    }
    // This must follow the new-day test, which needs the previous login time.
    NoteLogin();
    // A wheel prize whose game ended before it was taken is the player's: paid now, once.
    if (LuckTrunPanel::PayOwedPrize(*mPlayerData)) Save();
}

void GameDataManager::StartNewDay() {
    if (!mPlayerData) return;
    // The day event follows the clock; only a date later than the last one seen is a new day.
    if (!IsNewDay(mPlayerData->mLoginTime)) return;
    TaskDataManager& tasks = TaskDataManager::Instance();
    mPlayerData->ResetEveryDay();
    tasks.RestDialyTask();
    tasks.AddLoginTaskProgress();
    tasks.AppendTaskInfo(eTaskType::loginDays, ResourceType::None, 1);
    // Once the login time is today's, another day event on the same date stops at the check above.
    NoteLogin();
    Save();
}

void GameDataManager::Save() {
    if (!mPlayerData) return;
    // Without the time service the earlier offline time is kept rather than replaced by the
    // device's.
    if (TimeManager::Instance() != nullptr) mPlayerData->mOffLineTime = Now();
    PersistentMaster::Current().SaveJSON(mPlayerData->ToJson(), kDocument);
    if (TaskDataManager::Exists()) TaskDataManager::Instance().SaveTaskData();
}

bool GameDataManager::StageForCommit(Platform::Preferences& prefs) const {
    bool ok = true;
    if (mPlayerData) ok = PersistentMaster::Stage(prefs, mPlayerData->ToJson(), kDocument);
    // Stage stands before ok in the condition, so the task document is staged even when the record
    // was refused, while the result stays false. With nothing to stage the result is true.
    if (TaskDataManager::Exists() && TaskDataManager::Instance().IsLive())
        ok = PersistentMaster::Stage(prefs, TaskDataManager::Instance().ToJson(),
                                     TaskDataManager::kDocument) &&
             ok;
    return ok;
}

void GameDataManager::RestSingleData() {
    if (mPlayerData) mPlayerData->RestEverySingle();
}

void GameDataManager::EnterPlayWorld() {
    Frame::StartupTrace::Step("GameDataManager.EnterPlayWorld");
    onEnterPlayWorld.Invoke();
    TimeManager* clock = TimeManager::Instance();
    // The remembered clock keeps a second entry into play from adding the handlers again; a
    // different clock gets its own set.
    if (clock != nullptr && subscribedTo_.Get() != clock) {
        auto onMinute = [this](const Frame::EventDispatcher::Args& a) {
            // An event without arguments is ignored, but a first argument that is not an int makes
            // any_cast throw.
            if (a.empty()) return;
            const int minute = std::any_cast<int>(a[0]);
            // Minute 2 gives 3 and saves; 3 and 4 give 4 and 5 and do not; 5 saves again.
            if ((minute + 1) % 3 == 0) Save();
        };
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, *clock, "GameDataManager.OnMinute",
                        onMinute);
        // Without network time the device's minute keeps the periodic save going.
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_LOCALMINUTE, *clock, "GameDataManager.OnMinute",
                        onMinute);
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, *clock, "GameDataManager.OnDay",
                        [this](const Frame::EventDispatcher::Args&) { StartNewDay(); });
        clock->AddEvent(
            TimeManager::EVENT_TIMEFLOW_SECOND, *clock, "GameDataManager.OnSecond",
            [this](const Frame::EventDispatcher::Args&) {
                // Seconds that pass before a record exists are not counted. The online task
                // receives the day's running total, not a step of one.
                if (!mPlayerData) return;
                mPlayerData->mOnlineTimeAll += 1;
                mPlayerData->mOnlineTimeCurDay += 1;
                TaskDataManager::Instance().UpdateOnlineTaskInfo(mPlayerData->mOnlineTimeCurDay);
            });
        subscribedTo_ = Platform::Handle<Platform::Component>(clock);
    }
    // This save runs even without a clock, when no periodic save has been set up.
    Save();
}

}  // namespace Economy
