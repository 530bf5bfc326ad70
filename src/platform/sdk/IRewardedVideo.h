#pragma once

#include <functional>
#include <string>

namespace Platform {

// The seam to a rewarded-video provider: availability, show, load by id, and the notices a
// shown video sends (rewarded, show failed, closed), delivered on the main thread.
class IRewardedVideo {
public:
    struct Listener {
        std::function<void()> rewarded;
        std::function<void(const std::string& reason)> showFailed;
        std::function<void()> closed;
        std::function<void(bool available)> availabilityChanged;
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
