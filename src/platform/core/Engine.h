#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/SleepTimeout.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/routines/DelayedCallScheduler.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/FrameDemand.h"
#include "platform/time/IClock.h"
#include "platform/time/Time.h"

namespace Platform {

class IBackend;

// Our small engine: the object tree, its lifecycle, time, routines, scenes and input.
// One engine exists at a time (Instance); it runs on the thread that made it, the main thread.
//
// Frame order (RunFrame), the same windowed and headless:
//   1. time: the frame's deltas are taken from the clock;
//   2. input: the backend pumps its events; the queue's pending events become this frame's
//      events and inputEvent is raised for each; then framePump (finished HTTP replies);
//   3. start: Start of every component enabled since the last frame, in the order they were
//      enabled;
//   4. fixed updates: FixedUpdate on every component, once per fixed step the frame owes
//      (none, one or several);
//   5. updates: Update;
//   6. routines: routines whose wait is over, then due delayed calls;
//   7. late updates: LateUpdate;
//   8. rendering (the backend);
//   9. end of frame: routines waiting for the end of the frame;
//  10. destruction: objects and components destroyed during the frame get their OnDisable and
//      OnDestroy and are freed, in the order Destroy was called; then a requested scene load
//      takes place; then, when quitting was requested, the engine shuts down.
// Updates of every kind run in the order components were created. Components that are not
// active and enabled, not started yet, or pending destruction are skipped.
//
// Lifecycle order of a component:
//   - Awake once, then OnEnable, when its object is first active in the hierarchy; for a
//     component added to an active object both run inside AddComponent. Activation walks the
//     subtree parent first, and each object's components in the order they were added.
//   - Start once, at step 3 of the first frame after it became active and enabled, so it always
//     precedes the first FixedUpdate and Update. Components created during a frame start in the
//     next frame.
//   - OnDisable when it stops being active and enabled. Deactivation walks the subtree children
//     first, last child first, and each object's components last first.
//   - Destroy takes effect at step 10 (an object may destroy itself, or others it is iterating
//     over). Until then handles still resolve, but the object gets no more updates or routine
//     steps. The destroyed subtree is walked children first: each component's routines and
//     delayed calls end, then OnDisable (if enabled) and OnDestroy (if woken), last component
//     first; then the object is freed and its handles resolve to nullptr.
//   - Routines and delayed calls of a component end when its object is deactivated or
//     destroyed; disabling only the component does not stop them.
//   - Shut-down: OnApplicationQuit to everyone, then every root is destroyed as above, last
//     root first.
class Engine {
public:
    // Makes the engine, reading time from `clock` (which must outlive the engine). Only one
    // engine may exist at a time: a second throws std::logic_error.
    explicit Engine(IClock& clock);
    // Shuts down (see Shutdown) when that has not happened yet.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine now alive, or nullptr.
    static Engine* Instance();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    InputQueue& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCallScheduler& delayedCalls() { return delayedCalls_; }
    // Who wants the next frame when (see FrameDemand for the rule animations follow).
    FrameDemand& frameDemand() { return frameDemand_; }
    const IClock& clock() const { return clock_; }

    // A new, active object named `name` under `parent` (nullptr: a root of the current scene).
    // Refused with std::logic_error after shut-down or under a parent pending destruction.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys the object with its subtree, or the component, at the end of the frame (at once
    // when called between frames). Destroying twice, or something already being destroyed, does
    // nothing.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // The first active object called `nameOrPath` (depth first through the roots); a name with
    // '/' is a path from a root ("_MainGameEntry/GameManager"). Inactive objects and those
    // pending destruction are not found. nullptr when there is none.
    GameObject* Find(std::string_view nameOrPath) const;
    // The first component of type T on an active object, pending ones excluded; nullptr if none.
    template <typename T>
    T* FindComponentOfType() const {
        for (const auto& root : roots_)
            if (T* t = FindIn<T>(*root)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Runs one frame in the order above. `backend` may be null (no input, no rendering).
    // Not allowed from inside a frame (throws std::logic_error) or after shut-down (returns
    // false without running); returns true when a frame ran.
    bool RunFrame(IBackend* backend = nullptr);
    // Runs frames until quitting, pacing with backend.WaitForNextFrame between them.
    void Run(IBackend& backend);
    // Between frames, for a loop that may sleep: the clock reading at which the next frame is
    // owed (FrameDemand::TakeNextDue), counting the engine's own work as well: components
    // waiting to start, pending destruction or scene loads, this frame's input, routines and
    // delayed calls. `pictureChanged`: whether the frame just built drew something new.
    // Consumes the frame's requests, so call it once per frame.
    double NextFrameDue(bool pictureChanged);
    // For a loop that just slept: the next frame only lets the slept time pass (timers and
    // countdowns catch up with it); its input and the frame pump (replies from workers) wait
    // for the frame after, so a motion a tap or a reply begins never starts with a step as long
    // as the sleep. The loop runs that next frame without pacing.
    void HoldInputOneFrame() { holdInput_ = true; }
    bool inFrame() const { return inFrame_; }

    // Application notifications, passed to every woken component on an active object.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    // The desktop window was closed: the game is told it pauses, then it quits.
    void OnWindowClose();
    // Asks to quit: the engine shuts down at the end of the current frame (at once outside one).
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool isShutDown() const { return shutDown_; }
    // OnApplicationQuit to everyone, then destroys every object. Idempotent.
    void Shutdown();

    // How long the device may sit idle before its screen dims and sleeps: seconds, or one of
    // SleepTimeout::NeverSleep and SleepTimeout::SystemSetting (the default). The window
    // backend applies it at the start of each frame (SDL's screen saver, which knows only
    // "never" and "as the system says"); without a window it is only kept.
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    int sleepTimeout() const { return sleepTimeout_; }

    // Raised at step 2 for each of this frame's input events, in order.
    Event<const InputEvent&> inputEvent;
    // Raised at step 2 after the input; services that finish work off the main thread (HTTP)
    // hand their results to the game here.
    Event<> framePump;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    template <typename T>
    static T* FindIn(const GameObject& o) {
        if (!o.activeInHierarchy() || o.IsPendingDestroy()) return nullptr;
        for (const auto& c : o.components())
            if (!c->IsPendingDestroy())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (T* t = FindIn<T>(o.child(i))) return t;
        return nullptr;
    }

    // Marks a lifecycle walk in progress: between frames a Destroy called from a hook inside the
    // walk waits until the outermost walk is over, so no walk steps on what a hook freed.
    class WalkScope {
    public:
        explicit WalkScope(Engine& engine) : engine_(engine) { ++engine_.walkDepth_; }
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        Engine& engine_;
    };
    bool CanDestroyAtOnce() const { return !inFrame_ && walkDepth_ == 0 && !processingDestroys_; }

    // Lifecycle plumbing used by GameObject and Component.
    void Register(Component& c);
    void Wake(GameObject& o);             // activation walk
    void Sleep(GameObject& o);            // deactivation walk
    void EnableComponent(Component& c);   // OnEnable + queue Start
    void DisableComponent(Component& c);  // OnDisable
    void EndComponent(Component& c);      // end its routines and calls
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void ProcessDestroys();
    void UpdatePass(void (Component::*hook)());
    void Broadcast(const std::function<void(Component&)>& call);
    void Guarded(Component& c, const char* hook, const std::function<void()>& call);

    IClock& clock_;
    Time time_;
    InputQueue input_;
    RoutineScheduler routines_;
    DelayedCallScheduler delayedCalls_;
    FrameDemand frameDemand_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; nullptr for freed ones
    std::size_t freedComponents_ = 0;
    std::vector<Handle<Component>> startQueue_;
    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
    };
    std::vector<PendingDestroy> destroyQueue_;
    bool inFrame_ = false;
    bool processingDestroys_ = false;
    int walkDepth_ = 0;
    bool quitRequested_ = false;
    bool holdInput_ = false;
    bool shutDown_ = false;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
};

}  // namespace Platform
