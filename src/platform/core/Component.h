#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Platform {

class GameObject;
class Engine;

// Behaviour attached to a GameObject. Derive from it and override the hooks you need; the
// object owns the component (see GameObject::AddComponent) and the engine calls the hooks in
// the order written down in Engine.h. Hooks run on the main thread. An exception escaping a
// hook is logged and ends that one call only; the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Enabling a component on an active object runs OnEnable (and Start before its next update
    // if it never started); disabling runs OnDisable. Its routines keep running either way: they
    // belong to the object's activity, not to the component's flag.
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not about to be destroyed.
    bool IsActiveAndEnabled() const;
    bool IsPendingDestroy() const;

    Handle<Component> handle() { return Handle<Component>(this); }

    // Starts `routine` with this component as its host and runs it up to its first wait.
    // Not allowed on a component whose object is inactive or pending destruction:
    // the routine is then dropped, an error is logged and an empty handle comes back (a routine
    // could never run there, and silently keeping it would leak it).
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // Stops one routine of this host (nothing when it already ended or belongs to another host).
    void StopRoutine(RoutineHandle routine);
    // Stops every routine of this host started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    std::size_t runningRoutineCount() const { return routineCount_; }

    // Named delayed calls in scaled time (see DelayedCallScheduler). Like StartRoutine, they are
    // refused with a logged error on a host whose object is inactive or being destroyed.
    void Invoke(std::string name, double delay, std::function<void()> call);
    void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // For an Update that moves or fades something itself: call it in every frame in which the
    // motion has work left, or the loop may sleep in the middle of it (see FrameDemand).
    void KeepAnimating() const;
    // For an Update that counts time without changing the picture meanwhile (a countdown, an
    // alarm): a frame is wanted `seconds` of real time from now, none sooner because of this.
    void WakeIn(double seconds) const;

protected:
    Component() = default;

    // Once, when the object is first active in the hierarchy (at once for a component added to
    // an active object).
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the first fixed update or update, at the start of the frame after it was
    // enabled for the first time.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Each time it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // When it is destroyed, at the end of the frame in which Destroy was called; only for
    // components that had woken.
    virtual void OnDestroy() {}
    // Application notifications, to every woken component on an active object.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend class DelayedCallScheduler;

    bool CanHost(const char* what) const;

    GameObject* owner_ = nullptr;
    std::size_t listIndex_ = 0;  // position in the engine's update list
    std::size_t routineCount_ = 0;
    std::size_t delayedCallCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableSent_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
};

}  // namespace Platform
