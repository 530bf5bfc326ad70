/*
 * Runs each task by resuming the coroutine on top of its stack. Start steps a new task at once;
 * after that the two phases ask Ready whether its wait is over and call Step, which records the
 * next wait through Arm. A finished task is only marked while phaseDepth_ is above zero, and
 * Compact removes it once the outermost loop is done, so loops over tasks_ by index survive
 * routines that start or stop others.
 */
#include "platform/routines/RoutineScheduler.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/FrameDemand.h"
#include "platform/time/Time.h"

namespace Platform {

namespace {
// Deadlines are sums of doubles; the tolerance keeps a rounding error from costing a wait one more
// frame.
constexpr double kEpsilon = 1e-9;

// The error must not be null, since rethrowing is how its message is reached; Step calls this only
// after checking.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>(&host, std::move(name));
    task->stack.push_back(routine.Release());
    // Refers to the heap object, not to its slot in tasks_, so it stays good when the vector
    // grows.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    ++host.routineCount_;
    // Taken before the step: a routine that ends in its first step outside a phase is removed by
    // Compact, and ref then dangles.
    RoutineHandle handle(&ref);
    Step(ref);
    return handle;
}

// Resumes the top coroutine until one suspends on a real wait or the task ends. When a parent
// awaits a nested routine, the child is pushed and resumed by the next pass; when it ends it is
// popped and the pass after that resumes the parent, all in one step.
void RoutineScheduler::Step(RoutineTask& task) {
    task.resuming = true;
    while (!task.finished) {
        Routine::CoroutineHandle top = task.stack.back();
        top.resume();
        auto& promise = top.promise();
        if (top.done()) {
            // Copied out first because the promise is destroyed together with the frame.
            std::exception_ptr error = promise.error;
            top.destroy();
            task.stack.pop_back();
            if (error) {
                Log::Error("routine \"{}\" on \"{}\" failed: {}", task.name,
                           task.host ? task.host->gameObject().name() : std::string("?"),
                           Describe(error));
                // An error in a nested routine ends the whole task; the parents are not resumed,
                // so they cannot catch it.
                task.finished = true;
                break;
            }
            if (task.stack.empty()) task.finished = true;
            // Otherwise the parent goes on in the same step.
            continue;
        }
        if (task.finished) break;  // stopped from inside its own step
        if (promise.child) {
            task.stack.push_back(promise.child);
            promise.child = {};
            continue;
        }
        Arm(task, promise.request);
        break;
    }
    // Cleared before Finish, which destroys the remaining frames only when the task is not
    // resuming. Outside a phase Finish may also delete the task, so nothing may use it afterwards.
    task.resuming = false;
    if (task.finished) Finish(task);
}

void RoutineScheduler::Arm(RoutineTask& task, Routine::WaitRequest& request) {
    using Kind = Routine::WaitRequest::Kind;
    task.waitKind = request.kind;
    task.waitFrame = time_.frameCount();
    task.waitBeganAtEndOfFrame = inEndOfFramePhase_;
    switch (request.kind) {
        case Kind::ScaledSeconds:
            task.deadline = time_.time() + request.seconds;
            break;
        case Kind::RealSeconds:
            task.deadline = time_.realtimeSinceStartup() + request.seconds;
            break;
        default:
            task.deadline = 0.0;
            break;
    }
}

bool RoutineScheduler::Ready(RoutineTask& task, bool endOfFrame) const {
    using Kind = Routine::WaitRequest::Kind;
    const std::uint64_t frame = time_.frameCount();
    if (task.waitKind == Kind::EndOfFrame) {
        // A wait begun during the updates of frame 7 is over at the end of frame 7; one begun in
        // that end-of-frame phase is over at the end of frame 8.
        return endOfFrame && (frame > task.waitFrame || !task.waitBeganAtEndOfFrame);
    }
    if (endOfFrame || frame <= task.waitFrame) return false;
    // The innermost coroutine is the one that suspended, so its request is the current one.
    auto& request = task.stack.back().promise().request;
    switch (task.waitKind) {
        case Kind::NextFrame:
            return true;
        case Kind::ScaledSeconds:
            return time_.time() + kEpsilon >= task.deadline;
        case Kind::RealSeconds:
            return time_.realtimeSinceStartup() + kEpsilon >= task.deadline;
        case Kind::Condition:
            // An empty condition counts as fulfilled.
            return !request.condition || request.condition();
        case Kind::Routine:
            // If the awaited routine comes earlier in tasks_ and ends in this phase, the wait is
            // over in the same phase; if it comes later, in the next frame.
            return !request.other.IsRunning();
        case Kind::EndOfFrame:
            break;
    }
    return false;
}

void RoutineScheduler::ReportDue(FrameDemand& demand) const {
    using Kind = Routine::WaitRequest::Kind;
    for (const auto& task : tasks_) {
        if (task->finished || task->host == nullptr) continue;
        switch (task->waitKind) {
            case Kind::ScaledSeconds:
                demand.WakeAt(time_.ClockReadingAtTime(task->deadline));
                break;
            case Kind::RealSeconds:
                demand.WakeAt(time_.ClockReadingAtRealtime(task->deadline));
                break;
            case Kind::Routine:
                break;
            default:
                demand.Animating();
                break;
        }
    }
}

// Clearing the host makes a second call harmless: a routine stopped inside its own step is
// detached by Stop and passes here again through Finish.
void RoutineScheduler::DetachHost(RoutineTask& task) {
    if (task.host == nullptr) return;
    --task.host->routineCount_;
    task.host = nullptr;
}

void RoutineScheduler::Finish(RoutineTask& task) {
    task.finished = true;
    if (!task.resuming) task.DestroyFrames();
    DetachHost(task);
    ++finishedCount_;
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    RoutineTask* task = routine.task();
    if (task == nullptr || task->finished) return;
    if (task->resuming) {
        // Step() sees the flag when the routine suspends and finishes it then. The host is let
        // go now: stopping may be part of destroying it.
        task->finished = true;
        DetachHost(*task);
        return;
    }
    Finish(*task);
}

void RoutineScheduler::Stop(const Component& host, std::string_view name) {
    if (host.routineCount_ == 0) return;
    // Held above zero so that Finish does not compact tasks_ and shift the entries under this
    // loop.
    ++phaseDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.finished && t.host == &host && t.name == name) Stop(RoutineHandle(&t));
    }
    --phaseDepth_;
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& host) {
    if (host.routineCount_ == 0) return;
    ++phaseDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.finished && t.host == &host) Stop(RoutineHandle(&t));
    }
    --phaseDepth_;
    if (phaseDepth_ == 0) Compact();
}

// Hosts of unfinished tasks must still be alive here, because detaching lowers their
// routineCount_.
void RoutineScheduler::StopEverything() {
    ++phaseDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        Stop(RoutineHandle(tasks_[i].get()));
    --phaseDepth_;
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::RunRoutinePhase() {
    ++phaseDepth_;
    // Routines started during the phase have already run their first step.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        // The finished test comes first because a finished task has no host. A resuming task is
        // skipped since a coroutine that is already running must not be resumed.
        if (t.finished || t.resuming || t.host->IsPendingDestroy()) continue;
        bool ready = false;
        try {
            ready = Ready(t, false);
        } catch (const std::exception& e) {
            // A failing condition ends its routine, as a failure inside the routine would.
            Log::Error("routine \"{}\" failed in its wait condition: {}", t.name, e.what());
            Stop(RoutineHandle(&t));
            continue;
        }
        if (ready) Step(t);
    }
    --phaseDepth_;
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    ++phaseDepth_;
    // Arm copies this flag into waits begun from here on, including those of routines started
    // during the phase.
    inEndOfFramePhase_ = true;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.resuming || t.host->IsPendingDestroy()) continue;
        // With true, Ready returns before it reaches a condition, so this loop needs no handler
        // for a failing one.
        if (!Ready(t, true)) continue;
        Step(t);
    }
    inEndOfFramePhase_ = false;
    --phaseDepth_;
    if (phaseDepth_ == 0) Compact();
}

// Moves the kept tasks down in order, which preserves the start order: of A, B and C with B
// finished, C moves to slot 1 and the size becomes 2. A finished task that is still resuming is
// kept, because Step is using it, and is counted again for a later pass.
void RoutineScheduler::Compact() {
    if (finishedCount_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->finished && !tasks_[i]->resuming) continue;
        if (out != i) tasks_[out] = std::move(tasks_[i]);
        ++out;
    }
    tasks_.resize(out);
    finishedCount_ = 0;
    for (const auto& t : tasks_)
        if (t->finished) ++finishedCount_;
}

// Counted from the flags: a task stopped inside its own step is finished before finishedCount_
// includes it.
std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_)
        if (!t->finished) ++n;
    return n;
}

}  // namespace Platform
