#pragma once

#include <cstdint>
#include <string>

#include "platform/device/IDateTimeSource.h"
#include "platform/sdk/ILocalNotifications.h"
#include "services/NotificationInfo.h"

namespace Services {

// The reminders' channel and the scheduling operations, over the device's notification service
// (on the desktop the schedule file of Platform::LocalNotificationSchedule). The service and
// the clock are the running game's unless Use() set others.
class AndroidNotificationSender {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kObjectName = "NotificationBehaviour";
    static constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;

    virtual ~AndroidNotificationSender() = default;

    // Once per run: resets the channel (cancelling what an earlier run left scheduled) and
    // makes the persistent object kObjectName with its NotificationManager. Needs a running
    // engine and game.
    static void Init();
    static bool IsInitialized() { return _isInitialized; }
    // The counter back to 1, everything scheduled cancelled, the channel registered.
    static void ResetNotificationChannel();
    // Today at `hour`:00:00 local time, or tomorrow when that has passed.
    static void SendNotification(const std::string& title, const std::string& text, int hour,
                                 bool cycle);
    // Nothing when `fireTime` has passed.
    static void SendNotification(const std::string& title, const std::string& text,
                                 const Platform::LocalDateTime& fireTime, bool cycle);
    static void SendNotification(const NotificationInfo& info);

    static const Platform::NotificationChannel& Channel();
    static int notificationId() { return _notificationId; }

    // Uses `service` and `dates` instead of the game's (tests); both must outlive their use.
    // Use(nullptr, nullptr) goes back to the game's, and a new run starts uninitialised.
    static void Use(Platform::ILocalNotifications* service, const Platform::IDateTimeSource* dates);

protected:
    static Platform::ILocalNotifications* Service();
    static const Platform::IDateTimeSource* Dates();

private:
    static inline int _notificationId = 1;
    static inline bool _isInitialized = false;
};

}  // namespace Services
