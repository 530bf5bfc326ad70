#pragma once

#include "frame/windows/UIBasePanel.h"
#include "platform/ui/Text.h"

namespace Frame {

// The toast: a short message on a background that slides away and closes the panel when it
// arrives. Shown with TipPanel::Instance().ButtonOpen({std::string("...")}).
class TipPanel : public UIBasePanel<TipPanel> {
public:
    static constexpr const char* kClassName = "TipPanel";
    static constexpr float kSlideTo = -900;
    static constexpr double kSlideSeconds = 1.0;

    Platform::Handle<Platform::UI::Text> cotents;
    Platform::Handle<Platform::UI::RectTransform> bg;

    // objs[0]: the message (std::string or const char*). Showing again while a toast is up
    // restarts the slide from where the background is, so the toast stays for a whole slide
    // after the last message.
    void ButtonOpen(const std::vector<std::any>& objs) override;
    bool isSliding() const { return slide_ && slide_->isAlive(); }

private:
    Platform::UI::TweenPtr slide_;
};

}  // namespace Frame
