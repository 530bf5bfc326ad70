#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/HookTable.h"
#include "platform/text/Translate.h"

namespace Platform::UI {
class Text;
}

namespace Economy {

// "Restart this deal?": a video pays for dealing the same deal again.
class ChangeAgainScreen : public Platform::Component {
public:
    static constexpr const char* kVideoId = "RestartThisGame";

    // Whether cards are being dealt right now (then "Yes" does nothing); set by the table.
    static std::function<bool()> isDealing;
    // Deals the current deal again; set by the display.
    static std::function<void()> restartThisGame;
    // Deals a new random deal in place of this one; set by the display. Without it the window
    // shows no "New Deal" button.
    static std::function<void()> newDeal;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"ChangeAgainScreen",
                {Platform::Required("isDealing", isDealing),
                 Platform::Required("restartThisGame", restartThisGame),
                 Platform::Required("newDeal", newDeal)}};
    }

    // The "New Deal" button, shown while `newDeal` is set.
    Platform::Handle<Platform::GameObject> newDealButton;
    // The "Yes" button, whose only price is a video: shown while videos are offered.
    Platform::Handle<Platform::GameObject> yesButton;
    // The line under the title, which speaks of the video only while there is one.
    Platform::Handle<Platform::UI::Text> note;
    static constexpr const char* kVideoNote =
        N_("Watch a short video to deal the same cards again from the start.");
    static constexpr const char* kNoVideoNote = N_("Deal other cards, or go back to this deal.");

    void OnYesBtnTrigger();
    // "New Deal": free, no video; nothing while cards are being dealt.
    void OnNewDealBtnTrigger();
    // "Return" and the exit button.
    void OnReturnBtnTrigger();

protected:
    void OnEnable() override;
};

}  // namespace Economy
