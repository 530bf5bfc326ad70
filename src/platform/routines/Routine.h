#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routines/RoutineHandle.h"
#include "platform/routines/Wait.h"

namespace Platform {

// A resumable routine: a C++20 coroutine that a component hosts and the engine steps once per
// frame. Write one as a function returning Routine that uses co_await on the waits of Wait.h,
// on a RoutineHandle (wait until that routine ends) or on another Routine (run it nested and
// continue when it ends), and start it with Component::StartRoutine.
//
//     Routine Blink(Component& self) {
//         for (int i = 0; i < 3; ++i) { Toggle(self); co_await WaitForSeconds{0.5}; }
//     }
//
// The routine does not run until it is started; a Routine that is never started is destroyed
// with its frame. Only the waits listed above may be awaited (others do not compile), because
// the scheduler has to know what every routine is waiting for.
//
// Lifetime: the coroutine frame is owned by the scheduler once started and destroyed when the
// routine ends, is stopped, or its host is deactivated or destroyed. A routine must therefore not
// capture references to things that live shorter than its host; a lambda coroutine must not
// capture at all (its captures die with the lambda object) — pass what it needs as parameters.
class [[nodiscard]] Routine {
public:
    // What the routine asked to wait for at its last suspension; read by the scheduler.
    struct WaitRequest {
        enum class Kind : std::uint8_t {
            NextFrame,
            EndOfFrame,
            ScaledSeconds,
            RealSeconds,
            Condition,
            Routine,
        };
        Kind kind = Kind::NextFrame;
        double seconds = 0.0;
        std::function<bool()> condition;
        RoutineHandle other;
    };

    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    struct SuspendAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(CoroutineHandle) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct ReadyAwaiter {
        bool await_ready() const noexcept { return true; }
        void await_suspend(CoroutineHandle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitRequest request;
        CoroutineHandle child;  // a nested routine to run before this one goes on
        std::exception_ptr error;

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        SuspendAwaiter await_transform(const WaitForSeconds& w) {
            return Set(WaitRequest::Kind::ScaledSeconds, w.seconds);
        }
        SuspendAwaiter await_transform(const WaitForSecondsRealtime& w) {
            return Set(WaitRequest::Kind::RealSeconds, w.seconds);
        }
        SuspendAwaiter await_transform(const NextFrame&) {
            return Set(WaitRequest::Kind::NextFrame, 0);
        }
        SuspendAwaiter await_transform(const EndOfFrame&) {
            return Set(WaitRequest::Kind::EndOfFrame, 0);
        }
        // The condition is copied, not moved: g++ 12 may destroy a co_await operand's temporary
        // through a copy of it, so taking its insides would free them twice.
        SuspendAwaiter await_transform(const WaitUntil& w) {
            Set(WaitRequest::Kind::Condition, 0);
            request.condition = w.condition;
            return {};
        }
        // Waiting for a routine that has already ended continues at once.
        struct OtherAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(CoroutineHandle) const noexcept {}
            void await_resume() const noexcept {}
        };
        OtherAwaiter await_transform(const RoutineHandle& other) {
            if (!other.IsRunning()) return {true};
            Set(WaitRequest::Kind::Routine, 0);
            request.other = other;
            return {false};
        }
        // A nested routine starts at once, inside the current step, and this one continues in
        // the same step as soon as the nested one ends.
        SuspendAwaiter await_transform(Routine&& nested) {
            child = nested.Release();
            return {};
        }

    private:
        SuspendAwaiter Set(WaitRequest::Kind kind, double seconds) {
            request.kind = kind;
            request.seconds = seconds;
            request.condition = nullptr;
            request.other = RoutineHandle();
            return {};
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the caller (the scheduler), leaving this empty.
    CoroutineHandle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(CoroutineHandle handle) : handle_(handle) {}
    CoroutineHandle handle_;
};

}  // namespace Platform
