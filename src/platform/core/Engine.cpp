/*
 * Drives the object tree: RunFrame calls the update hooks and schedulers in order, while Wake,
 * Sleep and the destroy methods send the lifecycle hooks. Flags on the component (awoken_,
 * enableSent_, startQueued_, started_) record which hooks it has had, so a repeated call does not
 * send one again. Destroy marks and queues; ProcessDestroys runs the last hooks and frees, at once
 * or later depending on inFrame_, walkDepth_ and processingDestroys_. Loops that call hooks go by
 * index or by handle, because a hook can change the lists under them.
 */
#include "platform/core/Engine.h"

#include <exception>
#include <stdexcept>

#include "platform/core/IBackend.h"
#include "platform/log/Log.h"

namespace Platform {

namespace {
Engine*& CurrentEngine() {
    static Engine* engine = nullptr;
    return engine;
}
}  // namespace

Engine::Engine(IClock& clock)
    : clock_(clock), routines_(time_), delayedCalls_(time_), scenes_(*this) {
    // Thrown before the pointer is set, so the engine already alive stays the current one.
    if (CurrentEngine() != nullptr) throw std::logic_error("only one Engine may exist at a time");
    CurrentEngine() = this;
    time_.Reset(clock_.Now());
}

Engine::~Engine() {
    // Comes before the pointer is cleared, so hooks run by the shut-down can still use Instance().
    Shutdown();
    CurrentEngine() = nullptr;
}

Engine* Engine::Instance() {
    return CurrentEngine();
}

void Engine::Guarded(Component& c, const char* hook, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{}() of a component on \"{}\": {}", hook, c.gameObject().name(), e.what());
    }
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    if (shutDown_) throw std::logic_error("CreateObject after shut-down");
    if (parent != nullptr && parent->IsPendingDestroy())
        throw std::logic_error("CreateObject under an object being destroyed");
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    // Stays valid after the move below: when the list grows, the owning pointers move but the
    // object does not.
    GameObject& ref = *owned;
    ref.parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(std::move(owned));
    // A new object has no components yet: being active costs no hooks.
    ref.activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
    return ref;
}

void Engine::Register(Component& c) {
    // Remembering the slot lets DestroyComponentNow blank it without a search.
    c.listIndex_ = components_.size();
    components_.push_back(&c);
}

void Engine::EnableComponent(Component& c) {
    if (c.enableSent_) return;
    // Set before the hook: if OnEnable disables its own component, DisableComponent sees the flag
    // and sends the matching OnDisable. Start is still queued then, and RunFrame drops it if the
    // component is not active and enabled.
    c.enableSent_ = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(c.handle());
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c.enableSent_) return;
    c.enableSent_ = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::EndComponent(Component& c) {
    routines_.StopAll(c);
    delayedCalls_.CancelAll(c);
}

void Engine::Wake(GameObject& o) {
    o.activeInHierarchy_ = true;
    // By index with the size re-read: hooks may add components and children while we walk.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_ || o.destroyPending_) return;  // a hook deactivated or doomed us
        Component& c = *o.components_[i];
        if (c.destroyPending_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            Guarded(c, "Awake", [&c] { c.Awake(); });
        }
        // Tested again because Awake may have disabled or destroyed the component or deactivated
        // the object. If Awake already led to OnEnable, enableSent_ prevents a second one.
        if (c.enabled_ && o.activeInHierarchy_ && !c.destroyPending_) EnableComponent(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        if (!o.activeInHierarchy_ || o.destroyPending_) return;
        GameObject& child = *o.children_[i];
        // A child switched off by itself stays asleep with its subtree. One that a hook has just
        // created under this object is already active and is passed over.
        if (child.activeSelf_ && !child.activeInHierarchy_ && !child.destroyPending_) Wake(child);
    }
}

void Engine::Sleep(GameObject& o) {
    // Cleared before any hook, so CanHost refuses routines and calls that an OnDisable tries to
    // start here.
    o.activeInHierarchy_ = false;
    for (std::size_t i = o.children_.size(); i-- > 0;) {
        // A hook may have shortened the list: starting from 3 children, if the call at index 2
        // leaves one, index 1 is skipped and index 0 still runs.
        if (i >= o.children_.size()) continue;
        GameObject& child = *o.children_[i];
        if (child.activeInHierarchy_) Sleep(child);
    }
    for (std::size_t i = o.components_.size(); i-- > 0;) {
        if (i >= o.components_.size()) continue;
        Component& c = *o.components_[i];
        EndComponent(c);
        DisableComponent(c);
    }
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    // The whole subtree is marked so no part of it is updated again this frame.
    std::vector<GameObject*> walk{&object};
    while (!walk.empty()) {
        GameObject* o = walk.back();
        walk.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->children_)
            walk.push_back(c.get());
    }
    // One entry covers the subtree, since DestroyNow walks the children itself. A child destroyed
    // after its parent is already marked and adds no entry.
    destroyQueue_.push_back({object.handle(), {}});
    if (CanDestroyAtOnce()) ProcessDestroys();
}

void Engine::Destroy(Component& component) {
    if (component.IsPendingDestroy()) return;
    component.destroyPending_ = true;
    destroyQueue_.push_back({{}, component.handle()});
    if (CanDestroyAtOnce()) ProcessDestroys();
}

void Engine::DestroyComponentNow(Component& c) {
    EndComponent(c);
    DisableComponent(c);
    if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    // Hooks may have started routines on a dying host through a stale pointer; end them too.
    EndComponent(c);
    // Blanked rather than erased, so a pass running over the list and the listIndex_ of the others
    // stay right. ProcessDestroys closes the gaps between frames.
    components_[c.listIndex_] = nullptr;
    ++freedComponents_;
}

// Runs the final hooks of the subtree but frees nothing; ProcessDestroys frees the top object
// afterwards. Children go first, so their hooks run while the parent's components still exist.
void Engine::DestroyNow(GameObject& o) {
    for (std::size_t i = o.children_.size(); i-- > 0;) {
        if (i >= o.children_.size()) continue;
        DestroyNow(*o.children_[i]);
    }
    for (std::size_t i = o.components_.size(); i-- > 0;) {
        if (i >= o.components_.size()) continue;
        DestroyComponentNow(*o.components_[i]);
    }
    o.activeInHierarchy_ = false;
}

void Engine::ProcessDestroys() {
    // A nested call returns here; what it queued is picked up by the outer loop, which re-reads
    // the queue's size.
    if (processingDestroys_) return;
    processingDestroys_ = true;
    // OnDestroy may destroy more; those are handled in the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // A copy, because a hook that destroys something can grow the queue and move its entries.
        PendingDestroy item = destroyQueue_[i];
        if (GameObject* o = item.object.Get()) {
            DestroyNow(*o);
            auto& siblings = o->Siblings();
            // Looked up after the hooks have run, as they may have changed the order of the
            // siblings.
            const std::size_t at = o->siblingIndex();
            // Taken out of the list before it is freed, so destructors do not meet a half-removed
            // entry.
            auto owned = std::move(siblings[at]);
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
            owned.reset();
        } else if (Component* c = item.component.Get()) {
            DestroyComponentNow(*c);
            auto& list = c->owner_->components_;
            for (std::size_t k = 0; k < list.size(); ++k)
                if (list[k].get() == c) {
                    auto owned = std::move(list[k]);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
        }
    }
    destroyQueue_.clear();
    processingDestroys_ = false;
    if (freedComponents_ > 0 && !inFrame_) {
        // Compact the update list; indexes are re-numbered.
        std::size_t out = 0;
        // Works in place, since the write position never passes the read position, and keeps
        // creation order: A, null, C becomes A, C, with C renumbered from 2 to 1.
        for (Component* c : components_) {
            if (c == nullptr) continue;
            c->listIndex_ = out;
            components_[out++] = c;
        }
        components_.resize(out);
        freedComponents_ = 0;
    }
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    auto usable = [](const GameObject& o) {
        return o.activeInHierarchy() && !o.IsPendingDestroy();
    };
    if (nameOrPath.find('/') != std::string_view::npos) {
        const std::size_t slash = nameOrPath.find('/');
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->name() != rootName || !usable(*root)) continue;
            // For "A/B/C" the root is "A" and "B/C" is looked up below it. When several roots
            // share the name, one without a usable match does not end the search.
            GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
            if (found != nullptr && usable(*found)) return found;
        }
        return nullptr;
    }
    std::vector<const GameObject*> walk;
    // Pushed in reverse so that the first root is popped first; children are pushed the same way,
    // which gives depth-first order.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        walk.push_back(it->get());
    while (!walk.empty()) {
        const GameObject* o = walk.back();
        walk.pop_back();
        // Leaves out the whole subtree, since its children are not pushed.
        if (!usable(*o)) continue;
        if (o->name() == nameOrPath) return const_cast<GameObject*>(o);
        for (std::size_t i = o->childCount(); i-- > 0;)
            walk.push_back(&o->child(i));
    }
    return nullptr;
}

void Engine::UpdatePass(void (Component::*hook)()) {
    // Components added by a hook during this pass lie beyond the count and are not visited.
    // Indexes hold throughout because the list is not compacted inside a frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c == nullptr || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_ ||
            c->destroyPending_ || c->owner_->destroyPending_)
            continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            Log::Error("update() : {}", e.what());
        }
    }
}

bool Engine::RunFrame(IBackend* backend) {
    if (inFrame_) throw std::logic_error("RunFrame inside a frame");
    if (shutDown_) return false;
    inFrame_ = true;

    // 1. time
    const int fixedSteps = time_.BeginFrame(clock_.Now());

    // 2. input and services
    if (backend != nullptr) backend->PumpEvents(*this);
    // Taken and cleared before any event is raised, so a hold asked for during this frame applies
    // to the next one.
    const bool holding = holdInput_;
    holdInput_ = false;
    if (holding)
        input_.HoldFrame();
    else
        input_.BeginFrame();
    // An exception from a listener ends this step, and the frame goes on with the starts.
    try {
        for (const InputEvent& e : input_.frameEvents())
            inputEvent.Invoke(e);
        if (!holding) {
            // A poke from now on asks for another frame: its work may miss this pump.
            frameDemand_.TakePoke();
            framePump.Invoke();
        }
    } catch (const std::exception& e) {
        Log::Error("update() : {}", e.what());
    }

    // 3. start
    std::vector<Handle<Component>> starting;
    // Swapped out so that components enabled by a Start queue up for the next frame instead of
    // extending this loop.
    starting.swap(startQueue_);
    for (const Handle<Component>& h : starting) {
        Component* c = h.Get();
        if (c == nullptr) continue;
        // Cleared even when Start is skipped below, so a component disabled meanwhile is queued
        // again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Guarded(*c, "Start", [c] { c->Start(); });
    }

    // 4. fixed updates
    for (int i = 0; i < fixedSteps; ++i) {
        time_.BeginFixedStep();
        UpdatePass(&Component::FixedUpdate);
        time_.EndFixedStep();
    }

    // 5-7. updates, routines and delayed calls, late updates
    UpdatePass(&Component::Update);
    routines_.RunRoutinePhase();
    delayedCalls_.RunPhase();
    UpdatePass(&Component::LateUpdate);

    // 8-9. rendering, end of frame
    if (backend != nullptr) backend->Render(*this);
    routines_.RunEndOfFramePhase();

    // 10. destruction, scene load, quit
    inFrame_ = false;
    ProcessDestroys();
    scenes_.ProcessPending();
    if (quitRequested_) Shutdown();
    return true;
}

// Work the engine already holds counts as an animation, so a sleeping loop does not leave a queued
// Start, an unread input event or a quit waiting.
double Engine::NextFrameDue(bool pictureChanged) {
    if (!startQueue_.empty() || !destroyQueue_.empty() || scenes_.loadPending() ||
        !input_.frameEvents().empty() || input_.pendingCount() > 0 || quitRequested_ || holdInput_)
        frameDemand_.Animating();
    routines_.ReportDue(frameDemand_);
    delayedCalls_.ReportDue(frameDemand_);
    return frameDemand_.TakeNextDue(clock_.Now(), pictureChanged);
}

void Engine::Run(IBackend& backend) {
    while (!shutDown_) {
        RunFrame(&backend);
        // The frame may have shut the engine down; without this check the loop would wait once
        // more before ending.
        if (shutDown_) break;
        backend.WaitForNextFrame(*this);
    }
}

Engine::WalkScope::~WalkScope() {
    // With two nested scopes the inner one takes the depth from 2 to 1 and does nothing; the outer
    // one reaches 0 and runs what was queued.
    if (--engine_.walkDepth_ == 0 && engine_.CanDestroyAtOnce() && !engine_.destroyQueue_.empty())
        engine_.ProcessDestroys();
}

// Targets are chosen before the first call, so components created by a notification do not get it.
// The enabled flag is not tested: disabled components are told too.
void Engine::Broadcast(const std::function<void(Component&)>& call) {
    WalkScope walk(*this);
    // Over handles: a notification may destroy or create components.
    std::vector<Handle<Component>> targets;
    targets.reserve(components_.size());
    for (Component* c : components_)
        if (c != nullptr && c->awoken_ && c->owner_->activeInHierarchy_ && !c->IsPendingDestroy())
            targets.push_back(c->handle());
    for (const auto& h : targets)
        if (Component* c = h.Get()) call(*c);
}

void Engine::NotifyFocus(bool hasFocus) {
    Broadcast([&](Component& c) {
        Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); });
    });
}

void Engine::NotifyPause(bool paused) {
    Broadcast([&](Component& c) {
        Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void Engine::OnWindowClose() {
    NotifyPause(true);
    Quit();
}

void Engine::Quit() {
    quitRequested_ = true;
    if (!inFrame_) Shutdown();
}

void Engine::Shutdown() {
    // Inside a frame this records the wish, and RunFrame calls again at its end.
    if (shutDown_ || inFrame_) {
        if (inFrame_) quitRequested_ = true;
        return;
    }
    // Set before the hooks, so a Shutdown called from one returns at once and CreateObject throws
    // from here on.
    shutDown_ = true;
    Broadcast(
        [&](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    ProcessDestroys();
    for (std::size_t i = roots_.size(); i-- > 0;) {
        // Destroy may free a root at once and its hooks may remove others, so the index is checked
        // against the current size.
        if (i >= roots_.size()) continue;
        Destroy(*roots_[i]);
    }
    // Handles the roots that Destroy could only queue.
    ProcessDestroys();
    routines_.StopEverything();
    startQueue_.clear();
}

}  // namespace Platform
