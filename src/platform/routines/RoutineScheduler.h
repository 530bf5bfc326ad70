#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineTask.h"

namespace Platform {

class Component;
class FrameDemand;
class Time;

// Runs the started routines. The engine calls RunRoutinePhase after the updates and
// RunEndOfFramePhase after rendering; routines are resumed in the order they were started.
// Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` on `host` and runs it at once up to its first wait. Returns a handle that
    // is already not running when the routine ended (or failed) in that first step. An empty
    // routine gives an empty handle. The caller guarantees the host is alive and active.
    RoutineHandle Start(Component& host, Routine routine, std::string name);
    // Stops the routine; does nothing when it has already ended. A routine may stop itself: its
    // frame is then destroyed as soon as it suspends, and it is never resumed again.
    void Stop(RoutineHandle routine);
    // Stops every running routine of `host` that was started with `name`.
    void Stop(const Component& host, std::string_view name);
    // Stops every running routine of `host`.
    void StopAll(const Component& host);
    // Stops everything (engine shut-down).
    void StopEverything();

    void RunRoutinePhase();
    void RunEndOfFramePhase();

    std::size_t RunningCount() const;
    // Tells `demand` when the running routines next need a frame: at once for those waiting
    // for the next frame, the end of the frame or a condition (a condition is polled), at the
    // deadline for those waiting for seconds; one waiting for another routine asks nothing.
    void ReportDue(FrameDemand& demand) const;

private:
    void Step(RoutineTask& task);
    void Arm(RoutineTask& task, Routine::WaitRequest& request);
    bool Ready(RoutineTask& task, bool endOfFrame) const;
    void Finish(RoutineTask& task);
    void DetachHost(RoutineTask& task);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    bool inEndOfFramePhase_ = false;
    int phaseDepth_ = 0;
    std::size_t finishedCount_ = 0;
};

}  // namespace Platform
