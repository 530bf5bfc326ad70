#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/EventDispatcher.h"
#include "services/CashOutData.h"

namespace Services {

class MyMeridian;

// The services hub: rewarded videos, interstitials, analytics and the cash-out options with
// their payout seam. Registered as "SDKManager".
class SDKManager : public Frame::ManagerBase<SDKManager> {
public:
    static constexpr const char* kCashOutUnavailable =
        "Cash-out is not available in this version of the game.";

    // The coin cash-out options, in table order.
    std::vector<CashOutData> mCashOutDataList;

    static SDKManager* Instance();
    SDKManager();
    ~SDKManager() override;

    // Starts analytics, then the ads wrapper.
    void Init();
    // Plays a rewarded video for the place `id`: `finish` when it was watched to the end (then
    // the "solitaire_ads" event), `error` when none could be shown or it was not completed.
    void PlayRewardVideo(const std::string& id, std::function<void()> finish,
                         std::function<void()> error);
    // An interstitial for the place `id`: `finish` once it was shown and closed, `error` when
    // none could be shown.
    void PlayInterstitial(const std::string& id, std::function<void()> finish,
                          std::function<void()> error);
    MyMeridian* myMeridian() { return myMeridian_.get(); }

    // Keeps `data` in the option list: an option of the same index is replaced, a new one is
    // appended.
    void AppendCashOutData(const CashOutData& data);
    // The payout seam. With a payout service installed the request goes to it and its answer
    // comes back; without one (this version) nothing is sent, nothing changes and the answer
    // is kCashOutUnavailable.
    CashOutAnswer BuyCashOut(const CashOutData& data, std::int64_t gold, std::int32_t days,
                             std::int32_t watch, float amount);
    // Installs a payout service (null: none); it must outlive its installation.
    void SetPayoutService(IPayoutService* service) { payout_ = service; }

private:
    std::unique_ptr<MyMeridian> myMeridian_;
    IPayoutService* payout_ = nullptr;
};

}  // namespace Services
