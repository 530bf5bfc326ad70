#pragma once

#include <string>

#include "economy/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/text/Translate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/CashOutData.h"

namespace Economy {

// One row of the coin cash-out screen: what it pays, what it costs and its button.
class CashOutItem : public Platform::Component {
public:
    static constexpr const char* CASHOUTITEM_COINS_INSUFFICIENT =
        GameData::CASHOUTITEM_COINS_INSUFFICIENT;

    Platform::Handle<Platform::UI::Text> cashText, coinText;
    Platform::Handle<Platform::UI::Button> buyBtn;

    void Init(const Services::CashOutData& data);
    // With enough coins the request goes to the payout seam and the player reads its answer;
    // without, how many coins are missing. No balance changes here.
    void OnBuyBtnTrigger();
    // Whether the row belongs to the country key `key` (abbreviation, space, country as the
    // language in use names it; the key is never stored, so it may differ between languages).
    bool ChackName(const std::string& key) const { return key == CountryKey(data_); }
    const Services::CashOutData& data() const { return data_; }

    static std::string CountryKey(const Services::CashOutData& data) {
        return data.mAbbr + " " + _(data.mCountryName);
    }
    // The shortfall text: {0} replaced by `missing` coins.
    static std::string ShortfallText(std::int64_t missing);

private:
    Services::CashOutData data_;
};

}  // namespace Economy
