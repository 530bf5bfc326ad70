/*
 * Turns the guide's pages and keeps the text in step with the page in view. Each frame Update
 * first feeds the arrow keys into the same methods the buttons use, then copies the matching
 * description. Moving on from the last page ends in OnClose, which runs the shared callback before
 * the window goes away.
 */
#include "frame/windows/GuideScreen.h"

#include "frame/windows/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keys.h"

namespace Frame {

std::function<void()> GuideScreen::onGuideClosed;

void GuideScreen::Update() {
    UIScrollRectFocus* focus = pages.Get();
    Platform::UI::Text* text = description.Get();
    if (focus == nullptr || text == nullptr) return;
    for (const Platform::InputEvent& e : engine().input().frameEvents()) {
        if (e.kind != Platform::InputEvent::Kind::KeyDown) continue;
        if (e.key == Platform::Keys::Right) OnNext();
        if (e.key == Platform::Keys::Left) OnPrevious();
    }
    // A key handled above may just have closed the guide, and then its text is left alone.
    if (!gameObject().activeInHierarchy()) return;
    const int page = focus->GetCurrentPageIndex();
    if (page >= 0 && static_cast<std::size_t>(page) < descriptions.size())
        text->text = descriptions[page];
}

void GuideScreen::OnNext() {
    UIScrollRectFocus* focus = pages.Get();
    if (focus == nullptr) return;
    // With 4 pages, index 2 moves on, while index 3 meets 3 >= 3 and closes.
    if (focus->GetCurrentPageIndex() >= focus->GetTotalPages() - 1) {
        OnClose();
        return;
    }
    focus->ToRight();
}

void GuideScreen::OnPrevious() {
    if (UIScrollRectFocus* focus = pages.Get()) focus->ToLeft();
}

void GuideScreen::OnClose() {
    if (onGuideClosed) onGuideClosed();
    PopUpManager* popUp = PopUpManager::Instance();
    PopUpAnimator* animator = popUp ? popUp->animator.Get() : nullptr;
    // Close() takes whichever window is last, so it is used only when that is this one.
    if (animator && animator->windowsCount() > 0 &&
        animator->windows().back().Obj.Get() == &gameObject()) {
        popUp->Close();
        return;
    }
    gameObject().SetActive(false);
}

}  // namespace Frame
