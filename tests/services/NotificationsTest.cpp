// The reminders in the running game: scheduled in the data folder's schedule file when the
// player leaves, cleared when the player comes back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "economy/GameDataManager.h"
#include "economy/TaskDataManager.h"
#include "platform/core/Engine.h"
#include "platform/sdk/LocalNotificationSchedule.h"
#include "platform/storage/DataFolder.h"
#include "services/NotificationManager.h"

using namespace FrameTest;
using Services::NotificationManager;

namespace {

// Plays the game and reads back the schedule file it writes on a pause. The tests replace the
// global showMoney function, so the fixture keeps the earlier one and puts it back when it is
// destroyed; otherwise later tests would run with the last case's cash mode.
class NotificationsTest : public GameFixture {
protected:
    std::function<bool()> previousCashMode = Economy::TaskDataManager::showMoney;
    ~NotificationsTest() override { Economy::TaskDataManager::showMoney = previousCashMode; }

    void Boot() {
        StartGame();
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    }
    static Platform::LocalDateTime At(int year, int month, int day, int hour, int minute) {
        Platform::LocalDateTime t;
        t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute;
        return t;
    }
    // An empty text gives a null value instead of a parse error. Looking up a name in a constant
    // null value throws, so Reminders needs a schedule that has been written.
    nlohmann::json Schedule() {
        const std::string text = Platform::DataFolder(dir.path())
                                     .ReadText(Platform::LocalNotificationSchedule::kFileName);
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }
    // Each scheduled reminder as "text @ local time / repeat seconds".
    std::vector<std::string> Reminders() {
        std::vector<std::string> out;
        // Held in a variable because the loop walks a reference into it; looping over
        // Schedule()["notifications"] directly would leave that reference pointing into a
        // destroyed temporary.
        const nlohmann::json schedule = Schedule();
        for (const auto& n : schedule["notifications"])
            out.push_back(n["text"].get<std::string>() + " @ " + n["fireTime"].get<std::string>() +
                          " / " + std::to_string(n["repeatSeconds"].get<std::int64_t>()));
        return out;
    }
    Economy::PlayerData& Player() { return *Economy::GameDataManager::Instance().mPlayerData; }
};

TEST_F(NotificationsTest, LeavingSchedulesTheRemindersOfThePlayersCaseAndComingBackClearsThem) {
    Boot();
    const std::string evening = NotificationManager::NOTIFICATION_0;
    const std::string noon = NotificationManager::NOTIFICATION_12;
    const std::string gift = NotificationManager::NOTIFICATION_NEXTLOGINGIFT;
    // The evening reminder comes at the next 19:00 and repeats daily: leaving at 20:00 moves it to
    // tomorrow, on 31 December into the new year. The noon one follows the same rule for 12:00 but
    // needs cash mode. The gift reminder needs cash mode and a gift not yet taken, and does not
    // repeat.
    const struct {
        const char* name;
        Platform::LocalDateTime leaving;
        bool cash;
        bool giftTaken;
        std::vector<std::string> expected;
    } cases[] = {
        {"at 20:00 without cash mode",
         At(2026, 3, 1, 20, 0),
         false,
         false,
         {evening + " @ 2026-03-02 19:00:00 / 86400"}},
        {"at 10:00 in cash mode, the gift waiting",
         At(2026, 3, 1, 10, 0),
         true,
         false,
         {evening + " @ 2026-03-01 19:00:00 / 86400", noon + " @ 2026-03-01 12:00:00 / 86400",
          gift + " @ 2026-03-02 09:15:00 / 0"}},
        {"at 13:00 in cash mode, the gift taken",
         At(2026, 3, 1, 13, 0),
         true,
         true,
         {evening + " @ 2026-03-01 19:00:00 / 86400", noon + " @ 2026-03-02 12:00:00 / 86400"}},
        {"on the last day of the year",
         At(2026, 12, 31, 23, 30),
         false,
         false,
         {evening + " @ 2027-01-01 19:00:00 / 86400"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made three days before, at 09:15.
        Player().creatTime = dates.FromLocal(At(2026, 2, 26, 9, 15));
        // The gift reminder keeps the time of day at which the player was made: leaving on 1 March
        // at 10:00 puts it at 09:15 on 2 March.
        Player().mGetNextLoginGift = c.giftTaken;
        Economy::TaskDataManager::showMoney = [cash = c.cash] { return cash; };
        // The date has to be set before the pause, since the fire times are worked out from it as
        // the game is paused.
        dates.SetLocalNow(c.leaving);
        runner->engine().NotifyPause(true);
        EXPECT_EQ(Reminders(), c.expected);
        const nlohmann::json schedule = Schedule();
        for (const auto& n : schedule["notifications"]) {
            EXPECT_EQ(n["title"], NotificationManager::kDefaultTitle);
            EXPECT_EQ(n["channel"], "channel_id");
        }
        runner->engine().NotifyPause(false);
        EXPECT_TRUE(Reminders().empty()) << "coming back clears them";
    }
    // Clearing removes the reminders but not the channel, and the repeated pauses above must not
    // have added a second one.
    const nlohmann::json schedule = Schedule();
    const auto& channels = schedule["channels"];
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]["id"], "channel_id");
    EXPECT_EQ(channels[0]["title"], "Default Channel");
    EXPECT_EQ(channels[0]["description"], "Generic notifications");
    EXPECT_EQ(channels[0]["importance"], 4);
    EXPECT_EQ(channels[0]["lockScreenVisibility"], 1);
}

TEST_F(NotificationsTest, ClosingTheWindowSchedulesOnceAndTheNextStartClearsTheSchedule) {
    Boot();
    dates.SetLocalNow(At(2026, 3, 1, 20, 0));
    runner->engine().OnWindowClose();  // the pause, then the quit
    // The close passes through the pause and the quit, yet leaves one reminder, the evening one:
    // the quit does not schedule it again.
    EXPECT_EQ(Reminders().size(), 1u);
    Restart();
    // Starts on the same data folder, so the reminder left by the closed game is there to be
    // cleared.
    StartGame();
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    EXPECT_TRUE(Reminders().empty()) << "the player is back";
    EXPECT_TRUE(Services::AndroidNotificationSender::IsInitialized());
}

TEST_F(NotificationsTest, TheTitleIsTheGamesNameSetting) {
    auto o = Options();
    // Takes the place of the default title, which the first test sees because it sets no name.
    o.config[Frame::AppConfig::kAppName] = "Klondike Plus";
    StartGame(std::move(o));
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    runner->engine().NotifyPause(true);
    const nlohmann::json schedule = Schedule();
    // Has to stop the test here if the list is empty, because indexing a constant empty array is
    // undefined.
    ASSERT_FALSE(schedule["notifications"].empty());
    EXPECT_EQ(schedule["notifications"][0]["title"], "Klondike Plus");
}

}  // namespace
