#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/IRewardedVideo.h"

namespace Platform {

// The stand-in rewarded video: when available, Show plays a "video" of `seconds` (a countdown
// on the host component; the stage draws it over the whole window while IsShowing), then
// reports rewarded and closed. Cancel() ends it early: closed without rewarded. Unavailable: nothing to show, and
// Show reports a show failure. Availability is a setting.
class LocalRewardedVideo final : public IRewardedVideo {
public:
    LocalRewardedVideo(Component& host, bool available, double seconds = 5.0)
        : host_(host.handle()), available_(available), seconds_(seconds) {}

    void Init(const std::string& appKey, Listener listener) override;
    bool IsAvailable() const override { return available_; }
    void Show(const std::string& placement) override;
    void Load(const std::string&) override {}

    void SetAvailable(bool available);
    // The player closes the video before its end.
    void Cancel();
    bool IsShowing() const { return showing_; }
    // Seconds of the video still to play (0 when none plays).
    double Remaining() const;
    // The placement of the video on the screen, empty when none plays.
    const std::string& placement() const { return placement_; }
    double seconds() const { return seconds_; }

private:
    static Routine Play(LocalRewardedVideo* self, double seconds);

    Handle<Component> host_;
    Listener listener_;
    bool available_;
    double seconds_;
    bool showing_ = false;
    double startedAt_ = 0;
    std::string placement_;
    RoutineHandle running_;
};

}  // namespace Platform
