#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace Frame {

// The back key: closes the last window while the counter says one is open, and quits the game
// when the counter is empty, whatever windows are showing.
class BackScreen : public Platform::Component {
public:
    static BackScreen* instance();

    void AddWindow() { windows.push_back(1); }
    // One entry less; nothing when the counter is empty.
    void RemoveWindow() {
        if (!windows.empty()) windows.pop_back();
    }
    std::size_t count() const { return windows.size(); }

    std::vector<int> windows;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

// The back key of a scene without windows: sends the game to the background on a phone, quits
// on the desktop.
class QuitGame : public Platform::Component {
protected:
    void Update() override;
};

// Whether the back key was released in this frame.
bool BackKeyReleased(Platform::Engine& engine);

}  // namespace Frame
