/*
 * Drives TaskDataManager through the calls the game makes (progress reports, claims, logins, play
 * time, daily reset) and checks the counts, the messages sent to the HUD and the stored
 * TaskData.dat. The fixture installs a context with a temporary data folder and registers a
 * listener that records messages in order. Start puts the table rows in place before it creates
 * and initialises a fresh manager, because progress is built from the rows together with the
 * stored file. Calling Start again therefore acts as a restart, with the same or a changed table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "LogCapture.h"
#include "TempDir.h"
#include "economy/PersistentMaster.h"
#include "economy/TableDataManager.h"
#include "economy/TaskDataManager.h"
#include "frame/core/AppContext.h"
#include "frame/core/Controller.h"
#include "platform/storage/DataFolder.h"

using namespace Economy;
using ::testing::ElementsAre;

namespace {

// A view that keeps the name and body of every message it receives, in order, so tests can ask
// afterwards what was sent.
struct Listener : Frame::IView {
    std::vector<std::pair<std::string, std::any>> heard;
    void OnMessage(const Frame::IMessage& m) override { heard.emplace_back(m.Name(), m.Body()); }
    // The bodies of the messages with this name, oldest first. any_cast throws when a body is not
    // a bool, so this suits the badge messages; for others use Count, which looks at the name
    // alone.
    std::vector<bool> Flags(const std::string& name) const {
        std::vector<bool> out;
        for (const auto& [n, b] : heard)
            if (n == name) out.push_back(std::any_cast<bool>(b));
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& h : heard)
            n += h.first == name;
        return n;
    }
};

// Makes a row with the four members the progress logic is tested on; the rest keep their defaults.
DailyTaskTableData Daily(int id, eTaskType type, ResourceType target, int need) {
    DailyTaskTableData d;
    d.mBaseID = id;
    d.mTaskType = type;
    d.mTargetItemType = target;
    d.mNeedCount = need;
    return d;
}

class TaskProgressTest : public ::testing::Test {
protected:
    // The order of these members matters: data is built from dir.path(), so dir has to come first,
    // and it is destroyed after data.
    PlatformTest::TempDir dir;
    Platform::DataFolder data{dir.path()};
    Frame::AppContext context;
    Listener hud;
    // Initialised before the constructor body runs, so it holds the hook as it was before the
    // fixture replaces it.
    std::function<bool()> savedShowMoney = TaskDataManager::showMoney;
    TaskProgressTest() {
        context.data = &data;
        Frame::AppContext::Install(&context);
        Frame::Controller::Instance().RegisterViewCommand(
            &hud, {"Update_DailyTaskInfo", "Update_AcheivementTaskInfo", "HUD_DailyTask_Info",
                   "HUD_AchievementTask_Info", "HUD_OnlineTask_Info"});
        // Reads cash at each call, so a test switches the mode in the middle by setting the
        // member.
        TaskDataManager::showMoney = [this] { return cash; };
    }
    ~TaskProgressTest() override {
        // The flag must not outlive the fixture it reads.
        TaskDataManager::showMoney = std::move(savedShowMoney);
        // The manager goes first, while the controller and the context are still in place. The
        // table lists are static and would carry their rows into the next test if they were not
        // cleared.
        TaskDataManager::Release();
        TableDataManager::mDialyTaskTableData.clear();
        TableDataManager::mAchievementTaskTableData.clear();
        Frame::Controller::Release();
        Frame::AppContext::Install(nullptr);
    }
    // Sets up the tables and starts a new manager on them. The stored file and the messages
    // already heard are left as they are. The reference returned by an earlier call belongs to the
    // released manager and must not be used after this.
    TaskDataManager& Start(std::vector<DailyTaskTableData> daily,
                           std::vector<AchievementTaskTableData> achievements = {}) {
        TableDataManager::mDialyTaskTableData = std::move(daily);
        TableDataManager::mAchievementTaskTableData = std::move(achievements);
        TaskDataManager::Release();
        TaskDataManager& t = TaskDataManager::Instance();
        t.InitDataM();
        return t;
    }
    bool cash = false;
};

TEST_F(TaskProgressTest, TheAllDailyTasksTaskFinishesOnlyOnceTheOthersAreClaimed) {
    auto& t = Start({Daily(1, eTaskType::win, ResourceType::None, 3),
                     Daily(2, eTaskType::get, ResourceType::GOLD, 500),
                     Daily(3, eTaskType::finishAllDailyTask, ResourceType::None, 1)});
    for (int i = 0; i < 3; ++i)
        t.AppendTaskInfo(eTaskType::win, ResourceType::None, 1);
    // The first argument picks the list, true for daily tasks and false for achievements; the
    // second is the row's mBaseID.
    EXPECT_TRUE(t.TaskIsFinish(true, 1));
    EXPECT_EQ(hud.Flags("HUD_DailyTask_Info").back(), true);
    t.AppendTaskInfo(eTaskType::get, ResourceType::GOLD, 800);
    EXPECT_EQ(t.GetDailyTaskInfo(2)->mProgress, 500);  // capped at the need
    t.SetTaskGetOver(true, 1);
    // Task 2 is finished (500 of 500) but not claimed, so the meta task has not moved. Claiming it
    // on the next line completes the set and finishes task 3 within the same call.
    EXPECT_FALSE(t.TaskIsFinish(true, 3));
    t.SetTaskGetOver(true, 2);
    EXPECT_TRUE(t.TaskIsFinish(true, 3));
    EXPECT_TRUE(t.TaskIsGetOver(true, 2));
    // The last badge message says the meta task waits (the step before the nested call saw
    // nothing waiting).
    EXPECT_EQ(hud.Flags("HUD_DailyTask_Info").back(), true);
}

TEST_F(TaskProgressTest, TheAllDailyTasksStepCallsItselfAtMostOnce) {
    // A meta row that needs more than one step would recurse without end if the step called itself
    // freely.
    auto& t = Start({Daily(1, eTaskType::win, ResourceType::None, 1),
                     Daily(2, eTaskType::finishAllDailyTask, ResourceType::None, 1000000)});
    t.AppendTaskInfo(eTaskType::win, ResourceType::None, 1);
    t.SetTaskGetOver(true, 1);
    // One claim, one step: the nested call must not take a further step even though 1 of 1000000
    // is far from finished.
    EXPECT_EQ(t.GetDailyTaskInfo(2)->mProgress, 1);
    // No row has the type none, so this report matches nothing, yet the step at its end still runs
    // and moves the meta task from 1 to 2.
    t.AppendTaskInfo(eTaskType::none, ResourceType::None, 1);
    EXPECT_EQ(t.GetDailyTaskInfo(2)->mProgress, 2);
}

TEST_F(TaskProgressTest, WithoutCashModeTheWheelTaskNeitherLightsTheBadgeNorBlocks) {
    auto& t = Start({Daily(1, eTaskType::useLuckTurn, ResourceType::None, 1),
                     Daily(2, eTaskType::finishAllDailyTask, ResourceType::None, 1)});
    t.AppendTaskInfo(eTaskType::useLuckTurn, ResourceType::None, 1);
    // Step 3 is skipped for the wheel task, so the meta task was counted at once.
    EXPECT_TRUE(t.TaskIsFinish(true, 2));
    // With the meta task claimed, the wheel task is the one finished task still unclaimed, so the
    // badge below depends on it alone.
    t.SetTaskGetOver(true, 2);
    hud.heard.clear();
    // A report of type none and count 0 changes no progress and is used here just to have the
    // badges sent again.
    t.AppendTaskInfo(eTaskType::none, ResourceType::None, 0);
    EXPECT_THAT(hud.Flags("HUD_DailyTask_Info"), ElementsAre(false));
    cash = true;
    t.AppendTaskInfo(eTaskType::none, ResourceType::None, 0);
    // Nothing but the mode changed between the two reports: the finished wheel task now counts as
    // waiting, and the badge goes from false to true.
    EXPECT_THAT(hud.Flags("HUD_DailyTask_Info"), ElementsAre(false, true));
}

TEST_F(TaskProgressTest, ReportsMatchTypeAndTargetAndAlwaysSendTheBadges) {
    AchievementTaskTableData a;
    a.mBaseID = 9;
    a.mTaskType = eTaskType::get;
    a.mTargetItemType = ResourceType::Score;
    a.mNeedCount = 100;
    auto& t = Start({Daily(1, eTaskType::get, ResourceType::Score, 50)}, {a});
    // Matches neither row, so no update message goes out, but both badge messages do. The counts
    // of 1 also show that Start itself sends no badge.
    t.AppendTaskInfo(eTaskType::getSkin, ResourceType::None, 1);
    EXPECT_EQ(hud.Count("Update_DailyTaskInfo"), 0);
    EXPECT_EQ(hud.Count("HUD_DailyTask_Info"), 1);
    EXPECT_EQ(hud.Count("HUD_AchievementTask_Info"), 1);
    t.AppendTaskInfo(eTaskType::get, ResourceType::Score, 70);
    t.AppendTaskInfo(eTaskType::get, ResourceType::Score, -30);  // a score loss lowers it
    // The cap applies when progress is stored, and the surplus is lost: 70 becomes 50, and 50 - 30
    // is 20. The achievement needs 100, so it kept the full 70 and ends at 40.
    EXPECT_EQ(t.GetDailyTaskInfo(1)->mProgress, 20);
    EXPECT_EQ(t.GetAchivementTaskInfo(9)->mProgress, 40);
    EXPECT_EQ(hud.Count("Update_AcheivementTaskInfo"), 2);

    PlatformTest::LogCapture log;
    // An unknown id is answered with false and a log line, and claiming one is likewise logged and
    // otherwise ignored.
    EXPECT_FALSE(t.TaskIsFinish(true, 77));
    t.SetTaskGetOver(false, 78);
    EXPECT_TRUE(log.Contains("no daily task 77"));
    EXPECT_TRUE(log.Contains("no achievement task 78"));
}

TEST_F(TaskProgressTest, OnlineGiftFollowsWholeMinutesOfPlayToday) {
    auto& t = Start({});
    // Progress is the index of the last gift reached, with -1 for none. Gift 0 comes at 600 s and
    // gift 1 at 1200 s, so 599 s and 1199 s each fall one second short. Past the last gift it
    // stays at 3.
    const std::pair<std::int64_t, int> cases[] = {{0, -1},   {599, -1}, {600, 0},  {1199, 0},
                                                  {1200, 1}, {3600, 2}, {5400, 3}, {99999, 3}};
    for (const auto& [seconds, progress] : cases) {
        // The argument is the day's total, not an addition: 600 followed by 1199 still gives 0,
        // where a sum would have passed the 1200 s of gift 1.
        t.UpdateOnlineTaskInfo(seconds);
        EXPECT_EQ(t.GetOnlinePrograss(), progress) << seconds << " s";
    }
    // Asking for the reward also claims it, as the next check shows.
    EXPECT_EQ(t.GetOnlineReward(2), 60);
    EXPECT_TRUE(t.OnlineRewardIsGeted(2));
}

TEST_F(TaskProgressTest, LoginGiftCountsDaysAndStartsANewCycleAfterSevenClaims) {
    auto& t = Start({});
    // Progress starts at -1, so the first login makes it 0. It counts on past the last gift, index
    // 6, and reaches 8 after nine logins, since logins alone never start a new cycle.
    for (int day = 0; day < 9; ++day) {
        t.AddLoginTaskProgress();
        EXPECT_EQ(t.GetLoginPrograss(), day);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.GetLoginReward(i), TaskDataManager::_loginGiftReward[i]);
    EXPECT_EQ(t.GetLoginPrograss(), 8);
    hud.heard.clear();
    // The seventh claim completes the set: it still pays its 140, then progress returns to -1 and
    // the list of claims is emptied. The next login is day 0 of a new cycle, with gift 0 open
    // again.
    EXPECT_EQ(t.GetLoginReward(6), 140);
    EXPECT_EQ(t.GetLoginPrograss(), -1);
    EXPECT_TRUE(t.GetLoginGiftInfo().mGetedReward.empty());
    t.AddLoginTaskProgress();
    EXPECT_EQ(t.GetLoginPrograss(), 0);
    EXPECT_FALSE(t.LoginRewardIsGeted(0));
}

TEST_F(TaskProgressTest, DailyResetLeavesNoOnlineGiftBeforeAnyPlay) {
    AchievementTaskTableData a;
    a.mBaseID = 5;
    a.mTaskType = eTaskType::win;
    a.mTargetItemType = ResourceType::None;
    a.mNeedCount = 10;
    auto& t = Start({Daily(1, eTaskType::win, ResourceType::None, 1)}, {a});
    // Counts for the daily task and for achievement 5 alike; the reset below must clear the first
    // and keep the second.
    t.AppendTaskInfo(eTaskType::win, ResourceType::None, 1);
    t.SetTaskGetOver(true, 1);
    t.UpdateOnlineTaskInfo(1800);
    // Claims a gift so that the reset has an entry to remove from the claimed list.
    t.GetOnlineReward(0);
    t.AddLoginTaskProgress();
    t.RestDialyTask();
    EXPECT_EQ(t.GetOnlinePrograss(), -1);  // not 0: gift 0 is not claimable yet
    EXPECT_TRUE(t.GetOnlineGiftInfo().mGetedReward.empty());
    EXPECT_EQ(t.GetDailyTaskInfo(1)->mProgress, 0);
    EXPECT_FALSE(t.TaskIsGetOver(true, 1));
    EXPECT_EQ(t.GetAchivementTaskInfo(5)->mProgress, 1);
    EXPECT_EQ(t.GetLoginPrograss(), 0);
    // The test never calls SaveTaskData, so the reset itself must have written the file, with -1
    // in it.
    EXPECT_NE(data.ReadText("TaskData.dat").find("\"mOnlineGiftInfo\":{\"mProgress\":-1"),
              std::string::npos);
}

TEST_F(TaskProgressTest, StoredProgressSurvivesATableChange) {
    auto& t = Start({Daily(1, eTaskType::win, ResourceType::None, 5),
                     Daily(2, eTaskType::win, ResourceType::None, 9)});
    t.AppendTaskInfo(eTaskType::win, ResourceType::None, 4);
    // The claim is recorded although the task stands at 4 of 5: SetTaskGetOver does not ask
    // whether the task is finished.
    t.SetTaskGetOver(true, 1);
    t.AddLoginTaskProgress();
    t.SaveTaskData();
    // An ordered_json keeps the keys in file order, so the comparison below also pins the order of
    // the members; the plain json type would sort them.
    auto stored = nlohmann::ordered_json::parse(data.ReadText("TaskData.dat"));
    EXPECT_TRUE(stored.contains(Economy::PersistentMaster::kSequenceKey));
    // The sequence key is checked for presence and then removed, so the exact text below does not
    // depend on its value.
    stored.erase(Economy::PersistentMaster::kSequenceKey);
    EXPECT_EQ(stored.dump(),
              R"({"mAcheivementTaskList":[],"mDailyTaskList":[{"mID":1,"mProgress":4,)"
              R"("mGetOver":true},{"mID":2,"mProgress":4,"mGetOver":false}],)"
              R"("mOnlineGiftInfo":{"mProgress":-1,"mGetedReward":[]},)"
              R"("mLoginGiftInfo":{"mProgress":0,"mGetedReward":[]}})");

    // Row 1 is gone, row 2 has moved to the front and row 3 is new. Stored entries are matched by
    // id: by position, task 3 would have inherited the 4 of the old second entry.
    auto& u = Start({Daily(2, eTaskType::win, ResourceType::None, 9),
                     Daily(3, eTaskType::cost, ResourceType::Undo, 2)});
    EXPECT_EQ(u.GetDailyTaskInfo(1), nullptr);
    EXPECT_EQ(u.GetDailyTaskInfo(2)->mProgress, 4);
    EXPECT_EQ(u.GetDailyTaskInfo(3)->mProgress, 0);
    EXPECT_EQ(u.GetLoginPrograss(), 0);
}

TEST_F(TaskProgressTest, ASecondShutDownDoesNotOverwriteTheProgress) {
    auto& t = Start({Daily(1, eTaskType::win, ResourceType::None, 5)});
    t.AppendTaskInfo(eTaskType::win, ResourceType::None, 2);
    t.DestroyM();
    // The second call must leave the file as the first one wrote it, with progress 2.
    t.DestroyM();
    EXPECT_NE(data.ReadText("TaskData.dat").find("\"mProgress\":2"), std::string::npos);
}

TEST_F(TaskProgressTest, StoredNumbersOutsideTheirRangeAreNotTaken) {
    // The stored text continues a document that the loop below opens inside mDailyTaskList, so
    // each one has to close the entry, the array and the whole object itself.
    struct Case {
        const char* name;
        const char* stored;  // the daily entry of task 1 and the login gift
        int progress, loginProgress;
        std::vector<std::int32_t> claimed;
        bool getOver;
    };
    // A refused number leaves its field at the default: progress 0, login progress -1, flag false.
    // 2147483647 fits its type but leaves no room to add one, and -2 lies below the -1 that means
    // no login yet. The id 4294967297 is 2^32 + 1 and, cut to 32 bits, would pass for task 1. In
    // [-1,2.5,3] just the 3 is a usable gift index.
    const Case cases[] = {
        {"in range",
         R"({"mID":1,"mProgress":4,"mGetOver":true}],"mLoginGiftInfo":)"
         R"({"mProgress":2,"mGetedReward":[0,1]}})",
         4,
         2,
         {0, 1},
         true},
        // Each would have thrown at the start or converted undefinedly.
        {"a text and a number for a flag",
         R"({"mID":1,"mProgress":"4","mGetOver":1}],)"
         R"("mLoginGiftInfo":{"mProgress":"x"}})",
         0,
         -1,
         {},
         false},
        {"past any range",
         R"({"mID":1,"mProgress":1e300}],"mLoginGiftInfo":)"
         R"({"mProgress":18446744073709551615,"mGetedReward":[-1,2.5,3]}})",
         0,
         -1,
         {3},
         false},
        {"no room for the next count",
         R"({"mID":1,"mProgress":2147483647}],)"
         R"("mLoginGiftInfo":{"mProgress":-2}})",
         0,
         -1,
         {},
         false},
        {"an id past its type", R"({"mID":4294967297,"mProgress":4}]})", 0, -1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before Start, because the file is read while the manager initialises.
        data.WriteTextAtomic(
            "TaskData.dat",
            std::string(R"({"mAcheivementTaskList":[],"mDailyTaskList":[)") + c.stored);
        // A pointer, since the reference Start returns has to outlive the statement inside
        // ASSERT_NO_THROW.
        TaskDataManager* t = nullptr;
        ASSERT_NO_THROW(t = &Start({Daily(1, eTaskType::win, ResourceType::None, 5)}));
        EXPECT_EQ(t->GetDailyTaskInfo(1)->mProgress, c.progress);
        EXPECT_EQ(t->GetDailyTaskInfo(1)->mGetOver, c.getOver);
        EXPECT_EQ(t->GetLoginPrograss(), c.loginProgress);
        EXPECT_EQ(t->GetLoginGiftInfo().mGetedReward, c.claimed);
    }
}

// A stored number of the wrong kind or beyond the field's range was converted anyway: 1e300
// was an undefined conversion, a text or a number where a flag belongs threw out of the start,
// and 2^32 + 3 was taken as 3. Such a member is passed over; the rest of the record is taken.
TEST_F(TaskProgressTest, StoredNumberOfTheWrongKindOrRangeIsPassedOver) {
    struct Case {
        const char* entry;  // the stored entry of task 1; task 2 is stored as progress 3
        const char* gift;   // the stored login gift
        int progress;
        bool over;
        int giftProgress;
        std::vector<int> claimed;
    };
    // Members are judged one by one: in the first case 1e300 is dropped while the flag beside it
    // is kept. An id stored as "1" or 1.0 is not an integer, so that entry belongs to no task and
    // task 1 stays at 0. In [4294967296,1] the first number would become 0 in 32 bits and claim
    // the wrong gift.
    const Case cases[] = {
        {R"({"mID":1,"mProgress":1e300,"mGetOver":true})", R"({"mProgress":1})", 0, true, 1, {}},
        {R"({"mID":1,"mProgress":4294967299})", R"({"mProgress":1e300})", 0, false, -1, {}},
        {R"({"mID":1,"mProgress":"4","mGetOver":1})", R"({"mProgress":"2"})", 0, false, -1, {}},
        {R"({"mID":"1","mProgress":4})",
         R"({"mProgress":2,"mGetedReward":[4294967296,1]})",
         0,
         false,
         2,
         {1}},
        {R"({"mID":1.0,"mProgress":4})", R"({"mProgress":-9223372036854775808})", 0, false, -1, {}},
        {R"({"mID":1,"mProgress":4,"mGetOver":true})",
         R"({"mProgress":0,"mGetedReward":[0.5,"1",0]})",
         4,
         true,
         0,
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(data.WriteTextAtomic("TaskData.dat", std::string(R"({"mDailyTaskList":[)") +
                                                             c.entry +
                                                             R"(,{"mID":2,"mProgress":3}],)"
                                                             R"("mLoginGiftInfo":)" +
                                                             c.gift + "}"));
        auto& t = Start({Daily(1, eTaskType::win, ResourceType::None, 5),
                         Daily(2, eTaskType::win, ResourceType::None, 9)});
        EXPECT_EQ(t.GetDailyTaskInfo(1)->mProgress, c.progress);
        EXPECT_EQ(t.GetDailyTaskInfo(1)->mGetOver, c.over);
        // Task 2 is stored after the bad entry, so its 3 shows that reading went on past it.
        EXPECT_EQ(t.GetDailyTaskInfo(2)->mProgress, 3);
        EXPECT_EQ(t.GetLoginPrograss(), c.giftProgress);
        EXPECT_EQ(t.GetLoginGiftInfo().mGetedReward, c.claimed);
        t.DestroyM();
    }
}

// A stored login gift progress of 2^31 - 1 overflowed twice: in the question whether every gift
// reached is claimed (which then said yes with none claimed) and on the next day's login.
TEST_F(TaskProgressTest, ALoginGiftProgressAtTheTopOfItsRangeIsNotTakenAndCannotOverflow) {
    ASSERT_TRUE(data.WriteTextAtomic(
        "TaskData.dat", R"({"mLoginGiftInfo":{"mProgress":2147483647,"mGetedReward":[0]}})"));
    auto& t = Start({Daily(1, eTaskType::win, ResourceType::None, 5)});
    // A count with no room for the next login is no count of ours: the gift starts over.
    EXPECT_EQ(t.GetLoginPrograss(), -1);
    // Counts from -1 to 0, just like the first login of a new player.
    t.AddLoginTaskProgress();
    EXPECT_EQ(t.GetLoginPrograss(), 0);
}

}  // namespace
