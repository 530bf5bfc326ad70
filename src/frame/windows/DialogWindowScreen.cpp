#include "frame/windows/DialogWindowScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Frame {

void DialogWindowScreen::Init(std::string head, std::string info,
                              std::vector<UserWindow::ResultButtonData> buttons, bool needLookAD,
                              Platform::UI::Text::Align alignment) {
    head_ = std::move(head);
    info_ = std::move(info);
    buttons_ = std::move(buttons);
    needLookAD_ = needLookAD;
    UserWindow::ResultButtonIniter::DestroyAll(items_);
    if (auto* t = infoText.Get()) t->alignment = alignment;
}

void DialogWindowScreen::Build() {
    if (auto* t = headText.Get()) t->text = head_;
    if (auto* t = infoText.Get()) t->text = info_;
    if (auto* ad = adMark.Get()) ad->SetActive(needLookAD_);
    if (auto* row = buttonRoot.Get())
        items_ = UserWindow::ResultButtonIniter::CreateAll(*row, buttons_);
}

}  // namespace Frame
