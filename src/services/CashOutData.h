#pragma once

#include <cstdint>
#include <string>

namespace Services {

// One cash-out option as the coin cash-out screen shows it (built from a row of the cash-out
// table).
struct CashOutData {
    std::int32_t mIndex = 0;
    std::string mCountryName;
    std::string mAbbr;
    float mCash = 0;
    std::int32_t mGold = 0;
    std::int32_t mWatch = 0;
    std::int32_t mNeedActiveDays = 0;

    friend bool operator==(const CashOutData&, const CashOutData&) = default;
};

// What a payout request came to: whether a payout service took it, and the text the player is
// shown either way.
struct CashOutAnswer {
    bool accepted = false;
    std::string message;
};

// The seam to a payout service. None is configured in this version of the game; a build that
// has one installs it on the services hub.
class IPayoutService {
public:
    virtual ~IPayoutService() = default;
    // Asks for `amount` dollars for `data`, the player having `gold` coins, `days` active days
    // and `watch` videos watched. The answer says what happened; nothing is promised that the
    // service did not confirm.
    virtual CashOutAnswer Request(const CashOutData& data, std::int64_t gold, std::int32_t days,
                                  std::int32_t watch, float amount) = 0;
};

}  // namespace Services
