/*
 * Shows one cash-out option and answers its button with a toast. Init keeps a copy of the option,
 * and OnBuyBtnTrigger checks the player's gold against that copy: a shortfall is worded by
 * ShortfallText, otherwise the services hub is asked and its message is shown.
 */
#include "economy/CashOutItem.h"

#include "economy/PlayerData.h"
#include "economy/RewardTexts.h"
#include "economy/RewardWallet.h"
#include "frame/windows/TipPanel.h"
#include "platform/text/Translate.h"
#include "services/SDKManager.h"
#include "settings/Sound.h"

namespace Economy {

namespace {
void Tip(const std::string& text) {
    Frame::TipPanel::Instance().ButtonOpen({text});
}
}  // namespace

std::string CashOutItem::ShortfallText(std::int64_t missing) {
    // Translated before it is filled in: the toast finds no translation for the filled text.
    return Platform::Translate::Format(_(CASHOUTITEM_COINS_INSUFFICIENT), missing);
}

void CashOutItem::Init(const Services::CashOutData& data) {
    data_ = data;
    if (Platform::UI::Text* t = cashText.Get())
        t->text = Platform::Translate::Money(ShortNumber(data.mCash));
    if (Platform::UI::Text* t = coinText.Get()) t->text = std::to_string(data.mGold);
    if (auto* rt = gameObject().GetComponent<Platform::UI::RectTransform>())
        rt->localScale = {1, 1};
}

void CashOutItem::OnBuyBtnTrigger() {
    Shell::Sound::Instance().Up();
    const PlayerData& player = PlayerWallet::Player();
    // Exactly the price is enough. With 300 coins against a price of 500, the toast names 200
    // missing and the hub is not asked.
    if (player.mGold < data_.mGold) {
        Tip(ShortfallText(data_.mGold - player.mGold));
        return;
    }
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    if (sdk == nullptr) {
        Tip(Services::SDKManager::kCashOutUnavailable);
        return;
    }
    const Services::CashOutAnswer answer =
        sdk->BuyCashOut(data_, player.mGold, player.mActiveDays, player.adCount, data_.mCash);
    Tip(answer.message);
}

}  // namespace Economy
