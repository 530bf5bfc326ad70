#include "frame/windows/DialogWindowScreen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"
#include "platform/ui/RectTransform.h"

namespace Frame {

namespace {
// How many lines `text` takes at font size `f` in a box `width` units wide, counting a glyph as
// half the font size (the game's sans letters average about that, capitals and
// digits a little more) and every line break as a new line.
int Lines(const std::string& text, float f, float width) {
    const int perLine = std::max(1, static_cast<int>(width / (0.5f * f)));
    int lines = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        const std::size_t len = (end == std::string::npos ? text.size() : end) - from;
        lines += std::max<int>(1, static_cast<int>((len + perLine - 1) / perLine));
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}
}  // namespace

void DialogWindowScreen::FitInfo() {
    Platform::UI::Text* t = infoText.Get();
    auto* rt = t ? t->gameObject().GetComponent<Platform::UI::RectTransform>() : nullptr;
    if (rt == nullptr) return;
    if (infoFontSize_ <= 0) infoFontSize_ = t->fontSize;
    const glm::vec2 box = rt->rect().size;
    float f = infoFontSize_;
    while (f > infoFontSize_ * 0.5f && Lines(info_, f, box.x) * f * 1.2f * t->lineSpacing > box.y)
        f -= 1;
    t->fontSize = f;
}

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
    // Texts come in English, from the code or the design tables, and show translated.
    if (auto* t = headText.Get()) t->text = _(head_);
    if (auto* t = infoText.Get()) t->text = _(info_);
    FitInfo();
    if (auto* ad = adMark.Get()) ad->SetActive(needLookAD_);
    if (auto* row = buttonRoot.Get())
        items_ = UserWindow::ResultButtonIniter::CreateAll(*row, buttons_);
}

}  // namespace Frame
