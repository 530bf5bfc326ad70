#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace Platform {
class GameObject;
}

// The red points on the task buttons, three kinds, one point per layout for each. Main thread
// only.
class HudRedPoints {
public:
    enum class Kind : std::size_t { Daily = 0, Achievement = 1, Online = 2 };

    struct Widgets {
        std::vector<Platform::GameObject*> daily;
        std::vector<Platform::GameObject*> achievement;
        std::vector<Platform::GameObject*> online;
    };

    void Attach(Widgets widgets) { w_ = std::move(widgets); }
    const Widgets& widgets() const { return w_; }

    // Shows or hides every red point of one kind.
    void Set(Kind kind, bool show);
    // From the task progress: online when a login or online gift waits, daily when a finished
    // daily task is unclaimed, achievements likewise. Nothing without the task progress.
    void UpdateFromTasks();

private:
    std::vector<Platform::GameObject*>& Of(Kind kind);
    Widgets w_;
};
