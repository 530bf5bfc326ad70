#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/HookTable.h"

namespace Frame {

// The win effect: particles over the table for a few seconds, then the window closes itself
// (which runs the callback given to ShowWin).
class WinWindowsScreen : public Platform::Component {
public:
    static constexpr double kShowSeconds = 4.0;
    // Clears the saved match in progress; set by the match save.
    static std::function<void()> clearSavedMatch;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"WinWindowsScreen", {Platform::Required("clearSavedMatch", clearSavedMatch)}};
    }

    Platform::Handle<Platform::GameObject> particlesRoot;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double left_ = 0;
    bool closing_ = false;
};

}  // namespace Frame
