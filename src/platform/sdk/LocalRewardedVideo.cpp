#include "platform/sdk/LocalRewardedVideo.h"

#include "platform/log/Log.h"

namespace Platform {

void LocalRewardedVideo::Init(const std::string&, Listener listener) {
    listener_ = std::move(listener);
}

void LocalRewardedVideo::SetAvailable(bool available) {
    available_ = available;
    if (listener_.availabilityChanged) listener_.availabilityChanged(available);
}

Routine LocalRewardedVideo::Play(LocalRewardedVideo* self, double seconds) {
    co_await WaitForSecondsRealtime{seconds};
    self->showing_ = false;
    if (self->listener_.rewarded) self->listener_.rewarded();
    if (self->listener_.closed) self->listener_.closed();
}

void LocalRewardedVideo::Show(const std::string&) {
    Component* host = host_.Get();
    if (!available_ || host == nullptr || showing_) {
        if (listener_.showFailed) listener_.showFailed(available_ ? "busy" : "no video");
        return;
    }
    showing_ = true;
    running_ = host->StartRoutine(Play(this, seconds_));
}

void LocalRewardedVideo::Cancel() {
    if (!showing_) return;
    showing_ = false;
    if (Component* host = host_.Get()) host->StopRoutine(running_);
    if (listener_.closed) listener_.closed();
}

}  // namespace Platform
