/*
 * Turns button data into a row of clickable elements and runs each one's callback on a click.
 * CreateAll makes an element from the template for each entry, gives it its share of the row,
 * copies the data in and calls Show, which must be called again whenever data changes. Pointer
 * events only alter the background's tint until a click reaches OnClick.
 */
#include "frame/windows/ResultButtonIniter.h"

#include "frame/windows/UITemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/Translate.h"
#include "platform/ui/RectTransform.h"

namespace Frame::UserWindow {

void ResultButtonIniter::Show() {
    // Callers hand the English label (marked N_ where it is written); it is shown translated.
    if (auto* t = text.Get()) t->text = _(data.Name);
    if (auto* t = adtext.Get()) t->text = _(data.Name);
    if (auto* bg = image.Get()) {
        // With three skins, a Color of 5 or -1 falls back to skin[0]; with no skins at all the
        // background turns white.
        const bool known = data.Color >= 0 && static_cast<std::size_t>(data.Color) < skin.size();
        bg->color = known ? skin[data.Color] : skin.empty() ? Platform::Color{1, 1, 1, 1} : skin[0];
        // Elements can be reused with new data, so a tint left from an earlier press is cleared
        // here.
        bg->stateTint = {1, 1, 1, 1};
    }
    if (auto* t = text.Get()) t->gameObject().SetActive(!data.mPlayAD);
    if (auto* ad = _playRoot.Get()) ad->SetActive(data.mPlayAD);
}

void ResultButtonIniter::OnClick(bool /*showAds*/) {
    // Done before the callback, since this element may be gone after it.
    if (auto* bg = image.Get()) bg->stateTint = {1, 1, 1, 1};
    // A copy: the callback may close the window and with it this element's data.
    auto callback = data.Callback;
    // Calling an empty std::function would throw.
    if (callback) callback();
}

void ResultButtonIniter::OnPointerDown(Platform::UI::PointerEventData&) {
    if (auto* bg = image.Get()) bg->stateTint = kPressedTint;
}

void ResultButtonIniter::OnPointerUp(Platform::UI::PointerEventData&) {
    if (auto* bg = image.Get()) bg->stateTint = {1, 1, 1, 1};
}

void ResultButtonIniter::OnPointerClick(Platform::UI::PointerEventData& event) {
    event.used = true;
    OnClick(false);
}

std::vector<Platform::Handle<ResultButtonIniter>> ResultButtonIniter::CreateAll(
    Platform::GameObject& row, const std::vector<ResultButtonData>& buttons,
    std::string_view templatePath) {
    std::vector<Platform::Handle<ResultButtonIniter>> made;
    // A float, so that i / n below is not an integer division. With no buttons the loop never
    // divides by it.
    const float n = static_cast<float>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Platform::GameObject* o = UITemplates::Instantiate(templatePath, &row);
        if (o == nullptr) {
            Platform::Log::Error("Asset can't found: {}", templatePath);
            // The result can be shorter than buttons, and the skipped entry's share of the row
            // stays empty.
            continue;
        }
        auto* element = o->GetComponent<ResultButtonIniter>();
        if (element == nullptr) {
            Platform::Log::Error("{} makes no button element", templatePath);
            // Otherwise the unusable object would stay in the row.
            o->engine().Destroy(*o);
            continue;
        }
        // Equal shares of the row, a small gap between neighbours.
        auto* rt = o->GetComponent<Platform::UI::RectTransform>();
        rt->localScale = {1, 1};
        // With three buttons, the second spans 1/3 to 2/3 of the row. The size delta of -24 then
        // takes 12 off each side, leaving 24 between neighbours.
        rt->SetAnchors({i / n, 0}, {(i + 1) / n, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({buttons.size() > 1 ? -24.0f : 0.0f, 0});
        element->data = buttons[i];
        element->Show();
        made.push_back(Platform::Handle<ResultButtonIniter>(element));
    }
    return made;
}

void ResultButtonIniter::DestroyAll(std::vector<Platform::Handle<ResultButtonIniter>>& items) {
    for (auto& item : items)
        if (auto* b = item.Get()) b->engine().Destroy(b->gameObject());
    items.clear();
}

void ResultButtonIniter::Rebuild(std::vector<Platform::Handle<ResultButtonIniter>>& items,
                                 Platform::GameObject* row,
                                 const std::vector<ResultButtonData>& buttons) {
    DestroyAll(items);
    if (row != nullptr) items = CreateAll(*row, buttons);
}

}  // namespace Frame::UserWindow
