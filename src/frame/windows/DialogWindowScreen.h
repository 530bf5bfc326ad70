#pragma once

#include <string>
#include <vector>

#include "frame/windows/ResultButtonIniter.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace Frame {

// The general dialog: a head, an info text and a row of buttons made from the button element.
class DialogWindowScreen : public Platform::Component {
public:
    Platform::Handle<Platform::UI::Text> headText;
    Platform::Handle<Platform::UI::Text> infoText;
    Platform::Handle<Platform::GameObject> buttonRoot;
    // Shown behind the buttons when the dialog asks for a video.
    Platform::Handle<Platform::GameObject> adMark;

    // Keeps the texts and buttons, removes the buttons of the previous use and aligns the info.
    void Init(std::string head, std::string info, std::vector<UserWindow::ResultButtonData> buttons,
              bool needLookAD = false,
              Platform::UI::Text::Align alignment = Platform::UI::Text::Align::MiddleCenter);
    // Shows the texts and makes one button element per button.
    void Build();

    const std::vector<Platform::Handle<UserWindow::ResultButtonIniter>>& buttonItems() const {
        return items_;
    }

private:
    // A long info text gets a smaller font (down to half the template's), so it stays inside
    // its area.
    void FitInfo();

    float infoFontSize_ = 0;  // the template's size, taken at the first showing
    std::string head_, info_;
    std::vector<UserWindow::ResultButtonData> buttons_;
    bool needLookAD_ = false;
    std::vector<Platform::Handle<UserWindow::ResultButtonIniter>> items_;
};

}  // namespace Frame
