/*
 * Init shows the medal and its translated line at once and keeps the buttons, which Build later
 * makes from buttons_.
 */
#include "frame/windows/EarnMedalWindowsScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"

namespace Frame {

void EarnMedalWindowsScreen::Init(const std::string& medalSprite, const std::string& info,
                                  std::vector<UserWindow::ResultButtonData> buttons) {
    // With no live text the line is skipped, and the picture and buttons are still taken.
    if (auto* t = infoText.Get()) t->text = _(info);
    if (auto* image = medalImage.Get()) image->SetSprite(medalSprite);
    buttons_ = std::move(buttons);
}

void EarnMedalWindowsScreen::Build() {
    UserWindow::ResultButtonIniter::Rebuild(items_, buttonRoot.Get(), buttons_);
}

}  // namespace Frame
