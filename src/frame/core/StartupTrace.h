#pragma once

#include <string>

#include "platform/events/Event.h"

namespace Frame {

// Milestones of the start-up ("SDKManager.Init", "GameApp.Initialize", ...), raised as each
// step begins, for diagnostics and for the loading window. Main thread only.
class StartupTrace {
public:
    static Platform::Event<const std::string&>& Steps() {
        static Platform::Event<const std::string&> steps;
        return steps;
    }
    static void Step(const std::string& name) { Steps().Invoke(name); }
};

}  // namespace Frame
