#pragma once

#include <string>
#include <vector>

#include "frame/windows/ResultButtonIniter.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Frame {

// A medal just earned: its picture, a line about it and the buttons.
class EarnMedalWindowsScreen : public Platform::Component {
public:
    Platform::Handle<Platform::UI::Image> medalImage;
    Platform::Handle<Platform::UI::Text> infoText;
    Platform::Handle<Platform::GameObject> buttonRoot;

    void Init(const std::string& medalSprite, const std::string& info,
              std::vector<UserWindow::ResultButtonData> buttons);
    void Build();

private:
    std::vector<UserWindow::ResultButtonData> buttons_;
    std::vector<Platform::Handle<UserWindow::ResultButtonIniter>> items_;
};

}  // namespace Frame
