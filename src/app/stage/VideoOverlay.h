#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace Platform {
class LocalRewardedVideo;
namespace UI {
class Text;
}
}  // namespace Platform

namespace App {

// The picture of the stand-in rewarded video: while it plays, a veil over the whole window (it
// takes every press, so nothing under it can be asked for twice) with a title, the seconds
// left and a close mark. The close mark, or Escape, ends the video early: no reward.
class VideoOverlay : public Platform::Component {
public:
    // Whether the stand-in's video is on the screen now.
    static bool Showing();
    // The stand-in of the services hub; null without one (a real ad service, or none yet).
    static Platform::LocalRewardedVideo* StandIn();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Fit();

    Platform::GameObject* veil_ = nullptr;
    Platform::UI::Text* title_ = nullptr;
    Platform::UI::Text* note_ = nullptr;
    Platform::UI::Text* seconds_ = nullptr;
    Platform::GameObject* close_ = nullptr;
    int shownSeconds_ = -1;
    // The screen size the parts were laid out for.
    glm::ivec2 laidOutFor_{0, 0};
    std::uint64_t keys_ = 0;
};

}  // namespace App
