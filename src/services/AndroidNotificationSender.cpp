/*
 * Schedules local notifications through a service and a clock that are looked up again on every
 * call. Values set by Use() win; otherwise Service() and Dates() take them from the installed
 * application context, and a missing one makes the sending calls return without effect. The
 * overloads of SendNotification form a chain: an hour becomes a local date and time, that becomes
 * a NotificationInfo, and the last one fills in the id and hands it to the service. The id counter
 * is shared by them all and starts again with ResetNotificationChannel.
 */
#include "services/AndroidNotificationSender.h"

#include <memory>

#include "frame/core/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "platform/sdk/LocalNotificationSchedule.h"
#include "services/NotificationManager.h"

namespace Services {

namespace {
Platform::ILocalNotifications* gService = nullptr;
const Platform::IDateTimeSource* gDates = nullptr;

// The desktop schedule of the running game, made again when the game's data folder or clock
// changes.
struct GameSchedule {
    Platform::DataFolder* folder = nullptr;
    const Platform::IDateTimeSource* dates = nullptr;
    std::unique_ptr<Platform::LocalNotificationSchedule> schedule;
};
// The local static is built on first use and lives until the program ends, so the schedule
// outlasts single calls.
GameSchedule& Game() {
    static GameSchedule game;
    return game;
}
}  // namespace

void AndroidNotificationSender::Use(Platform::ILocalNotifications* service,
                                    const Platform::IDateTimeSource* dates) {
    gService = service;
    gDates = dates;
}

const Platform::IDateTimeSource* AndroidNotificationSender::Dates() {
    if (gDates) return gDates;
    if (!Frame::AppContext::Installed()) return nullptr;
    const Frame::AppContext& c = Frame::AppContext::Current();
    return c.device ? &c.device->clock() : nullptr;
}

Platform::ILocalNotifications* AndroidNotificationSender::Service() {
    if (gService) return gService;
    if (!Frame::AppContext::Installed()) return nullptr;
    const Frame::AppContext& c = Frame::AppContext::Current();
    // Taken through Dates(), so a clock set by Use() also drives the game's own schedule when no
    // service was set.
    const Platform::IDateTimeSource* dates = Dates();
    if (c.data == nullptr || dates == nullptr) return nullptr;
    GameSchedule& game = Game();
    // Compares addresses: another folder or clock destroys the old schedule and builds a new one.
    // A pointer got from Service() earlier then dangles, so fetch it for each operation instead of
    // keeping it.
    if (game.folder != c.data || game.dates != dates || !game.schedule) {
        game.folder = c.data;
        game.dates = dates;
        game.schedule = std::make_unique<Platform::LocalNotificationSchedule>(*c.data, *dates);
    }
    return game.schedule.get();
}

const Platform::NotificationChannel& AndroidNotificationSender::Channel() {
    static const Platform::NotificationChannel channel{
        kChannelId, "Default Channel", "Generic notifications", 4, false, true, true, false, 1};
    return channel;
}

void AndroidNotificationSender::Init() {
    Platform::Engine* engine = Platform::Engine::Instance();
    if (engine == nullptr) return;
    // Once per run: a new engine is a new run.
    if (engine->Find(kObjectName) != nullptr) return;
    // Comes before the component is added, so that nothing NotificationManager may schedule from
    // then on is cancelled here.
    ResetNotificationChannel();
    Platform::GameObject& o = engine->CreateObject(kObjectName);
    o.DontDestroyOnLoad();
    o.AddComponent<NotificationManager>();
    _isInitialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
    // Numbering can start again because CancelAll clears the earlier notifications; without that,
    // new ids would repeat ones still scheduled.
    _notificationId = 1;
    if (Platform::ILocalNotifications* service = Service()) {
        service->CancelAll();
        service->RegisterChannel(Channel());
    }
    Platform::Log::Debug("ResetNotificationChannel");
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text,
                                                 int hour, bool cycle) {
    const Platform::IDateTimeSource* dates = Dates();
    if (dates == nullptr) return;
    const std::int64_t now = dates->NowUnixMillis();
    Platform::LocalDateTime at = dates->ToLocal(now);
    at.hour = hour, at.minute = 0, at.second = 0, at.millisecond = 0;
    // The present moment counts as passed. At 21:15 a call for hour 20 means tomorrow 20:00, and
    // so does one at exactly 20:00:00.000.
    if (dates->FromLocal(at) <= now) {
        ++at.day;  // rolls over into the next month or year
        // Going to milliseconds and back makes a real date of the fields: 32 January becomes 1
        // February.
        at = dates->ToLocal(dates->FromLocal(at));
    }
    SendNotification(title, text, at, cycle);
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text,
                                                 const Platform::LocalDateTime& fireTime,
                                                 bool cycle) {
    const Platform::IDateTimeSource* dates = Dates();
    // Only an earlier time is dropped; one equal to the present millisecond still goes through.
    // The hour overload passes this test because it has already moved to a later time.
    if (dates == nullptr || dates->FromLocal(fireTime) < dates->NowUnixMillis()) return;
    SendNotification(NotificationInfo{title, text, fireTime, 0, cycle});
}

// The fire time is not compared with the clock here, so a past one reaches the service as given.
void AndroidNotificationSender::SendNotification(const NotificationInfo& info) {
    Platform::ILocalNotifications* service = Service();
    const Platform::IDateTimeSource* dates = Dates();
    if (service == nullptr || dates == nullptr) return;
    Platform::ScheduledNotification n;
    n.id = _notificationId;
    n.channelId = kChannelId;
    n.title = info.title;
    n.text = info.text;
    n.fireTimeMillis = dates->FromLocal(info.fireTime);
    // A repeat is a fixed 86,400,000 ms, not a calendar day.
    n.repeatIntervalMillis = info.cycle ? kDayMillis : 0;
    service->Schedule(n);
    // Advanced only after scheduling, so notificationId() is the id the next notification will
    // get: 2 after the first.
    ++_notificationId;
    Platform::Log::Debug("SendNotification:{}", _notificationId);
}

}  // namespace Services
