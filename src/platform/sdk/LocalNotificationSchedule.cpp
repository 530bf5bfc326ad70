/*
 * Holds notification channels and pending notifications in memory and mirrors both lists into one
 * JSON document in the data folder. A registration, a new notification or a cancellation changes
 * its list first and then calls Write, which builds the document afresh from both lists, so the
 * file is a full snapshot and not a log of changes. Times are stored as given and also as local
 * text, converted through the date source while the document is built.
 */
#include "platform/sdk/LocalNotificationSchedule.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Platform {

namespace {
std::string LocalText(const LocalDateTime& t) {
    // A four-digit year gives 19 characters, as in 2026-12-26 19:00:00, and snprintf cuts anything
    // too long for the buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}
}  // namespace

void LocalNotificationSchedule::RegisterChannel(const NotificationChannel& channel) {
    bool replaced = false;
    // A channel with a known id is overwritten where it stands, so the list keeps the order of
    // first registration and one entry per id.
    for (NotificationChannel& c : channels_)
        if (c.id == channel.id) c = channel, replaced = true;
    if (!replaced) channels_.push_back(channel);
    Write();
}

bool LocalNotificationSchedule::Schedule(const ScheduledNotification& notification) {
    pending_.push_back(notification);
    return Write();
}

void LocalNotificationSchedule::CancelAll() {
    pending_.clear();
    Write();
}

bool LocalNotificationSchedule::Write() {
    nlohmann::ordered_json doc;
    // Setting the array first makes an empty list appear as [] in the document; otherwise the key
    // would be absent.
    doc["channels"] = nlohmann::ordered_json::array();
    for (const NotificationChannel& c : channels_)
        doc["channels"].push_back({{"id", c.id},
                                   {"title", c.title},
                                   {"description", c.description},
                                   {"importance", c.importance},
                                   {"canBypassDnd", c.canBypassDnd},
                                   {"canShowBadge", c.canShowBadge},
                                   {"enableLights", c.enableLights},
                                   {"enableVibration", c.enableVibration},
                                   {"lockScreenVisibility", c.lockScreenVisibility}});
    doc["notifications"] = nlohmann::ordered_json::array();
    // The repeat interval goes from milliseconds to whole seconds: a daily 86400000 becomes 86400,
    // and 0 stays 0 for a single firing.
    for (const ScheduledNotification& n : pending_)
        doc["notifications"].push_back({{"id", n.id},
                                        {"channel", n.channelId},
                                        {"title", n.title},
                                        {"text", n.text},
                                        {"fireTime", LocalText(dates_.ToLocal(n.fireTimeMillis))},
                                        {"fireTimeMillis", n.fireTimeMillis},
                                        {"repeatSeconds", n.repeatIntervalMillis / 1000}});
    if (folder_.WriteTextAtomic(kFileName, doc.dump(2) + "\n")) return true;
    Log::Error("the notification schedule could not be written");
    return false;
}

}  // namespace Platform
