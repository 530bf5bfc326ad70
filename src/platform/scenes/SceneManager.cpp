/*
 * Replaces the current scene by destroying the roots that do not survive and then running the
 * registered builder of the new one. Outside a frame LoadScene does both at once; otherwise the
 * load waits in pending_ for ProcessPending, which finishes a plain load in one call and an
 * asynchronous one in two. At most one load is pending, and a newer request supersedes it.
 */
#include "platform/scenes/SceneManager.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace Platform {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

bool SceneManager::Register(std::string name, Builder builder) {
    if (name.empty() || !builder) return false;
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
    return true;
}

bool SceneManager::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

// Marks the load done as well as failed, so that whoever polls isDone stops waiting.
void SceneManager::Supersede() {
    if (!pending_) return;
    pending_->done_ = true;
    pending_->failed_ = true;
    pending_.reset();
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log::Error("scene \"{}\" is not registered", name);
        return false;
    }
    // Comes after the name check, so a request for an unknown scene leaves the pending load alone.
    Supersede();
    auto load = std::make_shared<SceneLoad>(std::string(name));
    if (!engine_.inFrame()) {
        Unload();
        Build(*load);
        return !load->failed();
    }
    pending_ = std::move(load);
    pendingAsync_ = false;
    // The superseded load may already have unloaded; the new one still does its own unload, which
    // removes what was created since.
    unloaded_ = false;
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("scene \"{}\" is not registered", name);
        return nullptr;
    }
    Supersede();
    pending_ = std::make_shared<SceneLoad>(std::string(name));
    pendingAsync_ = true;
    unloaded_ = false;
    return pending_;
}

// Nothing is requested until the routine is started, as its body does not run before. A failed
// load also ends with a progress of 1.
Routine SceneManager::LoadRoutine(std::string name, std::function<void(float)> onProgress) {
    std::shared_ptr<SceneLoad> load = LoadSceneAsync(name);
    if (!load) co_return;
    while (!load->isDone()) {
        if (onProgress) onProgress(load->progress());
        co_await NextFrame{};
    }
    if (onProgress) onProgress(1.0f);
}

void SceneManager::ProcessPending() {
    if (!pending_) return;
    std::shared_ptr<SceneLoad> load = pending_;
    if (!unloaded_) {
        Unload();
        unloaded_ = true;
        load->progress_ = 0.5f;
        if (pendingAsync_) return;  // built at the end of the next frame
    }
    // Cleared before building, so a load requested by the builder becomes the new pending one and
    // is not wiped here; the local pointer keeps this load alive.
    pending_.reset();
    Build(*load);
}

void SceneManager::Unload() {
    // Every root that does not survive goes through the normal destruction, hooks included.
    // Collected first: outside a frame each Destroy takes effect at once and changes the roots.
    std::vector<Handle<GameObject>> doomed;
    for (const auto& root : engine_.roots_)
        if (!root->survivesSceneLoad()) doomed.push_back(root->handle());
    for (const auto& h : doomed)
        if (GameObject* o = h.Get()) engine_.Destroy(*o);
    engine_.ProcessDestroys();
}

void SceneManager::Build(SceneLoad& load) {
    activeScene_ = load.sceneName_;
    // Both ways of requesting a load have checked the name, so the builder is found.
    auto it = builders_.find(load.sceneName_);
    try {
        it->second(engine_);
    } catch (const std::exception& e) {
        Log::Error("building scene \"{}\" failed: {}", load.sceneName_, e.what());
        load.failed_ = true;
    }
    load.progress_ = 1.0f;
    load.done_ = true;
    // Invoked after a failed build too, with the load already marked done.
    sceneLoaded.Invoke(activeScene_);
}

}  // namespace Platform
