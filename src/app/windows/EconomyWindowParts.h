#pragma once

#include <algorithm>
#include <string>

#include "app/art/Art.h"
#include "app/ui/UiKit.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The parts the economy's windows are made of, in the game's look. Positions are in the parent's
// units from its upper-left corner, as UiKit places things.
namespace App::EconomyWindows {

using UiKit::Centred;
using UiKit::H;
using UiKit::Heading;
using UiKit::Icon;

// The economy's windows keep their titles clear of the close mark on both sides.
inline constexpr UiKit::HeadingLook kHeadingLook{.inset = 128, .size = 60};

// The sprite of an icon of the art library.
std::string Sprite(Art::IconId id);

using Platform::Component;
using Platform::GameObject;
using Platform::UI::RectTransform;

// Lays its shown children out in a centred row, `gap` units apart; hidden ones take no room.
class ActiveRow : public Component {
public:
    float gap = 30;

protected:
    void LateUpdate() override {
        GameObject& row = gameObject();
        float total = 0;
        int shown = 0;
        for (std::size_t i = 0; i < row.childCount(); ++i)
            if (auto* rt = row.child(i).GetComponent<RectTransform>();
                rt && row.child(i).activeSelf())
                total += rt->layout.sizeDelta.x, ++shown;
        float x = -(total + gap * (shown - 1)) / 2;
        for (std::size_t i = 0; i < row.childCount(); ++i) {
            auto* rt = row.child(i).GetComponent<RectTransform>();
            if (rt == nullptr || !row.child(i).activeSelf()) continue;
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetAnchoredPosition({x + rt->layout.sizeDelta.x / 2, 0});
            x += rt->layout.sizeDelta.x + gap;
        }
    }
};

// Stacks its shown children from the top in sibling order and grows to hold them, so the list
// reads in the order the rows put themselves in.
class RowStack : public Component {
public:
    float rowHeight = 150;
    float gap = 14;

protected:
    void LateUpdate() override {
        GameObject& content = gameObject();
        float y = 0;
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            GameObject& row = content.child(i);
            auto* rt = row.GetComponent<RectTransform>();
            if (rt == nullptr || !row.activeSelf()) continue;
            rt->SetAnchors({0, 1}, {1, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetSizeDelta({0, rowHeight});
            rt->SetAnchoredPosition({0, -y});
            y += rowHeight + gap;
        }
        if (auto* rt = content.GetComponent<RectTransform>())
            rt->SetSizeDelta({rt->layout.sizeDelta.x, std::max(0.0f, y - gap)});
    }
};

// A coloured button with a label (and the video mark when it plays one).
struct LabelledButton {
    Platform::UI::Button& button;
    Platform::UI::Text& label;
};
LabelledButton FaceButton(GameObject& parent, const std::string& name, const std::string& text,
                          float w, float h, Platform::Color color, bool video = false);

// A window made from its template under `stored`, named `name` and hidden; empty when the
// template is missing.
Platform::Handle<GameObject> MakeWindow(const char* path, const char* name, GameObject& stored);

}  // namespace App::EconomyWindows
