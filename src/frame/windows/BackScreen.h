#pragma once

#include <cstddef>

#include "platform/core/Component.h"

namespace Frame {

// The back key, the one place that answers it, over every window on the pop-up stack: the
// window on top closes when the back key closes it by itself (the menu, the settings, the
// shop: PopUpManager knows which); a dialog, a reward or a result is answered with its own way
// out (its close mark, or its Cancel, Close or Back button), so whatever that button does
// runs. With nothing open it quits the game, on the desktop after asking (kQuitHead,
// kQuitText: "Quit" or "Cancel"; the back key on it is its Cancel), since Escape is easily
// pressed by mistake. A window without a way out of its own closes when a window the back key
// closes lies under it; over the bare table, a dialog without one quits and any other window
// asks first. The window's close button and Ctrl+Q quit at once. A key already claimed (the Escape
// that put a picked card back) is not the back key.
class BackScreen : public Platform::Component {
public:
    static BackScreen* instance();

    // The open windows the back key closes by itself.
    std::size_t count() const;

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
