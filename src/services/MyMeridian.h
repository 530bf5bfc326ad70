#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/IRewardedVideo.h"

namespace Services {

// The ads wrapper: rewarded videos and interstitials. One request of either kind is current at
// a time (a new one replaces the id and both actions). After the ad closes, or fails to show
// once it was asked for, the hand-over waits kHandOverSeconds and then runs the success action
// if the reward came (for an interstitial: if it closed after showing), else the failure
// action — exactly once per request, so a caller is never left waiting. Every impression is
// kept (raw data, revenue when reported) and sent to analytics as kImpressionEvent.
class MyMeridian {
public:
    static constexpr double kHandOverSeconds = 0.4;
    static constexpr const char* kImpressionEvent = "ad_impression";
    static constexpr const char* kInterstitialUnit = "interstitial";

    // `host` runs the hand-over routine; the providers are owned. Without an interstitial
    // provider every interstitial request fails at once.
    MyMeridian(Platform::Component& host, std::unique_ptr<Platform::IRewardedVideo> provider,
               std::unique_ptr<Platform::IRewardedVideo> interstitial = nullptr);

    // Initialises the providers with the ad key (a setting, never logged), then asks for an
    // interstitial when none is ready.
    void InitDataM(const std::string& appKey);
    // Stores the request; shows a video when one is available, otherwise runs `error` at once
    // and asks for a video for `id`.
    void PlayRewardAD(const std::string& id, std::function<void()> finish,
                      std::function<void()> error);
    // The same with an interstitial: shown when one is ready, otherwise `error` at once and a
    // load is asked for.
    void PlayInterstitialAD(const std::string& id, std::function<void()> finish,
                            std::function<void()> error);
    void LoadRewardVideo(const std::string& id) { provider_->Load(id); }
    void LoadInterstitial();
    bool CanPlayAD() const { return provider_->IsAvailable(); }
    bool IsInterstitialReady() const { return interstitial_ && interstitial_->IsAvailable(); }
    Platform::IRewardedVideo& provider() { return *provider_; }
    const Platform::IRewardedVideo& provider() const { return *provider_; }
    // A rewarded video was shown and its answer (the hand-over) has not run yet.
    bool RewardInFlight() const { return rewardInFlight_; }
    Platform::IRewardedVideo* interstitial() { return interstitial_.get(); }
    const std::string& currentId() const { return _wheelID; }
    const std::string& impressionDataStr() const { return impressionDataStr_; }
    std::optional<double> revenue() const { return revenue_; }

private:
    void StartInvokeReward();
    void OnImpression(const std::string& raw, std::optional<double> revenue);
    void Request(Platform::IRewardedVideo* ads, const std::string& id, std::function<void()> finish,
                 std::function<void()> error);
    static Platform::Routine HandOver(MyMeridian* self, int request);

    Platform::Handle<Platform::Component> host_;
    std::unique_ptr<Platform::IRewardedVideo> provider_;
    std::unique_ptr<Platform::IRewardedVideo> interstitial_;
    std::string impressionDataStr_;
    std::optional<double> revenue_;
    std::string _wheelID;
    std::function<void()> finishDelegate;
    std::function<void()> errorDelegate;
    bool _rewardState = false;
    bool rewardInFlight_ = false;
    int request_ = 0;     // number of the current request
    int handedOver_ = 0;  // last request handed over
};

}  // namespace Services
