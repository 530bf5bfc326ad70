#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// A channel notifications are posted on, as a phone's notification service takes it.
struct NotificationChannel {
    std::string id;
    std::string title;
    std::string description;
    int importance = 3;  // 4: high
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;  // 1: public
};

// One notification to fire at `fireTimeMillis` (epoch milliseconds), every
// `repeatIntervalMillis` after that when it is not 0.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::int64_t fireTimeMillis = 0;
    std::int64_t repeatIntervalMillis = 0;
};

// The seam to the device's local-notification scheduler. Main thread only.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // False when it could not be scheduled (logged by the implementation).
    virtual bool Schedule(const ScheduledNotification& notification) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace Platform
