/*
 * Connects a component to its engine: the calls here check the host and then forward to the
 * routine scheduler, the delayed calls or the frame demand, which are all reached through the
 * owner. Starting work goes through CanHost first; stopping and cancelling do not, so they also
 * work on a host that is inactive or being destroyed. SetEnabled is the one that can run lifecycle
 * hooks.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Platform {

Component::~Component() = default;

Engine& Component::engine() const {
    return owner_->engine();
}

// The flag changes before any hook runs, so OnEnable and OnDisable already see the new value.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyPending_ || owner_ == nullptr) return;
    // Between frames a hook that destroys this component would otherwise free it while this call
    // is still using it.
    Engine::WalkScope walk(engine());
    if (enabled) {
        // A component that has not woken just keeps the flag; Engine::Wake reads it after Awake.
        if (owner_->activeInHierarchy() && awoken_) engine().EnableComponent(*this);
    } else {
        // Needs no activity check: DisableComponent does nothing unless OnEnable was sent.
        engine().DisableComponent(*this);
    }
}

bool Component::IsPendingDestroy() const {
    return destroyPending_ || (owner_ != nullptr && owner_->IsPendingDestroy());
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && !IsPendingDestroy();
}

// The enabled flag is not tested, so a disabled component on an active object may still start
// routines and calls.
bool Component::CanHost(const char* what) const {
    if (owner_ != nullptr && owner_->activeInHierarchy() && !IsPendingDestroy()) return true;
    Log::Error("{} refused: host on \"{}\" is inactive or being destroyed", what,
               owner_ != nullptr ? owner_->name() : std::string("?"));
    return false;
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!CanHost("StartRoutine")) return {};
    return engine().routines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle routine) {
    RoutineTask* task = routine.task();
    if (task == nullptr || task->host != this) return;
    engine().routines().Stop(routine);
}

void Component::StopRoutine(std::string_view name) {
    engine().routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    engine().routines().StopAll(*this);
}

void Component::Invoke(std::string name, double delay, std::function<void()> call) {
    if (!CanHost("Invoke")) return;
    engine().delayedCalls().Invoke(*this, std::move(name), delay, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delay, double rate,
                                std::function<void()> call) {
    if (!CanHost("InvokeRepeating")) return;
    engine().delayedCalls().InvokeRepeating(*this, std::move(name), delay, rate, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    engine().delayedCalls().Cancel(*this, name);
}

void Component::CancelInvoke() {
    engine().delayedCalls().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return engine().delayedCalls().IsPending(*this, name);
}

void Component::KeepAnimating() const {
    engine().frameDemand().Animating();
}

void Component::WakeIn(double seconds) const {
    Engine& e = engine();
    // A negative wait counts as zero: at clock reading 12.0, both -3 and 0 ask for a frame at
    // 12.0.
    e.frameDemand().WakeAt(e.clock().Now() + std::max(0.0, seconds));
}

}  // namespace Platform
