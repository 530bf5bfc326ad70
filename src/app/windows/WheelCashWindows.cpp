/*
 * Builds the widget trees of the lucky wheel, the two cash-out windows and the coin cash-out's
 * row, and ties them to the Economy components that hold the behaviour. A builder adds the
 * component to its root object, stores handles to the widgets in it and subscribes the buttons to
 * its methods, so a press goes straight to the component. Build registers the builders by name
 * first and then makes the three windows for the pop-up service. The row is not built there: its
 * template name is handed to the coin cash-out screen. The wheel's two pictures are registered
 * while its panel is built, and painted later.
 */
#include "app/windows/WheelCashWindows.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/art/Art.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/UiKit.h"
#include "app/windows/EconomyWindowParts.h"
#include "app/windows/WindowTemplates.h"
#include "economy/CashOutItem.h"
#include "economy/DrawCashToMoneyScreen.h"
#include "economy/DrawGoldToMoneyScreen.h"
#include "economy/LuckTrunPanel.h"
#include "economy/RewardPanel.h"
#include "economy/RewardTexts.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UITemplates.h"
#include "platform/gfx/Screen.h"
#include "platform/text/Translate.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/UiFactory.h"

namespace App::WheelCashWindows {

using namespace Platform;
using namespace Platform::UI;
using namespace App::EconomyWindows;
using Art::IconId;
using Economy::ResourceType;
using Frame::UITemplates;

namespace {
// The wheel's size on the card is in canvas units, that of its picture in pixels. The picture
// costs four bytes a pixel, so 768 x 768 makes the 2.3 MB named below, and doubling the side would
// take four times as much.
constexpr float kWheelSize = 640;
constexpr int kWheelPixels = 768;
constexpr float kPi = 3.14159265f;

// The sectors' labels: amount over kind, the cash prize as a dollar sign over "Cash".
void WheelLabels(std::string (&labels)[8]) {
    // Prize ids have to lie in 101 to 108, as nothing here checks the range: id 101 gives k = 1
    // and fills labels[0], id 108 gives k = 8 and fills labels[7].
    for (const Economy::LuckPrize& p : Economy::LuckTrunPanel::Prizes()) {
        const int k = static_cast<int>(p.id) - 100;
        // The label leaves out the suffix's first character. substr(1) throws on an empty string,
        // so a prize other than MONEY needs a suffix of at least one character.
        const std::string suffix = p.suffix;
        labels[k - 1] = p.grants == ResourceType::MONEY
                            ? std::string("$\nCash")
                            : Economy::ShortNumber(p.amount) + "\n" + suffix.substr(1);
    }
}

// Registers each name once: when the panel is built again the names are found and the pictures in
// use stay as they are. Without a Screen there is no registry, and nothing is registered.
void RegisterWheelSprites() {
    Screen* screen = Screen::Instance();
    if (screen == nullptr) return;
    SpriteRegistry& sprites = screen->sprites();
    // The wheel is the largest picture of any window (2.3 MB at its size) and the panel is
    // built ahead, hidden: painted when it is first shown.
    if (!sprites.Has(kWheelSprite))
        RegisterArtSpriteWhenUsed(sprites, kWheelSprite, [] {
            // The labels are made inside the painter, not captured, so the lambda can outlive this
            // call and reads the prize table when the picture is painted.
            std::string labels[8];
            WheelLabels(labels);
            return Art::LuckyWheel(kWheelPixels, labels);
        });
    if (!sprites.Has(kPointerSprite))
        RegisterArtSpriteWhenUsed(sprites, kPointerSprite,
                                  [] { return Art::WheelPointer(96, 120); });
}

// The small kind icon of a prize, as it sits on its sector.
IconId SectorIcon(ResourceType grants) {
    switch (grants) {
        case ResourceType::Undo:
            return IconId::Undo;
        case ResourceType::Tips:
            return IconId::MagicWand;
        case ResourceType::MONEY:
            return IconId::Cash;
        default:
            return IconId::Coin;
    }
}

// A round "?" button for the tips.
Button& TipMark(GameObject& card) {
    // Sits in the corner opposite the close mark and ends 120 units from the card's left edge,
    // where the close mark begins 120 from the right. The press is left unwired: the caller
    // subscribes to the returned button.
    RectTransform& rt = UiKit::Rect(card, "Tips", 36, 36, 84, 84);
    auto& image = rt.gameObject().AddComponent<UI::Image>();
    image.SetSprite("ui/disc");
    image.color = Palette::Blue;
    auto& button = rt.gameObject().AddComponent<Button>();
    auto& mark = UiKit::Label(rt.gameObject(), {.text = "?",
                                                .box = {0, 0, 84, 84},
                                                .size = 50,
                                                .colour = Palette::White,
                                                .align = Text::Align::MiddleCenter,
                                                .bold = true});
    mark.rectTransform().Stretch();
    return button;
}

// ----- the lucky wheel ------------------------------------------------------------------------

void LuckPanel(GameObject& o) {
    RegisterWheelSprites();
    const float w = 960, h = 1040;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    // The callbacks below keep a plain reference to this component. It sits on the root of the
    // tree that holds their buttons, so the buttons belong to the same window.
    auto& panel = o.AddComponent<Economy::LuckTrunPanel>();
    Heading(card, _("Lucky Wheel"), w, kHeadingLook);
    WindowTemplates::CloseMark(card, w).onClick.Subscribe([&panel] { panel.ButtonClose(); });

    const float top = 172;
    const float left = (w - kWheelSize) / 2;
    // Behind the wheel: a warm glow at rest, a brighter ring while it turns.
    auto& idle = Icon(card, "ui/disc", left - 40, top - 40, kWheelSize + 80, "Idle Glow");
    idle.color = {1.0f, 0.86f, 0.45f, 0.45f};
    panel.idleEffect = idle.gameObject().handle();
    // Both glows are added before the wheel, which covers their middle and leaves a rim of 40
    // units for the one at rest and 60 for the one while spinning.
    auto& lights = Icon(card, "ui/disc", left - 60, top - 60, kWheelSize + 120, "Spin Lights");
    lights.color = {1.0f, 0.95f, 0.6f, 0.8f};
    panel.spinEffect = lights.gameObject().handle();

    auto& wheel = Icon(card, kWheelSprite, left, top, kWheelSize, "Wheel");
    // It turns about its middle.
    wheel.rectTransform().SetPivot({0.5f, 0.5f});
    // With the pivot in the middle, the position has to name the wheel's centre instead of its
    // corner: 160 + 320 = 480 across and 172 + 320 = 492 down, negative because y runs upwards.
    wheel.rectTransform().SetAnchoredPosition({left + kWheelSize / 2, -(top + kWheelSize / 2)});
    panel.zhuanpan = H(wheel.rectTransform());
    // The prize icons sit on their sectors and turn with the wheel: prize k at k x 45 degrees
    // clockwise from the top.
    for (const Economy::LuckPrize& p : Economy::LuckTrunPanel::Prizes()) {
        const int k = static_cast<int>(p.id) - 100;
        // Clockwise from the top means sine for x and cosine for y. Prize 2 is at 90 degrees, so
        // with r = 220.8 it lands at (220.8, 0), straight to the right of the centre; prize 8
        // comes round to the top.
        const float a = k * Economy::LuckTrunPanel::kSectorDegrees * kPi / 180;
        const float r = kWheelSize * 0.345f, size = 64;
        RectTransform& rt = CreateRect(wheel.gameObject(), "Prize " + std::to_string(k));
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetSizeDelta({size, size});
        rt.SetAnchoredPosition({r * std::sin(a), r * std::cos(a)});
        // Rotation counts anticlockwise, hence the minus. Prize 2 is turned by -90 degrees, which
        // points the icon's top outwards.
        rt.localRotation = -k * Economy::LuckTrunPanel::kSectorDegrees;
        auto& icon = rt.gameObject().AddComponent<UI::Image>();
        icon.SetSprite(Sprite(SectorIcon(p.grants)));
        icon.preserveAspect = true;
        icon.raycastTarget = false;
    }
    // The pointer is a child of the card, not of the wheel, so it stays still while the wheel
    // turns. It is added later to lie over the rim.
    Icon(card, kPointerSprite, (w - 72) / 2, top - 30, 72, "Pointer");

    panel.goCount = H(UiKit::Label(card, {.box = {0, top + kWheelSize + 10, w, 50},
                                          .size = 34,
                                          .colour = Palette::MutedInk,
                                          .align = Text::Align::MiddleCenter,
                                          .bold = true}));
    RectTransform& rowRt = UiKit::Rect(card, "Buttons", 40, h - 160, w - 80, 124);
    rowRt.gameObject().AddComponent<ActiveRow>();
    auto start = FaceButton(rowRt.gameObject(), "Spin", N_("Free Spin"), 380, 124, Palette::Green);
    start.button.onClick.Subscribe([&panel] { panel.Run(); });
    panel._startBtn = start.button.gameObject().handle();
    auto video =
        FaceButton(rowRt.gameObject(), "Spin Video", N_("Spin"), 380, 124, Palette::Blue, true);
    video.button.onClick.Subscribe([&panel] { panel.RunVideo(); });
    // _freeBtn holds the button that calls RunVideo; the one labelled "Free Spin" is _startBtn.
    panel._freeBtn = video.button.gameObject().handle();

    // The result panel, over the wheel; while it shows, it takes every press on the card, so the
    // prize is taken or dismissed before the next spin.
    const float pw = 640, ph = 600;
    RectTransform& layer = UiKit::Fill(card, "Reward Panel");
    layer.gameObject().AddComponent<UI::Image>().color = {0, 0, 0, 0.001f};
    // The component goes on the full layer and not on the box, so its object takes in both the
    // surface that catches presses and the visible result.
    auto& result = layer.gameObject().AddComponent<Economy::RewardPanel>();
    RectTransform& resultRt =
        UiKit::Rect(layer.gameObject(), "Box", (w - pw) / 2, top + 20, pw, ph);
    auto& bg = resultRt.gameObject().AddComponent<UI::Image>();
    bg.SetSprite("ui/panel");
    bg.type = UI::Image::Type::Sliced;
    GameObject& r = resultRt.gameObject();
    Centred(r, {.text = _("You won"), .box = {0, 30, pw, 80}, .size = 52, .bold = true});
    WindowTemplates::CloseMark(r, pw).onClick.Subscribe([&panel] { panel.CloseRewardPanel(); });
    result.kindImage = H(Icon(r, Sprite(IconId::Coin), (pw - 200) / 2, 120, 200, "Kind"));
    result.contentText = H(
        Centred(r, {.box = {0, 330, pw, 100}, .size = 68, .colour = Palette::Gold, .bold = true}));
    RectTransform& takeRow = UiKit::Rect(r, "Buttons", 20, ph - 150, pw - 40, 116);
    // The two buttons and the gap take 240 + 24 + 320 = 584 of the row's 600 units.
    takeRow.gameObject().AddComponent<ActiveRow>().gap = 24;
    auto take = FaceButton(takeRow.gameObject(), "Take", N_("Take"), 240, 116, Palette::Green);
    // takeMultiplier is read when the button is pressed, not when the window is built, so the
    // panel may change it for each prize.
    take.button.onClick.Subscribe([&panel] { panel.Receive(panel.takeMultiplier); });
    result.mGetBtn = take.button.gameObject().handle();
    // The "3" is part of the translated label and is not read from the panel. A change of the
    // factor has to be made in this text too.
    auto triple =
        FaceButton(takeRow.gameObject(), "Multiple", N_("Get X 3"), 320, 116, Palette::Gold, true);
    triple.button.onClick.Subscribe([&panel] { panel.DoubleReceive(); });
    result.mMultipleBtn = triple.button.gameObject().handle();
    panel.rewardPanel = H(result);
}

// ----- the cash withdrawal --------------------------------------------------------------------

// A cash-out screen's card: its title, the close mark and the tips mark wired to `Screen`.
template <typename Screen>
std::pair<GameObject&, Screen&> CashCard(GameObject& o, const char* title, float w, float h) {
    // Inside this template `Screen` is the type parameter and hides the platform's Screen. The
    // type has to offer OnCloseBtnTrigger and OnShowTipBtnTrigger. The title comes in untranslated
    // and is translated here.
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Screen>();
    Heading(card, _(title), w, kHeadingLook);
    WindowTemplates::CloseMark(card, w).onClick.Subscribe(
        [&screen] { screen.OnCloseBtnTrigger(); });
    TipMark(card).onClick.Subscribe([&screen] { screen.OnShowTipBtnTrigger(); });
    return {card, screen};
}

void DrawCashToMoney(GameObject& o) {
    const float w = 860, h = 860;
    auto [card, screen] = CashCard<Economy::DrawCashToMoneyScreen>(o, N_("Cash Out"), w, h);
    Icon(card, Sprite(IconId::Cash), (w - 240) / 2, 150, 240, "Cash");
    Centred(card, {.text = _("Your balance"),
                   .box = {0, 400, w, 60},
                   .size = 38,
                   .colour = Palette::MutedInk});
    screen.balanceText = H(Centred(card, {.text = "$0",
                                          .box = {0, 460, w, 110},
                                          .size = 88,
                                          .colour = Palette::Green,
                                          .bold = true}));
    // The limit is written into the text, so a change of the amount has to be made here and in the
    // translations as well.
    Centred(card, {.text = _("Withdrawals need a balance of $200 or more."),
                   .box = {70, 580, w - 140, 90},
                   .size = 34,
                   .colour = Palette::MutedInk});
    RectTransform& rowRt = UiKit::Rect(card, "Buttons", 40, h - 170, w - 80, 124);
    rowRt.gameObject().AddComponent<ActiveRow>();
    auto withdraw =
        FaceButton(rowRt.gameObject(), "Withdraw", N_("Withdraw"), 380, 124, Palette::Green);
    // `screen` is a structured binding, which not every compiler lets a lambda capture directly.
    // The init-capture makes an ordinary reference to the component itself, so it stays good after
    // this function returns.
    withdraw.button.onClick.Subscribe([&screen = screen] { screen.OnDrawMoneyBtnTrigger(); });
}

// ----- the coin cash-out ----------------------------------------------------------------------

void CashOutRow(GameObject& o) {
    // These sizes have to agree with the list in DrawGoldToMoney: 940 - 120 = 820 units wide and a
    // rowHeight of 150. The columns below are laid out for that width, the coin amount ending at
    // 578 and the button starting at 590.
    const float w = 820, h = 150;
    auto& bg = o.AddComponent<UI::Image>();
    bg.SetSprite("ui/bar");
    bg.type = UI::Image::Type::Sliced;
    bg.color = {0.95f, 0.93f, 0.88f, 1};
    auto& row = o.AddComponent<Economy::CashOutItem>();
    RectTransform& body = UiKit::Rect(o, "Body", 0, 0, w, h);
    body.Stretch();
    GameObject& b = body.gameObject();
    Icon(b, Sprite(IconId::Cash), 20, 35, 80, "Cash Icon");
    // "US$ 200" and the like run longer than "$200": set smaller, clear of the coin.
    auto& cash = UiKit::Label(b, {.text = "$0",
                                  .box = {108, 20, 190, 110},
                                  .size = 48,
                                  .colour = Palette::Green,
                                  .bold = true});
    cash.gameObject().AddComponent<App::FitToWidth>();
    row.cashText = H(cash);
    Icon(b, Sprite(IconId::Coin), 300, 50, 50, "Coin Icon");
    row.coinText = H(UiKit::Label(b, {.text = "0",
                                      .box = {358, 20, 220, 110},
                                      .size = 36,
                                      .colour = Palette::Gold,
                                      .bold = true}));
    // This rect gives the button its place in the row; the button made inside it is stretched to
    // fill it.
    RectTransform& buttonRt = UiKit::Rect(b, "Cash Out", w - 230, 28, 210, 94);
    auto face = FaceButton(buttonRt.gameObject(), "Cash Out Button", N_("Cash Out"), 210, 94,
                           Palette::Green);
    face.label.fontSize = 34;
    face.button.gameObject().GetComponent<RectTransform>()->Stretch();
    face.button.onClick.Subscribe([&row] { row.OnBuyBtnTrigger(); });
    row.buyBtn = H(face.button);
}

void DrawGoldToMoney(GameObject& o) {
    const float w = 940, h = 1000;
    auto [card, screen] = CashCard<Economy::DrawGoldToMoneyScreen>(o, N_("Coin Cash Out"), w, h);
    UiKit::Label(card, {.text = _("Where are you from?"),
                        .box = {60, 150, w - 120, 60},
                        .size = 36,
                        .colour = Palette::MutedInk});
    screen.dropdown = H(UiKit::Dropdown(card, {}, 60, 220, w - 120, 96, -1));
    RectTransform& listRt = UiKit::Rect(card, "Rows", 60, 350, w - 120, h - 400);
    RectTransform& content = CreateRect(listRt.gameObject(), "Content");
    // The content hangs from the top edge: anchored across the full width with its pivot at the
    // top, it needs no width of its own, and added height goes downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.gameObject().AddComponent<RowStack>().rowHeight = 150;
    screen.container = content.gameObject().handle();
    // Rows are made from this name, so kCashOutRow has to be registered before the screen fills
    // its list.
    screen.itemTemplate = kCashOutRow;
}
}  // namespace

void RegisterAll() {
    UITemplates::Register(kLuckPanel, LuckPanel);
    UITemplates::Register(kDrawCashToMoney, DrawCashToMoney);
    UITemplates::Register(kDrawGoldToMoney, DrawGoldToMoney);
    UITemplates::Register(kCashOutRow, CashOutRow);
}

// Registering comes first because the windows are made by template name. The caller needs no
// separate call to RegisterAll.
void Build(Frame::PopUpManager& popUps, GameObject& stored) {
    RegisterAll();
    popUps.LuckPanelScreen = MakeWindow(kLuckPanel, "LuckPanelScreen", stored);
    popUps.DrawCashToMoneyScreen = MakeWindow(kDrawCashToMoney, "DrawCashToMoneyScreen", stored);
    popUps.DrawGoldToMoneyScreen = MakeWindow(kDrawGoldToMoney, "DrawGoldToMoneyScreen", stored);
}

}  // namespace App::WheelCashWindows
