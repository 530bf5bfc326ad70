#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Platform {

// The seam to a provider of full-screen ads: availability, show, load by id, and the notices a
// shown ad sends (rewarded, show failed, closed, its impression), delivered on the main thread.
// Rewarded videos and interstitials both go through it; an interstitial never says rewarded.
class IRewardedVideo {
public:
    struct Listener {
        std::function<void()> rewarded;
        std::function<void(const std::string& reason)> showFailed;
        std::function<void()> closed;
        std::function<void(bool available)> availabilityChanged;
        // An ad was shown: the provider's raw impression data and, when it reports one, the
        // revenue of the impression.
        std::function<void(const std::string& raw, std::optional<double> revenue)> impression;
    };
    virtual ~IRewardedVideo() = default;
    // `appKey` is the provider's key (a secret: never logged or shown).
    virtual void Init(const std::string& appKey, Listener listener) = 0;
    virtual bool IsAvailable() const = 0;
    // Shows a video; the listener hears how it went.
    virtual void Show(const std::string& placement) = 0;
    // Asks for a video for `instanceId` to be made available.
    virtual void Load(const std::string& instanceId) = 0;
};

}  // namespace Platform
