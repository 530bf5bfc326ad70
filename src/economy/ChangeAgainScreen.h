#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace Economy {

// "Restart this deal?": a video pays for dealing the same deal again.
class ChangeAgainScreen : public Platform::Component {
public:
    static constexpr const char* kVideoId = "RestartThisGame";

    // Whether cards are being dealt right now (then "Yes" does nothing); set by the table.
    static std::function<bool()> isDealing;
    // Deals the current deal again; set by the display.
    static std::function<void()> restartThisGame;

    void OnYesBtnTrigger();
    // "Return" and the exit button.
    void OnReturnBtnTrigger();
};

}  // namespace Economy
