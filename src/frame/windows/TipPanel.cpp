#include "frame/windows/TipPanel.h"

namespace Frame {

namespace {
std::string TextOf(const std::vector<std::any>& objs) {
    if (objs.empty()) return {};
    if (const auto* s = std::any_cast<std::string>(&objs[0])) return *s;
    if (const auto* c = std::any_cast<const char*>(&objs[0])) return *c;
    return {};
}
}  // namespace

void TipPanel::ButtonOpen(const std::vector<std::any>& objs) {
    if (Platform::UI::Text* text = cotents.Get()) text->text = TextOf(objs);
    // The previous slide must not close the toast the new message reopened.
    if (slide_ && slide_->isAlive()) slide_->Kill(false);
    slide_.reset();
    if (Platform::UI::RectTransform* back = bg.Get()) {
        slide_ = Platform::UI::Tweens::AnchoredPosition(
            *back, {back->anchoredPosition().x, kSlideTo}, kSlideSeconds);
    } else {
        // A toast without its picture still goes away on time.
        slide_ = Platform::UI::Tweens::Float(
            *this, [] { return 0.0f; }, [](float) {}, 1.0f, kSlideSeconds);
    }
    slide_->SetEase(Platform::Ease::Linear).OnComplete([this] {
        if (Platform::UI::RectTransform* b = bg.Get()) b->SetAnchoredPosition({0, 0});
        ButtonClose();
    });
    UIBasePanel<TipPanel>::ButtonOpen(objs);
}

}  // namespace Frame
