#pragma once

#include <vector>

#include "frame/windows/PopUpManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace App {

// Keeps the controls that open a window in step with that window: a control is shown (or, for
// a counter that is also a button, takes presses) only while the pop-up service holds its
// window, so no control opens nothing, and a window added to the service later brings its
// controls with it. Put it on an object that stays active while the controls can be seen.
class WindowControls : public Platform::Component {
public:
    using Window = Platform::Handle<Platform::GameObject> Frame::PopUpManager::*;

    // `control` is shown only while `window` is set.
    void Show(Platform::GameObject& control, Window window);
    // `target` takes presses only while `window` is set; it stays in sight either way.
    void Press(Platform::UI::Image& target, Window window);
    // Whether the scene's pop-up service holds `window`.
    static bool Has(Window window);
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    struct Shown {
        Platform::Handle<Platform::GameObject> control;
        Window window;
    };
    struct Pressed {
        Platform::Handle<Platform::UI::Image> target;
        Window window;
    };
    std::vector<Shown> shown_;
    std::vector<Pressed> pressed_;
};

}  // namespace App
