#pragma once

#include <string_view>
#include <vector>

#include "frame/windows/WindowData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace Frame::UserWindow {

// The button element of the dialogs: a background in one of its skins, a plain label and an
// advertisement face. It is its object's only pointer handler: it tints itself while pressed and
// runs its data's callback when clicked. It never plays an advertisement itself.
class ResultButtonIniter : public Platform::Component,
                           public Platform::UI::IPointerDownHandler,
                           public Platform::UI::IPointerUpHandler,
                           public Platform::UI::IPointerClickHandler {
public:
    static constexpr Platform::Color kPressedTint{0.75f, 0.75f, 0.75f, 1};
    // The template path of the element the windows use.
    static constexpr const char* kTemplate = "Element/ResultButton";

    Platform::Handle<Platform::UI::Text> text;
    Platform::Handle<Platform::UI::Image> image;
    // Colours of the background by skin index.
    std::vector<Platform::Color> skin;
    Platform::Handle<Platform::GameObject> _playRoot;
    Platform::Handle<Platform::UI::Text> adtext;
    ResultButtonData data;

    // Shows `data`: both labels read its Name, the background takes its skin (the first skin
    // for an index out of range), and the advertisement face replaces the plain label when
    // mPlayAD is set.
    void Show();
    // Clears the press tint and runs the callback, if any.
    void OnClick(bool showAds = false);

    void OnPointerDown(Platform::UI::PointerEventData& event) override;
    void OnPointerUp(Platform::UI::PointerEventData& event) override;
    void OnPointerClick(Platform::UI::PointerEventData& event) override;

    // One element per entry from `templatePath` under `row`, side by side across the row,
    // filled and shown. Entries are skipped (with a logged error) when the template is missing
    // or makes no button element.
    static std::vector<Platform::Handle<ResultButtonIniter>> CreateAll(
        Platform::GameObject& row, const std::vector<ResultButtonData>& buttons,
        std::string_view templatePath = kTemplate);
    // Destroys the elements of `items` and empties it.
    static void DestroyAll(std::vector<Platform::Handle<ResultButtonIniter>>& items);
    // DestroyAll, then CreateAll under `row` (none when the row is missing).
    static void Rebuild(std::vector<Platform::Handle<ResultButtonIniter>>& items,
                        Platform::GameObject* row, const std::vector<ResultButtonData>& buttons);
};

}  // namespace Frame::UserWindow
