/*
 * Init shows the translated head at once but only stores the entries and buttons, which Build then
 * puts on screen, so Init has to run first.
 */
#include "frame/windows/CollectionWindowScreen.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"

namespace Frame {

void CollectionWindowScreen::Init(std::string head, std::vector<UserWindow::CollectionData> data,
                                  std::vector<UserWindow::ResultButtonData> buttons) {
    if (auto* t = headText.Get()) t->text = _(head);
    data_ = std::move(data);
    buttons_ = std::move(buttons);
}

void CollectionWindowScreen::Build() {
    // Checked before the loop because data_[i] has no bounds check of its own: with five entries,
    // i = 5 would read past the end.
    if (data_.size() != kSlots) throw std::out_of_range("range error.");
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (auto* image = medals[i].Get()) image->SetSprite(data_[i].MedalImage);
        if (auto* t = months[i].Get()) t->text = _(data_[i].MonthText);
    }
    UserWindow::ResultButtonIniter::Rebuild(items_, buttonRoot.Get(), buttons_);
}

}  // namespace Frame
