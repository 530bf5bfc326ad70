#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/IRewardedVideo.h"

namespace Services {

// The rewarded-video wrapper. One request is current at a time (a new one replaces the id and
// both actions). After the video closes, or fails to show once it was asked for, the hand-over
// waits kHandOverSeconds and then runs the success action if the reward came, else the failure
// action — exactly once per request, so a caller is never left waiting.
class MyMeridian {
public:
    static constexpr double kHandOverSeconds = 0.4;

    // `host` runs the hand-over routine; the provider is owned.
    MyMeridian(Platform::Component& host, std::unique_ptr<Platform::IRewardedVideo> provider);

    // Initialises the provider with the ad key (a setting, never logged).
    void InitDataM(const std::string& appKey);
    // Stores the request; shows a video when one is available, otherwise runs `error` at once
    // and asks for a video for `id`.
    void PlayRewardAD(const std::string& id, std::function<void()> finish,
                      std::function<void()> error);
    bool CanPlayAD() const { return provider_->IsAvailable(); }
    Platform::IRewardedVideo& provider() { return *provider_; }
    const std::string& currentId() const { return _wheelID; }

private:
    void StartInvokeReward();
    static Platform::Routine HandOver(MyMeridian* self, int request);

    Platform::Handle<Platform::Component> host_;
    std::unique_ptr<Platform::IRewardedVideo> provider_;
    std::string _wheelID;
    std::function<void()> finishDelegate;
    std::function<void()> errorDelegate;
    bool _rewardState = false;
    int request_ = 0;     // number of the current request
    int handedOver_ = 0;  // last request handed over
};

}  // namespace Services
