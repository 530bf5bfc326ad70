/*
 * Schedules up to three reminders when the game is paused or quits, and resets the notification
 * channel on return. Both leaving paths meet in ScheduleForLeaving, where a flag stops a second
 * round until the game resumes. The facts callback decides how many reminders go out, and the gift
 * reminder's time is worked out on the local calendar.
 */
#include "services/NotificationManager.h"

#include <algorithm>

#include "frame/core/AppConfig.h"
#include "frame/core/AppContext.h"

namespace Services {

std::function<std::optional<NotificationManager::LeavingFacts>()> NotificationManager::facts;

std::string NotificationManager::Title() {
    const Frame::AppConfig* config =
        Frame::AppContext::Installed() ? Frame::AppContext::Current().config : nullptr;
    return config ? config->GetOr(Frame::AppConfig::kAppName, kDefaultTitle) : kDefaultTitle;
}

void NotificationManager::NotificationMessage(const std::string& contents, int hour, bool cycle) {
    SendNotification(Title(), contents, hour, cycle);
}

void NotificationManager::NotificationMessage(const std::string& contents,
                                              const Platform::LocalDateTime& nextTime, bool cycle) {
    SendNotification(Title(), contents, nextTime, cycle);
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused) {
        ScheduleForLeaving();
        return;
    }
    // Coming back clears the guard, so the next leaving schedules again with fresh facts.
    scheduled_ = false;
    ResetNotificationChannel();
}

void NotificationManager::OnApplicationQuit() {
    ScheduleForLeaving();
}

void NotificationManager::ScheduleForLeaving() {
    if (scheduled_) return;
    scheduled_ = true;
    NotificationMessage(NOTIFICATION_0, kEveningHour, true);
    const std::optional<LeavingFacts> f = facts ? facts() : std::nullopt;
    if (!f || !f->cashMode) return;
    NotificationMessage(NOTIFICATION_12, kNoonHour, true);
    if (f->nextLoginGiftTaken) return;
    const Platform::IDateTimeSource* dates = Dates();
    if (dates == nullptr) return;
    const std::int64_t now = dates->NowUnixMillis();
    const Platform::LocalDateTime created = dates->ToLocal(f->createdMillis);
    // Whole days from the creation to now, then the next return of its time of day; counted
    // on the calendar, so a change of summer time does not move the reminder off that time.
    auto after = [&](std::int64_t days) {
        Platform::LocalDateTime t = created;
        // The day may run past the end of the month, such as 31 + 3 = 34; this relies on FromLocal
        // carrying it over.
        t.day += static_cast<int>(days);
        return dates->FromLocal(t);
    };
    // A first estimate in 24-hour days, held at 0 if the clock is before the creation. Created on
    // the 1st at 09:00, now the 3rd at 10:00: 49 hours give 2.
    std::int64_t d = std::max<std::int64_t>(0, (now - f->createdMillis) / kDayMillis);
    // After a 25-hour day the estimate can be one too high: 24 hours past 09:00 is only 08:00.
    while (d > 0 && after(d) > now)
        --d;
    // After a 23-hour day it can be one too low. When both loops end, after(d + 1) lies in the
    // future; in the example that is the 4th at 09:00.
    while (after(d + 1) <= now)
        ++d;
    Platform::LocalDateTime next = created;
    next.day += static_cast<int>(d + 1);
    // The round trip through milliseconds turns an overflowing day into a real calendar date.
    NotificationMessage(NOTIFICATION_NEXTLOGINGIFT, dates->ToLocal(dates->FromLocal(next)), false);
}

}  // namespace Services
