/*
 * Shows the cash balance and handles the withdraw button. The balance text is filled each time the
 * screen is enabled, while a withdraw press reads the player record afresh and decides from that,
 * not from the text. Both refusals and answers reach the player through the shared tips dialog,
 * and no path here lowers the balance.
 */
#include "economy/DrawCashToMoneyScreen.h"

#include "economy/EconomyPopUps.h"
#include "economy/PlayerData.h"
#include "economy/RewardTexts.h"
#include "economy/RewardWallet.h"
#include "platform/text/Translate.h"
#include "services/SDKManager.h"
#include "settings/Sound.h"

namespace Economy {

using Align = Platform::UI::Text::Align;

const char* const DrawCashToMoneyScreen::kTips =
    "    Your rewards will be sent to you within 7 business days(weekends and US holiday not "
    "included)\n    We pay nothing related to any unhonest behaviors.";

void DrawCashToMoneyScreen::Init() {
    if (Platform::UI::Text* t = balanceText.Get())
        t->text = Platform::Translate::Money(ShortNumber(PlayerWallet::Player().mCash));
}

void DrawCashToMoneyScreen::OnShowTipBtnTrigger() {
    Shell::Sound::Instance().Up();
    ShowTipsDialog(kTips, Align::UpperLeft);
}

void DrawCashToMoneyScreen::OnDrawMoneyBtnTrigger() {
    Shell::Sound::Instance().Up();
    const float cash = PlayerWallet::Player().mCash;
    // The line itself passes: 199.99 is turned down, 200 goes on to the request.
    if (cash < kWithdrawLine) {
        ShowTipsDialog(kLessThanLine, Align::MiddleCenter);
        return;
    }
    // The whole balance, in dollars; the option fields a coin option has do not apply.
    Services::CashOutData request;
    request.mIndex = -1;
    request.mCash = cash;
    const PlayerData& player = PlayerWallet::Player();
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    // Without a services hub a fixed text takes the place of the answer, so a press past the line
    // still ends in a dialog.
    const std::string answer =
        sdk ? sdk->BuyCashOut(request, player.mGold, player.mActiveDays, player.adCount, cash)
                  .message
            : Services::SDKManager::kCashOutUnavailable;
    ShowTipsDialog(answer, Align::MiddleCenter);
}

void DrawCashToMoneyScreen::OnCloseBtnTrigger() {
    Shell::Sound::Instance().Down();
    ClosePop();
}

void DrawCashToMoneyScreen::ClosePop() {
    ClosePopUp();
}

}  // namespace Economy
