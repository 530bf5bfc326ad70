#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "frame/windows/UIBasePanel.h"
#include "platform/ui/Text.h"

namespace Frame {

// The toast: a short message on a background that stands still long enough to be read, then
// fades and closes the panel. Shown with TipPanel::Instance().ButtonOpen({std::string("...")}).
class TipPanel : public UIBasePanel<TipPanel> {
public:
    static constexpr const char* kClassName = "TipPanel";
    // A message is on screen at least this long, a longer one longer (ShowSeconds).
    static constexpr double kMinSeconds = 2.0;
    static constexpr double kMaxSeconds = 7.0;
    static constexpr double kFadeSeconds = 0.3;

    Platform::Handle<Platform::UI::Text> cotents;
    Platform::Handle<Platform::UI::RectTransform> bg;

    // How long `text` stands before it fades: time to notice it and to read it through.
    static double ShowSeconds(std::string_view text);

    // objs[0]: the message (std::string or const char*); without one the current text stays.
    // A new message replaces the one showing and its time starts over. The background is
    // sized to the text (wrapped when it is wider than the screen allows) and placed as near
    // the middle of the screen as it can stand without covering a control a finger could
    // press now.
    void ButtonOpen(const std::vector<std::any>& objs) override;
    bool isFading() const { return fade_ && fade_->isAlive(); }

private:
    void FitText();
    void PlaceClearOfControls();

    Platform::UI::TweenPtr fade_;
    // The background's size as its template made it: each message is fitted from there.
    std::optional<glm::vec2> templateSize_;
};

}  // namespace Frame
