/*
 * Keeps a list of option strings and one chosen index, and builds the open list as new objects
 * under the canvas root at every opening. A click toggles between Show and Hide; a row made by
 * Show calls SetValue and then Hide, while the blocker calls Hide alone. Being open is nothing
 * more than a live list_ handle, so a list destroyed elsewhere reads as closed.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"

namespace Platform::UI {

// Moves the value without raising onValueChanged. With value 4 and three new options it falls back
// to 0; an index still in range stays, even if the text there is now different.
void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    if (options_.empty())
        value_ = -1;
    else if (value_ < 0 || value_ >= static_cast<int>(options_.size()))
        value_ = 0;
    RefreshCaption();
}

bool Dropdown::SetValue(int value, bool notify) {
    if (value < 0 || value >= static_cast<int>(options_.size())) return false;
    // Compared before the assignment, so choosing the current option again returns true but raises
    // nothing.
    const bool changed = value != value_;
    value_ = value;
    RefreshCaption();
    if (changed && notify) onValueChanged.Invoke(value);
    return true;
}

void Dropdown::SetCaption(Text* caption) {
    caption_ = Handle<Text>(caption);
    RefreshCaption();
}

// Indexes options_ without a range check: SetOptions and SetValue keep value_ at -1 or inside the
// list.
void Dropdown::RefreshCaption() {
    if (Text* t = caption_.Get()) t->text = value_ >= 0 ? options_[value_] : std::string();
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    event.used = true;
    if (isExpanded())
        Hide();
    else
        Show();
}

// The open list hangs under the canvas root, not under this object, so it has to be closed
// explicitly here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

std::vector<GameObject*> Dropdown::ItemObjects() const {
    std::vector<GameObject*> out;
    // Rows destroyed elsewhere are skipped, so a position in the result matches an option index
    // only while all rows live.
    for (const auto& h : items_)
        if (GameObject* o = h.Get()) out.push_back(o);
    return out;
}

void Dropdown::Show() {
    if (isExpanded() || options_.empty()) return;
    auto* self = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = self ? self->canvas() : nullptr;
    if (!canvas) return;
    GameObject& root = canvas->gameObject();

    // The blocker covers the canvas below the list: a press anywhere else closes it.
    RectTransform& blocker = CreateRect(root, "Dropdown Blocker", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& shade = blocker.gameObject().AddComponent<Image>();
    shade.color = {0, 0, 0, 0.001f};  // invisible but hit
    auto& closer = blocker.gameObject().AddComponent<Button>();
    closer.SetTargetGraphic(nullptr);
    // The callback keeps a bare pointer to this dropdown, which is why OnDisable and OnDestroy
    // call Hide.
    closer.onClick.Subscribe([this] { Hide(); });
    blocker_ = blocker.gameObject().handle();

    const auto corners = self->WorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const float width = corners[3].x - corners[0].x;
    const int count = static_cast<int>(options_.size());
    // A maxVisibleItems of zero or less counts as one row, and a short list takes only the rows it
    // has.
    const int visible = std::min(count, std::max(1, maxVisibleItems));
    const float height = visible * style.itemHeight + 2 * style.padding;
    // With the default style, five rows need 5 * 72 + 2 * 8 = 376 units. A lower edge at 400
    // leaves room below; one at 300 does not, so the list opens upwards.
    const bool below = corners[0].y - height >= 0;

    RectTransform& list = CreateRect(root, "Dropdown List");
    list.SetAnchors({0, 0}, {0, 0});
    // Pivot 1 hangs the list by its top from the lower-left corner; pivot 0 stands it on the
    // upper-left one.
    list.SetPivot({0, below ? 1.0f : 0.0f});
    list.SetSizeDelta({width, height});
    list.SetPosition(below ? corners[0] : corners[1]);
    auto& panel = list.gameObject().AddComponent<Image>();
    panel.color = style.panelColor;
    if (!style.panelSprite.empty() && panel.SetSprite(style.panelSprite))
        panel.type = Image::Type::Sliced;
    list_ = list.gameObject().handle();

    RectTransform& viewport =
        CreateRect(list.gameObject(), "Viewport", {0, 0}, {1, 1}, {style.padding, style.padding},
                   {-style.padding, -style.padding});
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& content = CreateRect(viewport.gameObject(), "Content");
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // The width comes from the stretched anchors; only the height is given. Twelve default rows
    // make 864 units inside a viewport of 360.
    content.SetSizeDelta({0, count * style.itemHeight});
    content.SetAnchoredPosition({0, 0});
    auto& scroll = list.gameObject().AddComponent<ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);

    items_.clear();
    for (int i = 0; i < count; ++i) {
        RectTransform& item = CreateRect(content.gameObject(), "Item " + std::to_string(i));
        item.SetAnchors({0, 1}, {1, 1});
        item.SetPivot({0.5f, 1});
        item.SetSizeDelta({0, style.itemHeight});
        // Canvas y runs up, so rows go down by negative offsets: row 2 sits at -144 with the
        // default height.
        item.SetAnchoredPosition({0, -i * style.itemHeight});
        auto& bg = item.gameObject().AddComponent<Image>();
        bg.color = i == value_ ? style.selectedItemColor : style.itemColor;
        if (!style.itemSprite.empty() && bg.SetSprite(style.itemSprite))
            bg.type = Image::Type::Sliced;
        if (bg.color.a <= 0) bg.color.a = 0.001f;  // keeps the row hittable
        auto& button = item.gameObject().AddComponent<Button>();
        // The value is set before Hide, so onValueChanged is raised while the list is still open.
        button.onClick.Subscribe([this, i] {
            SetValue(i);
            Hide();
        });
        RectTransform& label =
            CreateRect(item.gameObject(), "Label", {0, 0}, {1, 1}, {24, 0}, {-16, 0});
        auto& text = label.gameObject().AddComponent<Text>();
        text.text = options_[i];
        text.richText = false;
        text.fontSize = style.fontSize;
        text.bold = i == value_;
        text.color = style.textColor;
        text.alignment = Text::Align::MiddleLeft;
        items_.push_back(item.gameObject().handle());
    }
    // Start with the chosen option in view.
    if (count > visible && value_ > 0)
        scroll.SetVerticalNormalizedPosition(1.0f - static_cast<float>(value_) / (count - 1));
}

void Dropdown::Hide() {
    Engine* engine = Engine::Instance();
    if (!engine || engine->isShutDown()) return;
    if (GameObject* l = list_.Get()) engine->Destroy(*l);
    if (GameObject* b = blocker_.Get()) engine->Destroy(*b);
    // Cleared here, so isExpanded() is false on return and a following Show can build a new list.
    list_ = {};
    blocker_ = {};
    items_.clear();
}

}  // namespace Platform::UI
