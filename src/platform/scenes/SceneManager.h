#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/events/Event.h"
#include "platform/routines/Routine.h"
#include "platform/scenes/SceneLoad.h"

namespace Platform {

class Engine;

// Scenes are builder functions registered by name: loading one destroys every root object not
// marked to survive scene loads and then calls the builder, which creates the scene's objects.
// Owned by the engine. Main thread only.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine);

    // Registers (or replaces) the builder of scene `name`. An empty name or builder is refused
    // (returns false).
    bool Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // The scene the game starts in; LoadEntryScene loads it.
    void SetEntryScene(std::string name) { entryScene_ = std::move(name); }
    const std::string& entryScene() const { return entryScene_; }
    bool LoadEntryScene() { return LoadScene(entryScene_); }

    // Replaces the current scene by `name`: outside a frame at once, inside a frame at the end
    // of it (after the frame's destructions), so the caller's frame finishes on the old scene.
    // An unknown name is refused with a logged error (returns false) and changes nothing.
    // A newer request replaces a pending one, which then ends as failed.
    bool LoadScene(std::string_view name);
    // Loads `name` over two frames, reporting progress on the returned operation: at the end of
    // this frame the old scene goes, at the end of the next the new one is built. nullptr (and a
    // logged error) for an unknown name.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // A routine that loads `name` asynchronously, calls `onProgress` with the progress every
    // frame until the load is done and then once with 1, and ends. Host it on an object that
    // survives scene loads, or the load ends it.
    Routine LoadRoutine(std::string name, std::function<void(float)> onProgress);

    const std::string& activeScene() const { return activeScene_; }
    bool loadPending() const { return pending_ != nullptr; }

    // Raised after a scene was built, with its name.
    Event<const std::string&> sceneLoaded;

    // Engine only: carries out a pending load at the end of the frame.
    void ProcessPending();

private:
    void Unload();
    void Build(SceneLoad& load);
    void Supersede();

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string entryScene_;
    std::string activeScene_;
    std::shared_ptr<SceneLoad> pending_;
    bool pendingAsync_ = false;
    bool unloaded_ = false;
};

}  // namespace Platform
