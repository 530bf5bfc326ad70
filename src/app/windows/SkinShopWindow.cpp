#include "app/windows/SkinShopWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/art/Art.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/UiKit.h"
#include "app/windows/EconomyWindows.h"
#include "app/windows/WindowTemplates.h"
#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "economy/SkinShopScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/text/Translate.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "settings/ImageSettings.h"

namespace App::SkinShopWindow {

using namespace Platform;
using namespace Platform::UI;
using Economy::eSkinShopCurPage;
using Frame::UITemplates;

namespace {
// The card fits a landscape screen's 1080 units of height and grows on a tall one, where a
// page then shows more rows.
constexpr float kCardW = 1000, kCardH = 1040, kTallCardH = 1560;
// What lies above the pages: the heading and the tabs.
constexpr float kPagesTop = 270;
constexpr float kRowW = kCardW - 80, kRowH = 210;
// The picture of a row: a box this many units on a side, the art kept to its own shape.
constexpr float kThumb = 180;
constexpr Color kRowTint{0.95f, 0.93f, 0.88f, 1};

using UiKit::H;

// Draws the rows' pictures from the catalogue's art, at the pixel size the shop shows them,
// when the shop opens (so a game that never opens it draws none) and again after the screen
// changed size or turned. Background rows show the table in the screen's own orientation.
class SkinThumbnails : public Component {
public:
    Handle<Economy::SkinShopScreen> screen;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh() {
        Screen* s = Screen::Instance();
        const Shell::ImageSettings* catalogue = Shell::ImageSettings::Instance();
        if (!s || !catalogue) return;
        const glm::ivec2 size = s->size();
        Economy::SkinShopScreen* shop = screen.Get();
        std::size_t rows = 0;
        if (shop)
            for (int p = 0; p < 3; ++p)
                rows += shop->Rows(static_cast<eSkinShopCurPage>(p)).size();
        // The rows are made on the shop's first start, after its first enable.
        if (size == drawnFor_ && rows == rowsSeen_) return;
        drawnFor_ = size;
        rowsSeen_ = rows;
        const bool portrait = size.y >= size.x;
        // The window canvas matches the width of a portrait screen and the height of a
        // landscape one, both 1080 units.
        const float ppu = static_cast<float>(portrait ? size.x : size.y) / 1080.0f;
        const int px = std::max(1, static_cast<int>(std::lround(kThumb * ppu)));
        // The window is built (and so enabled) once at start, then hidden: the pictures are
        // painted when a row first draws them.
        SpriteRegistry& sprites = s->sprites();
        const auto& backs = catalogue->cardbackHiResolurions;
        for (std::size_t i = 0; i < backs.size(); ++i)
            RegisterArtSpriteWhenUsed(sprites, backs[i].mIcon, [i, px] {
                return Art::CardBack(static_cast<int>(i), px * 5 / 7, px);
            });
        const auto& faces = catalogue->cardFacesIcons;
        for (std::size_t i = 0; i < faces.size(); ++i)
            RegisterArtSpriteWhenUsed(sprites, faces[i].mIcon, [i, px] {
                return Art::FaceSetPreview(static_cast<int>(i), px, px);
            });
        const auto& tables = portrait ? catalogue->backgroundPortraits : catalogue->backgrounds;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const int w = portrait ? px * 9 / 16 : px, h = portrait ? px : px * 10 / 16;
            RegisterArtSpriteWhenUsed(sprites, tables[i].mIcon, [i, portrait, w, h] {
                return Art::Background(static_cast<int>(i), !portrait, w, h);
            });
        }
        if (!shop) return;
        for (int p = 0; p < 3; ++p)
            for (Economy::SkinItem* row : shop->Rows(static_cast<eSkinShopCurPage>(p))) {
                GameObject* o = row->gameObject().FindChild("Icon");
                auto* icon = o ? o->GetComponent<UI::Image>() : nullptr;
                if (!icon) continue;
                const auto k = static_cast<std::size_t>(row->_index);
                if (row->type == eSkinShopCurPage::playBG && k < tables.size())
                    icon->SetSprite(tables[k].mIcon);
                else
                    icon->SetSprite(icon->spriteName());
            }
    }
    glm::ivec2 drawnFor_{0, 0};
    std::size_t rowsSeen_ = 0;
};

// Gives the card and its pages the height of the screen's shape.
class ShopShape : public Component {
public:
    Handle<RectTransform> card;
    std::array<Handle<RectTransform>, 3> pages;

protected:
    void LateUpdate() override {
        const Screen* s = Screen::Instance();
        const float h = s && s->isPortrait() ? kTallCardH : kCardH;
        if (h == height_) return;
        height_ = h;
        if (RectTransform* rt = card.Get()) rt->SetSizeDelta({kCardW, h});
        for (auto& page : pages)
            if (RectTransform* rt = page.Get()) rt->SetSizeDelta({kRowW, h - kPagesTop - 30});
    }

private:
    float height_ = 0;
};

// The player's gold beside the heading, so a price can be weighed before a tap.
class GoldLine : public Component {
public:
    Handle<UI::Text> text;

protected:
    void OnEnable() override { Show(); }
    void Update() override { Show(); }

private:
    void Show() {
        UI::Text* t = text.Get();
        if (!t || !Economy::GameDataManager::Exists()) return;
        const auto& data = Economy::GameDataManager::Instance().mPlayerData;
        const std::int64_t gold = data ? data->mGold : 0;
        if (gold == shown_) return;
        shown_ = gold;
        t->text = std::to_string(gold);
    }
    std::int64_t shown_ = -1;
};

// A row's button: its face, the mark before the label (the coin of a price, the video an
// apply costs) and the label child "Number".
GameObject& RowButton(GameObject& row, const char* name, float x, float y, float w, float h,
                      Color color, Art::IconId mark) {
    RectTransform& rt = UiKit::Rect(row, name, x, y, w, h);
    auto& bg = rt.gameObject().AddComponent<UI::Image>();
    bg.SetSprite("ui/button");
    bg.type = UI::Image::Type::Sliced;
    bg.color = color;
    rt.gameObject().AddComponent<UI::Button>();
    UiKit::Icon(rt.gameObject(), WindowTemplates::IconSprite(static_cast<int>(mark)), 16,
                (h - 56) / 2, 56, "Mark");
    auto& label = UiKit::Label(rt.gameObject(), {.box = {72, 0, w - 84, h},
                                                 .size = 34,
                                                 .colour = Palette::White,
                                                 .align = UI::Text::Align::MiddleCenter,
                                                 .bold = true});
    label.gameObject().SetName("Number");
    label.raycastTarget = false;
    return rt.gameObject();
}

void Row(GameObject& o) {
    auto& row = o.AddComponent<Economy::SkinItem>();
    auto& bg = o.AddComponent<UI::Image>();
    bg.SetSprite("ui/bar");
    bg.type = UI::Image::Type::Sliced;
    bg.color = kRowTint;
    RectTransform& iconRt = UiKit::Rect(o, "Icon", 20, (kRowH - kThumb) / 2, kThumb, kThumb);
    auto& icon = iconRt.gameObject().AddComponent<UI::Image>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    const float btnW = 244, btnH = 100, btnX = kRowW - btnW - 24, btnY = (kRowH - btnH) / 2;
    const float textX = kThumb + 44, textW = btnX - textX - 20;
    auto& name = UiKit::Label(o, {.box = {textX, 22, textW, 60}, .size = 42, .bold = true});
    name.gameObject().SetName("Name");
    auto& detail = UiKit::Label(o, {.box = {textX, 86, textW, 104},
                                    .size = 31,
                                    .colour = Palette::MutedInk,
                                    .align = UI::Text::Align::UpperLeft,
                                    .wrap = true});
    detail.gameObject().SetName("Detail");
    GameObject& buy =
        RowButton(o, "BuyBtn", btnX, btnY, btnW, btnH, Palette::Gold, Art::IconId::Coin);
    buy.GetComponent<UI::Button>()->onClick.Subscribe([&row] { row.OnBuyBtnTrigger(); });
    GameObject& apply =
        RowButton(o, "ApplyBtn", btnX, btnY, btnW, btnH, Palette::Green, Art::IconId::Video);
    apply.GetComponent<UI::Button>()->onClick.Subscribe([&row] { row.OnApplyBtnTrigger(); });
    // Read as what the press does to which skin: "Buy Ocean, 800 coins".
    auto labelOf = [](const GameObject& button) {
        const GameObject* number = button.FindChild("Number");
        const auto* text = number ? number->GetComponent<UI::Text>() : nullptr;
        return text ? text->text : std::string();
    };
    auto& buySpoken = buy.AddComponent<UI::Accessible>();
    buySpoken.name = [skin = H(name)] {
        const UI::Text* t = skin.Get();
        return "Buy " + (t ? t->text : std::string());
    };
    buySpoken.state = [labelOf, self = buy.handle()] {
        const GameObject* b = self.Get();
        return b ? labelOf(*b) + " coins" : std::string();
    };
    apply.AddComponent<UI::Accessible>().name = [labelOf, skin = H(name), self = apply.handle()] {
        const UI::Text* t = skin.Get();
        const GameObject* b = self.Get();
        return (b ? labelOf(*b) : std::string()) + " " + (t ? t->text : std::string());
    };
}

void Window(GameObject& o) {
    GameObject& card = WindowTemplates::VeiledCard(o, kCardW, kCardH);
    auto& screen = o.AddComponent<Economy::SkinShopScreen>();
    screen.rowTemplate = kRow;
    UiKit::Label(card, {.text = _("Skins"),
                        .box = {40, 36, kCardW - 160, 96},
                        .size = 60,
                        .align = UI::Text::Align::MiddleCenter,
                        .bold = true});
    UiKit::Icon(card, WindowTemplates::IconSprite(static_cast<int>(Art::IconId::Coin)), 44, 56, 56,
                "Gold Icon");
    auto& gold = UiKit::Label(
        card, {.box = {110, 36, 220, 96}, .size = 40, .colour = Palette::Gold, .bold = true});
    gold.gameObject().SetName("Gold");
    o.AddComponent<GoldLine>().text = H(gold);
    WindowTemplates::CloseMark(card, kCardW).onClick.Subscribe([&screen] { screen.OnBack(); });
    const std::vector<UI::Toggle*> tabs = UiKit::Segmented(
        card, {_("Card Backs"), _("Card Faces"), _("Tables")}, 40, 146, kCardW - 80, 96, 0);
    const char* names[] = {"Card Backs Page", "Card Faces Page", "Tables Page"};
    auto& shape = o.AddComponent<ShopShape>();
    shape.card = H(*card.GetComponent<RectTransform>());
    for (int p = 0; p < 3; ++p) {
        screen.tabs[p] = H(*tabs[p]);
        GameObject& content = EconomyWindows::ScrollList(card, names[p], 40, kPagesTop, kRowW,
                                                         kCardH - kPagesTop - 30, kRowH);
        screen.contents[p] = content.handle();
        screen.pages[p] = content.parent()->handle();
        shape.pages[p] = H(*content.parent()->GetComponent<RectTransform>());
    }
    o.AddComponent<SkinThumbnails>().screen = H(screen);
}
}  // namespace

void RegisterAll() {
    UITemplates::Register(kWindow, Window);
    UITemplates::Register(kRow, Row);
}

void Build(Frame::PopUpManager& popUps, GameObject& stored) {
    RegisterAll();
    GameObject* window = UITemplates::Instantiate(kWindow, &stored);
    if (window == nullptr) return;
    window->SetName("SkinShopScreen");
    window->SetActive(false);
    popUps.SkinShopScreen = window->handle();
}

}  // namespace App::SkinShopWindow
