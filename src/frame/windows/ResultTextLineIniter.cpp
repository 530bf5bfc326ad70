/*
 * Fills a result line in one of two layouts from the same data: one text alone, or a pair of texts
 * with an optional cup mark.
 */
#include "frame/windows/ResultTextLineIniter.h"

#include "platform/core/GameObject.h"

namespace Frame::UserWindow {

namespace {
void Put(Platform::UI::Text* t, bool shown, const std::string& s, Platform::Color c) {
    if (t == nullptr) return;
    t->gameObject().SetActive(shown);
    // A hidden text keeps its old string and colour until a later Show needs it.
    if (!shown) return;
    t->text = s;
    t->color = c;
}
}  // namespace

void ResultTextLineIniter::Show() {
    const bool one = data.IsOneString;
    Put(text0.Get(), one, data.Text1, data.ColorText1);
    Put(text1.Get(), !one, data.Text1, data.ColorText1);
    Put(text2.Get(), !one, data.Text2, data.ColorText2);
    if (auto* cup = cupObj.Get()) cup->SetActive(!one && data.IsImageMark);
}

}  // namespace Frame::UserWindow
