/*
 * Keeps the game's clock as a base time in epoch milliseconds plus the monotonic seconds since it
 * was set. GetSeverTime obtains the base from a service reply or, failing that, from the device,
 * and StartCounting stores it. From then on Update turns elapsed real time into second, minute,
 * hour and day events, while long gaps and returns from a pause go through Resynchronise. These
 * paths share onlineTime_, _saveTime and lastCounted_, which have to be set together.
 */
#include "services/TimeManager.h"

#include <cmath>
#include <stdexcept>

#include "frame/core/AppConfig.h"
#include "frame/core/AppContext.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "frame/core/StartupTrace.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/IDateTimeSource.h"
#include "platform/log/Log.h"
#include "services/MyNetWorkManager.h"
#include "services/TimestampReply.h"

namespace Services {

TimeManager* TimeManager::Instance() {
    return Frame::Facade::GetManager<TimeManager>(Frame::ManagerName::Timer);
}

// A source given through SetDateSource wins. Otherwise the device clock of the application context
// is used, so that context must be installed by then.
const Platform::IDateTimeSource& TimeManager::Dates() const {
    if (dates_ != nullptr) return *dates_;
    return Frame::AppContext::Current().device->clock();
}

double TimeManager::RealNow() const {
    return engine().time().realtimeSinceStartup();
}

void TimeManager::Init() {
    Frame::StartupTrace::Step("TimeManager.Init");
    GetSeverTime();
}

void TimeManager::GetSeverTime(std::function<void()> cb) {
    const Frame::AppConfig* config =
        Frame::AppContext::Installed() ? Frame::AppContext::Current().config : nullptr;
    const std::optional<std::string> url =
        config ? config->Get(Frame::AppConfig::kTimeUrl) : std::nullopt;
    if (!url || url->empty()) {
        // Nothing to ask: the clock starts from the device's time and counts on the monotonic
        // clock, so play time and the online gifts work without a service. The desktop's usual
        // case, so nothing a player needs to read.
        Platform::Log::Debug(
            "no timestamp service configured; the clock counts from the device's time");
        // The device's time takes the place of a reply here, but `cb` is not run: it is kept for a
        // reply that was accepted.
        StartCounting(Dates().NowUnixMillis());
        return;
    }
    MyNetWorkManager* net = MyNetWorkManager::Instance();
    if (net == nullptr) {
        Platform::Log::Warning("no network manager; the clock counts from the device's time");
        StartCounting(Dates().NowUnixMillis());
        return;
    }
    // Without a usable reply the clock counts on the monotonic clock from the device's time,
    // so play time and the online gifts still go on.
    Platform::Handle<Platform::Component> self(this);
    auto noReply = [self](const char* why) {
        auto* me = static_cast<TimeManager*>(self.Get());
        // A clock that already counts is kept, so a failed later request does not throw it back to
        // the device's time.
        if (me == nullptr || me->IsNetworkTime()) return;
        Platform::Log::Warning("no network time ({}); the clock counts from the device's time",
                               why);
        me->StartCounting(me->Dates().NowUnixMillis());
    };
    net->SendGetMessage(
        *url, {},
        [self, cb, noReply](const std::string& text) {
            auto* me = static_cast<TimeManager*>(self.Get());
            if (me == nullptr) return;
            // An empty or refused text falls through to noReply, so a bad reply ends the same way
            // as a network error.
            if (!text.empty() && me->ApplyServerReply(text)) {
                if (cb) cb();
                return;
            }
            noReply("the reply holds no time");
        },
        [noReply](const std::string&) { noReply("the service did not answer"); },
        MyNetWorkManager::TIMEOUT);
}

bool TimeManager::ApplyServerReply(const std::string& text) {
    const TimestampReply::Result reply = TimestampReply::Parse(text);
    if (!reply.t) {
        Platform::Log::Warning("the timestamp reply could not be read: {}", reply.why);
        return false;
    }
    StartCounting(*reply.t);
    return true;
}

// Any nonzero `t` makes IsNetworkTime true, also when it came from the device, and that switches
// Update from the local-minute event to counting. onlineTime_ starts at the local second of the
// day, 10:30:05 giving 37805, so that its multiples of 60 and 3600 fall on real minute and hour
// boundaries.
void TimeManager::StartCounting(std::int64_t t) {
    networkTimestamp = t;
    startScaledGameTime = RealNow();
    const Platform::LocalDateTime local = TicksToDate(networkTimestamp);
    onlineTime_ = SecondsOfDay(local);
    lastCounted_ = local;
    _saveTime = RealNow();
}

std::int64_t TimeManager::NowMillis() const {
    if (!IsNetworkTime()) return Dates().NowUnixMillis();
    const double elapsed = RealNow() - startScaledGameTime;
    // A base of 1000000 with 2.5 seconds elapsed gives 1002500. Later changes to the device's
    // clock do not enter this sum.
    return networkTimestamp + static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
}

Platform::LocalDateTime TimeManager::LocalTime() const {
    return TicksToDate(NowMillis());
}

Platform::LocalDateTime TimeManager::TicksToDate(std::int64_t ms) const {
    return Dates().ToLocal(ms);
}

std::int64_t TimeManager::GetTimeStamp(std::int64_t ms, bool allDay) const {
    if (!allDay) return ms;
    Platform::LocalDateTime d = TicksToDate(ms);
    // Only the time of day is cleared; the date source turns the local midnight back into epoch
    // milliseconds, so its time zone rules apply both ways.
    d.hour = d.minute = d.second = d.millisecond = 0;
    return Dates().FromLocal(d);
}

bool TimeManager::SameDate(const Platform::LocalDateTime& a, const Platform::LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The first differing field decides: 31 December 2023 comes before 1 January 2024 by the year
// alone, though its month and day are larger. Equal dates give false.
bool TimeManager::DateBefore(const Platform::LocalDateTime& a, const Platform::LocalDateTime& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

bool TimeManager::IsNewDay(std::int64_t ms, bool network) const {
    if (network && !IsNetworkTime()) return false;
    return DateBefore(TicksToDate(ms), LocalTime());
}

void TimeManager::Update() {
    if (!IsNetworkTime()) {
        // No network time: only the device's minute, for the periodic save.
        const Platform::LocalDateTime now = Dates().LocalNow();
        // The initial -1 means no minute has been seen yet, so the first frame only records one
        // and raises nothing.
        if (lastLocalMinute_ >= 0 && now.minute != lastLocalMinute_)
            DoEvent(EVENT_TIMEFLOW_LOCALMINUTE, {now.minute});
        lastLocalMinute_ = now.minute;
        return;
    }
    if (applicationPaused_) return;
    const double gap = RealNow() - _saveTime;
    // Tested before counting, so one frame counts at most five seconds: a gap of 5.0 is still
    // counted, one of 5.2 resynchronises.
    if (gap > kPauseGapSeconds) {
        Resynchronise();
        return;
    }
    const int count = static_cast<int>(gap);
    // Below one whole second _saveTime stays untouched, which lets the short gaps of successive
    // frames add up to a second.
    if (count <= 0) return;
    CountSeconds(count);
    _saveTime = RealNow();
    lastCounted_ = LocalTime();
}

void TimeManager::OnApplicationPause(bool paused) {
    // A repeated notice of the same state is ignored. A real return resynchronises however short
    // the pause was, without the kPauseGapSeconds test.
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    // The seconds while away are no play time, but a minute, hour or day that began meanwhile
    // still has its event.
    if (!paused && IsNetworkTime()) Resynchronise();
}

// Steps one second at a time so that no boundary inside the batch is skipped. From 35999 the next
// step gives 36000 and raises second, minute 0 and hour 10. The checks can be nested because an
// hour is a whole number of minutes and a day of hours. onlineTime_ is not wrapped at midnight,
// hence the remainders by 60 and 24 in the event values.
void TimeManager::CountSeconds(int count) {
    for (int k = 0; k < count; ++k) {
        ++onlineTime_;
        DoEvent(EVENT_TIMEFLOW_SECOND);
        if (onlineTime_ % 60 == 0) {
            DoEvent(EVENT_TIMEFLOW_MINUTE, {(onlineTime_ / 60) % 60});
            if (onlineTime_ % 3600 == 0) {
                DoEvent(EVENT_TIMEFLOW_HOUR, {(onlineTime_ / 3600) % 24});
                if (onlineTime_ % 86400 == 0) DoEvent(EVENT_TIMEFLOW_DAY);
            }
        }
    }
}

void TimeManager::Resynchronise() {
    // The count follows the clock again; the events of the boundaries crossed fire once each.
    const Platform::LocalDateTime now = LocalTime();
    // With no earlier count the time is compared with itself, and no event fires.
    const Platform::LocalDateTime before = lastCounted_.value_or(now);
    const bool newDay = !SameDate(before, now);
    // A larger change implies the smaller ones: from 10:15 yesterday to 10:15 today hour and
    // minute are equal, yet all three events fire.
    const bool newHour = newDay || before.hour != now.hour;
    const bool newMinute = newHour || before.minute != now.minute;
    // The state is brought up to date before the events, so their handlers already read the new
    // count.
    onlineTime_ = SecondsOfDay(now);
    _saveTime = RealNow();
    lastCounted_ = now;
    if (newMinute) DoEvent(EVENT_TIMEFLOW_MINUTE, {now.minute});
    if (newHour) DoEvent(EVENT_TIMEFLOW_HOUR, {now.hour});
    if (newDay) DoEvent(EVENT_TIMEFLOW_DAY);
}

}  // namespace Services
