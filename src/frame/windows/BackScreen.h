#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace Frame {

// The back key: closes the last window while the counter says one is open; when the counter is
// empty it quits the game, on the desktop after asking (kQuitHead, kQuitText: "Quit" or
// "Cancel"; a press while a dialog shows, the question's own included, quits), since Escape
// is easily pressed by mistake. The window's close button and Ctrl+Q quit at once. At the
// table, keyboard play takes an Escape over a window the counter leaves out (a dialog, the
// question included, a reward) and presses its Cancel or close mark instead.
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

    static constexpr const char* kQuitHead = "QUIT";
    static constexpr const char* kQuitText = "Quit the game?";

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
