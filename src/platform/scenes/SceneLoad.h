#pragma once

#include <string>

namespace Platform {

// The progress of one asynchronous scene load, shared between the scene manager and whoever
// waits for it. Progress runs 0 (asked) → 0.5 (old scene gone) → 1 (new scene built, done).
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Done without the scene being built: another load replaced it, or its builder failed.
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace Platform
