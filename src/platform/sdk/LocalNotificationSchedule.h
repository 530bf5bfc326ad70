#pragma once

#include <vector>

#include "platform/device/IDateTimeSource.h"
#include "platform/sdk/ILocalNotifications.h"

namespace Platform {

class DataFolder;

// The desktop's notification service: a desktop cannot wake a closed program, so the schedule
// is a JSON document kFileName in the data folder, rewritten (atomically) after every change:
//     {"channels":[{"id":..,"title":..,"description":..,"importance":4,...}],
//      "notifications":[{"id":1,"channel":"channel_id","title":..,"text":..,
//                        "fireTime":"2026-12-26 19:00:00","fireTimeMillis":..,
//                        "repeatSeconds":86400}]}
// "fireTime" is the device-local time of "fireTimeMillis"; "repeatSeconds" is 0 for a
// notification that fires once. Cancelling empties the list. The folder and the clock must
// outlive the schedule.
class LocalNotificationSchedule final : public ILocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    LocalNotificationSchedule(DataFolder& folder, const IDateTimeSource& dates)
        : folder_(folder), dates_(dates) {}

    void RegisterChannel(const NotificationChannel& channel) override;
    bool Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;

    const std::vector<ScheduledNotification>& pending() const { return pending_; }

private:
    bool Write();

    DataFolder& folder_;
    const IDateTimeSource& dates_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> pending_;
};

}  // namespace Platform
