#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Component;
class FrameDemand;
class Time;

// Named delayed calls: "call this in 2 s", "and then every 30 s", "cancel the one named X".
// They are measured in scaled time and run in the routine phase, after the routines, in the
// order they were scheduled. Like routines they belong to a host component and end when it is
// deactivated or destroyed. Main thread only.
class DelayedCallScheduler {
public:
    explicit DelayedCallScheduler(const Time& time);

    // Calls `call` once, `delay` seconds from now (at the earliest in the next frame).
    void Invoke(Component& host, std::string name, double delay, std::function<void()> call);
    // Calls `call` after `delay` seconds and then every `rate` seconds until cancelled. At most
    // one call per frame: after a long frame the missed repeats are dropped, not burst out.
    // A rate that is not positive is refused: returns false and schedules nothing.
    bool InvokeRepeating(Component& host, std::string name, double delay, double rate,
                         std::function<void()> call);
    // Cancels the host's pending calls named `name`; returns how many were cancelled. A call may
    // cancel itself from inside its own body.
    int Cancel(const Component& host, std::string_view name);
    // Cancels all pending calls of the host.
    int CancelAll(const Component& host);
    bool IsPending(const Component& host, std::string_view name) const;
    std::size_t PendingCount() const;

    void RunPhase();
    // Tells `demand` when the next pending call is due.
    void ReportDue(FrameDemand& demand) const;

private:
    struct Call {
        Component* host;
        std::string name;
        std::function<void()> call;
        double due;
        double rate;
        std::uint64_t frame;
        bool cancelled;
    };
    void Add(Component& host, std::string name, double delay, double rate,
             std::function<void()> call);
    void Drop(Call& call);
    void Compact();

    const Time& time_;
    std::vector<Call> calls_;
    int phaseDepth_ = 0;
    std::size_t cancelledCount_ = 0;
};

}  // namespace Platform
