#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace Economy {

// The cash withdrawal screen: the balance, a tip and the withdraw button. Below $200 the button
// says so; from $200 on the request goes to the payout seam, whose answer the player reads.
class DrawCashToMoneyScreen : public Platform::Component {
public:
    static constexpr float kWithdrawLine = 200;
    static constexpr const char* kTipsTitle = "Tips!";
    static constexpr const char* kLessThanLine = "You have less than $200!";
    static const char* const kTips;

    Platform::Handle<Platform::UI::Text> balanceText;

    // The balance text.
    void Init();
    void OnShowTipBtnTrigger();
    void OnDrawMoneyBtnTrigger();
    void OnCloseBtnTrigger();
    void ClosePop();

protected:
    void OnEnable() override { Init(); }
};

}  // namespace Economy
