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
    // Starts the ads wrapper alone, for a scene that keeps no analytics log (the gallery has
    // no data folder to keep one in).
    void InitAds();
    // Plays a rewarded video for the place `id`: `finish` when it was watched to the end (then
    // the "solitaire_ads" event), `error` when none could be shown or it was not completed.
    // Refused, neither action run, while another video is in flight (VideoInFlight).
    void PlayRewardVideo(const std::string& id, std::function<void()> finish,
                         std::function<void()> error);
    // An interstitial for the place `id`: `finish` once it was shown and closed, `error` when
    // none could be shown.
    void PlayInterstitial(const std::string& id, std::function<void()> finish,
                          std::function<void()> error);
    MyMeridian* myMeridian() { return myMeridian_.get(); }
    // Whether the game offers the videos a player asks for. False only when the configuration
    // turns them off (rewarded_video = off): then every control whose only price is a video is
    // hidden, not left to answer "No Ads Now!".
    bool VideosOffered() const { return videosOffered_; }
    // Whether a real ad service serves the videos, not the local stand-in: the video forced
    // after a win plays only then, so a desktop player is not made to sit through the
    // stand-in after every won deal.
    bool HasAdService() const;
    // True while a video is on the screen or its answer is still to come: a second request
    // then is refused, so the first one keeps its reward.
    bool VideoInFlight() const;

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
    bool videosOffered_ = true;
};

}  // namespace Services
