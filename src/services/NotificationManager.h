#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/HookTable.h"
#include "services/AndroidNotificationSender.h"

namespace Services {

// Schedules the reminders when the player leaves (the game is paused or quits) and clears them
// when the player comes back. Made by AndroidNotificationSender::Init on a persistent object.
class NotificationManager : public Platform::Component, public AndroidNotificationSender {
public:
    static constexpr const char* NOTIFICATION_0 = "Your revenue is full! Come and claim it!";
    static constexpr const char* NOTIFICATION_12 = "Hi! Remember to come back for your money!";
    static constexpr const char* NOTIFICATION_NEXTLOGINGIFT = "Your $10 is ready! Don't miss it!";
    static constexpr int kEveningHour = 19;
    static constexpr int kNoonHour = 12;
    static constexpr const char* kDefaultTitle = "Solitaire";

    // What the reminders depend on, read when the player leaves.
    struct LeavingFacts {
        bool cashMode = false;
        bool nextLoginGiftTaken = true;
        std::int64_t createdMillis = 0;  // the player record's creation, epoch milliseconds
    };
    // Set by the game at start-up; without it (or when it has no answer) only the evening
    // reminder is scheduled.
    static std::function<std::optional<LeavingFacts>()> facts;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"NotificationManager", {Platform::Required("facts", facts)}};
    }

    // The player leaves: the evening reminder; in cash mode the noon one and, while the
    // next-login gift is waiting, the gift reminder at the next return of the time of day the
    // record was made.
    void ScheduleForLeaving();
    // The reminders carry the game's name (the app_name setting).
    static std::string Title();
    void NotificationMessage(const std::string& contents, int hour, bool cycle);
    void NotificationMessage(const std::string& contents, const Platform::LocalDateTime& nextTime,
                             bool cycle);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // A quit comes after the pause of the same leaving on some platforms: one schedule only.
    bool scheduled_ = false;
};

}  // namespace Services
