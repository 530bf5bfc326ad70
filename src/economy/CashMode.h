#pragma once

#include "platform/events/Event.h"

namespace Economy {

// Whether the cash features are shown, as the rest of the economy reads it
// (TaskDataManager::showMoney), and the event the match controller's switch is relayed to.
// Windows with cash widgets follow it while they are shown.
struct CashMode {
    static bool IsOn();
    static Platform::Event<bool>& Changed();
};

}  // namespace Economy
