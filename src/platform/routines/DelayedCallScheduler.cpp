/*
 * Keeps the delayed calls in one vector in the order they were added, and RunPhase runs the due
 * ones. Cancelling only marks an entry; Compact erases marked entries once no phase is running, so
 * the indexes a running phase uses stay valid while its calls add or cancel others. Each host's
 * delayedCallCount_ follows its unmarked entries and lets lookups for a host without any return
 * early.
 */
#include "platform/routines/DelayedCallScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/FrameDemand.h"
#include "platform/time/Time.h"

namespace Platform {

namespace {
// Due times are sums of doubles, so a call whose due time lies a rounding error past the current
// time still counts as due.
constexpr double kEpsilon = 1e-9;
}

DelayedCallScheduler::DelayedCallScheduler(const Time& time) : time_(time) {}

void DelayedCallScheduler::Add(Component& host, std::string name, double delay, double rate,
                               std::function<void()> call) {
    // The frame number stored here holds even a zero delay back until a later frame.
    calls_.push_back(Call{&host, std::move(name), std::move(call), time_.time() + delay, rate,
                          time_.frameCount(), false});
    ++host.delayedCallCount_;
}

void DelayedCallScheduler::Invoke(Component& host, std::string name, double delay,
                                  std::function<void()> call) {
    Add(host, std::move(name), delay, 0.0, std::move(call));
}

bool DelayedCallScheduler::InvokeRepeating(Component& host, std::string name, double delay,
                                           double rate, std::function<void()> call) {
    // Written as a negation so that a NaN rate is refused too.
    if (!(rate > 0.0)) {
        Log::Error("delayed call \"{}\" refused: repeat rate {} is not positive", name, rate);
        return false;
    }
    Add(host, std::move(name), delay, rate, std::move(call));
    return true;
}

// A second call for the same entry returns early, so the host's count and cancelledCount_ move
// once per entry.
void DelayedCallScheduler::Drop(Call& call) {
    if (call.cancelled) return;
    call.cancelled = true;
    --call.host->delayedCallCount_;
    ++cancelledCount_;
}

int DelayedCallScheduler::Cancel(const Component& host, std::string_view name) {
    if (host.delayedCallCount_ == 0) return 0;
    int n = 0;
    for (auto& c : calls_) {
        if (!c.cancelled && c.host == &host && c.name == name) {
            Drop(c);
            ++n;
        }
    }
    if (phaseDepth_ == 0) Compact();
    return n;
}

int DelayedCallScheduler::CancelAll(const Component& host) {
    if (host.delayedCallCount_ == 0) return 0;
    int n = 0;
    for (auto& c : calls_) {
        if (!c.cancelled && c.host == &host) {
            Drop(c);
            ++n;
        }
    }
    if (phaseDepth_ == 0) Compact();
    return n;
}

bool DelayedCallScheduler::IsPending(const Component& host, std::string_view name) const {
    if (host.delayedCallCount_ == 0) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.host == &host && c.name == name;
    });
}

std::size_t DelayedCallScheduler::PendingCount() const {
    return calls_.size() - cancelledCount_;
}

void DelayedCallScheduler::ReportDue(FrameDemand& demand) const {
    for (const Call& c : calls_)
        if (!c.cancelled) demand.WakeAt(time_.ClockReadingAtTime(c.due));
}

void DelayedCallScheduler::RunPhase() {
    ++phaseDepth_;
    const std::uint64_t frame = time_.frameCount();
    const double now = time_.time();
    // Calls added during the phase land past this count and wait for a later phase.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // By index and re-fetched: a call may schedule others, which can move the vector.
        if (calls_[i].cancelled || frame <= calls_[i].frame || now + kEpsilon < calls_[i].due ||
            calls_[i].host->IsPendingDestroy())
            continue;
        std::function<void()> body;
        if (calls_[i].rate > 0.0) {
            calls_[i].due += calls_[i].rate;
            // With rate 2, a call due at 10 and run at 11 is next due at 12, keeping its rhythm;
            // run at 15, 12 has passed too, so it is next due at 17.
            if (calls_[i].due + kEpsilon <= now) calls_[i].due = now + calls_[i].rate;
            body = calls_[i].call;  // copied: the call may cancel itself while running
        } else {
            body = std::move(calls_[i].call);
            // Dropped before it runs, so inside the body this call no longer counts as pending.
            Drop(calls_[i]);
        }
        try {
            body();
        } catch (const std::exception& e) {
            Log::Error("delayed call \"{}\" failed: {}", calls_[i].name, e.what());
        }
    }
    --phaseDepth_;
    if (phaseDepth_ == 0) Compact();
}

void DelayedCallScheduler::Compact() {
    if (cancelledCount_ == 0) return;
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
    cancelledCount_ = 0;
}

}  // namespace Platform
