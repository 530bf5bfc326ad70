#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frame/core/EventDispatcher.h"
#include "platform/device/LocalDateTime.h"
#include "services/TimestampReply.h"

namespace Platform {
class IDateTimeSource;
}

namespace Services {

// The game's clock. At start it asks the configured timestamp service for the time; with that
// network time it counts seconds of play and raises the second, minute, hour and day events;
// without it, it answers with the device's clock and raises only the local-minute event (so the
// periodic save still runs). Timestamps are Unix epoch milliseconds, dates device-local.
//
// Gaps: when no frame ran for more than kPauseGapSeconds (the game was paused or in the
// background), that time is not play time. The count resynchronises to the clock without second
// events, and the minute, hour and day events fire at most once each for the whole gap (the day
// event only when the local date changed). While the application is paused (a minimised
// window) no second counts either, and coming back resynchronises the same way.
class TimeManager : public Frame::ManagerBase<TimeManager> {
public:
    static constexpr int EVENT_TIMEFLOW_SECOND = 1;
    static constexpr int EVENT_TIMEFLOW_MINUTE = 2;
    static constexpr int EVENT_TIMEFLOW_HOUR = 3;
    static constexpr int EVENT_TIMEFLOW_DAY = 4;
    // Raised on each new minute of the device's clock while there is no network time, with the
    // minute of the hour.
    static constexpr int EVENT_TIMEFLOW_LOCALMINUTE = 5;
    static constexpr double kPauseGapSeconds = 5.0;
    static constexpr const char* kTimestampQuery = "/rest/api3.do?api=mtop.common.getTimestamp";

    // The registered clock, or nullptr before start-up.
    static TimeManager* Instance();

    // Sends the one network-time request of this run.
    void Init();
    // Requests the network time from the configured service; `cb` runs after a good reply.
    // Without a configured address the clock starts from the device's time and counts on the
    // monotonic clock as it would from a reply (logged).
    void GetSeverTime(std::function<void()> cb = nullptr);
    // Takes a reply of the timestamp service ({"data":{"t":T}} with T in epoch milliseconds,
    // a number or decimal text). False (logged) when it does not have that form or T lies
    // outside [kEarliestTimestamp, kLatestTimestamp].
    bool ApplyServerReply(const std::string& text);
    static constexpr std::int64_t kEarliestTimestamp = TimestampReply::kEarliestTimestamp;
    static constexpr std::int64_t kLatestTimestamp = TimestampReply::kLatestTimestamp;

    bool IsNetworkTime() const { return networkTimestamp != 0; }
    // Epoch milliseconds now: the network time moved on by real time when there is one, else the
    // device's.
    std::int64_t NowMillis() const;
    Platform::LocalDateTime LocalTime() const;
    Platform::LocalDateTime TicksToDate(std::int64_t ms) const;
    std::int64_t GetTimeStamp() const { return NowMillis(); }
    // `ms` itself, or with `allDay` the local midnight that begins its date.
    std::int64_t GetTimeStamp(std::int64_t ms, bool allDay) const;
    // Whether today's local date (year, month and day) is later than the date of `ms`. A clock
    // set back to an earlier date makes no new day. False when `network` is set and there is no
    // network time.
    bool IsNewDay(std::int64_t ms, bool network) const;
    static bool SameDate(const Platform::LocalDateTime& a, const Platform::LocalDateTime& b);
    // Whether the date of `a` comes before the date of `b` (times of day aside).
    static bool DateBefore(const Platform::LocalDateTime& a, const Platform::LocalDateTime& b);

    int onlineTime() const { return onlineTime_; }

    // The device clock used (the running game's unless set).
    void SetDateSource(const Platform::IDateTimeSource* source) { dates_ = source; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    const Platform::IDateTimeSource& Dates() const;
    double RealNow() const;
    // Sets the clock to epoch milliseconds `t` now and counts on from here.
    void StartCounting(std::int64_t t);
    void CountSeconds(int count);
    void Resynchronise();
    static int SecondsOfDay(const Platform::LocalDateTime& t) {
        return t.hour * 3600 + t.minute * 60 + t.second;
    }

    const Platform::IDateTimeSource* dates_ = nullptr;
    std::int64_t networkTimestamp = 0;
    double startScaledGameTime = 0;
    int onlineTime_ = 0;
    double _saveTime = 0;
    std::optional<Platform::LocalDateTime> lastCounted_;  // local time at the last count
    int lastLocalMinute_ = -1;
    bool applicationPaused_ = false;
};

}  // namespace Services
