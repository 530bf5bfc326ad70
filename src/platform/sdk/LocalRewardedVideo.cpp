/*
 * Plays a pretend video as a timed routine on a host component and tells the listener how it went.
 * Show starts Play, which waits and then reports rewarded and closed; Cancel stops that routine
 * and reports closed alone. Both clear showing_ first, the flag that makes a second Show fail
 * meanwhile.
 */
#include "platform/sdk/LocalRewardedVideo.h"

#include "platform/core/Engine.h"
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
    // Real time keeps the countdown running while the time scale is 0 and matches the clock
    // Remaining reads.
    co_await WaitForSecondsRealtime{seconds};
    // Cleared before the notices, so a listener that calls Show from closed is not refused as
    // busy.
    self->showing_ = false;
    self->placement_.clear();
    if (self->listener_.rewarded) self->listener_.rewarded();
    if (self->listener_.closed) self->listener_.closed();
}

namespace {
// The placement is one of the game's ids; anything that would end the JSON string is dropped.
std::string EscapedPlacement(const std::string& placement) {
    std::string out;
    // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would compare as negative.
    for (char c : placement)
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) out += c;
    return out;
}
}  // namespace

void LocalRewardedVideo::Show(const std::string& placement) {
    Component* host = host_.Get();
    if (!available_ || host == nullptr || showing_) {
        if (listener_.showFailed) listener_.showFailed(available_ ? "busy" : "no video");
        return;
    }
    showing_ = true;
    placement_ = placement;
    startedAt_ = host->engine().time().realtimeSinceStartup();
    running_ = host->StartRoutine(Play(this, seconds_));
    // The stand-in earns nothing: its impressions carry no revenue.
    if (listener_.impression)
        listener_.impression(
            R"({"network":"local","placement":")" + EscapedPlacement(placement) + "\"}",
            std::nullopt);
}

double LocalRewardedVideo::Remaining() const {
    const Component* host = host_.Get();
    if (!showing_ || host == nullptr) return 0;
    // With seconds_ at 5, 2 seconds played leave 3; 5.02 give 0, as Play may resume slightly late.
    const double played = host->engine().time().realtimeSinceStartup() - startedAt_;
    return played >= seconds_ ? 0 : seconds_ - played;
}

void LocalRewardedVideo::Cancel() {
    if (!showing_) return;
    showing_ = false;
    placement_.clear();
    if (Component* host = host_.Get()) host->StopRoutine(running_);
    if (listener_.closed) listener_.closed();
}

}  // namespace Platform
