#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace Economy {

// The one-time $10 gift a cash-mode player may claim a day after the first start, through a
// video. The countdown follows the clock's seconds while the window is shown.
class NextLoginGiftScreen : public Platform::Component {
public:
    static constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;
    static constexpr const char* TIP_NEXTLOGINGIFT = "Please claim it after ";

    Platform::Handle<Platform::UI::Text> timeText;

    // Refreshes the countdown text.
    void UpdateTime();
    void OnOkBtnTrigger();
    void OnExitBtnTrigger();
    // Milliseconds until the gift can be claimed (0 or less: it can), on the game's clock (the
    // system clock when there is no game around).
    static std::int64_t Remaining();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Economy
