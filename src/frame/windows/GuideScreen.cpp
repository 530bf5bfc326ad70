#include "frame/windows/GuideScreen.h"

#include "frame/windows/PopUpManager.h"
#include "platform/core/GameObject.h"

namespace Frame {

std::function<void()> GuideScreen::onGuideClosed;

void GuideScreen::Update() {
    UIScrollRectFocus* focus = pages.Get();
    Platform::UI::Text* text = description.Get();
    if (focus == nullptr || text == nullptr) return;
    const int page = focus->GetCurrentPageIndex();
    if (page >= 0 && static_cast<std::size_t>(page) < descriptions.size())
        text->text = descriptions[page];
}

void GuideScreen::OnClose() {
    if (onGuideClosed) onGuideClosed();
    PopUpManager* popUp = PopUpManager::Instance();
    PopUpAnimator* animator = popUp ? popUp->animator.Get() : nullptr;
    if (animator && animator->windowsCount() > 0 &&
        animator->windows().back().Obj.Get() == &gameObject()) {
        popUp->Close();
        return;
    }
    gameObject().SetActive(false);
}

}  // namespace Frame
