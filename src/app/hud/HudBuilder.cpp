#include "app/hud/HudBuilder.h"

#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "app/art/Art.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/UiKit.h"
#include "app/ui/WindowControls.h"
#include "economy/FlyBoxGift.h"
#include "economy/GameDataManager.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "match/CommandListUpdater.h"
#include "match/ContinueModeGame.h"
#include "match/StageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/log/Log.h"
#include "platform/text/Translate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "settings/GameSettings.h"
#include "settings/SoundButton.h"
#include "view/AddScoreAni.h"
#include "view/BlinkEffect.h"
#include "view/HUDController.h"
#include "view/HideBottomPanelAnim.h"
#include "view/LandscapeTableLayout.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StatusBar.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;
using Align = Text::Align;
using Image = Platform::UI::Image;

namespace {

constexpr glm::vec2 kPortraitReference{1080, 1920};
constexpr glm::vec2 kLandscapeReference{1920, 1080};
// Icons are drawn once at this size and scaled down on screen.
constexpr int kIconPixels = 128;

// Translucent dark plates read well over every table colour.
constexpr Color kPlate{0.02f, 0.1f, 0.07f, 0.62f};
constexpr Color kPlateEdge{0.02f, 0.08f, 0.05f, 0.8f};
constexpr Color kSoftWhite{1, 1, 1, 0.92f};
constexpr Color kCaption{0.9f, 0.95f, 0.92f, 1};

constexpr const char* kSkinsSprite = "hud/skins";

std::string IconSprite(Art::IconId id) {
    return "hud/" + Art::IconName(id);
}

void RegisterHudSprites() {
    Screen* screen = Screen::Instance();
    if (!screen) return;
    // Drawn once per screen: a display built again (a new stage) finds them there.
    if (screen->sprites().Has(kSkinsSprite)) return;
    RegisterUiSprites(screen->sprites());
    for (int i = 0; i < Art::ICON_COUNT; ++i) {
        const auto id = static_cast<Art::IconId>(i);
        RegisterArtSpriteWhenUsed(screen->sprites(), IconSprite(id),
                                  [id] { return Art::Icon(id, kIconPixels); });
    }
    // The skin shop shows what it sells: a card back.
    RegisterArtSprite(screen->sprites(), kSkinsSprite, Art::CardBack(0, 80, 112));
}

// The controls of the display that open a window follow that window's presence.
WindowControls& Controls(HUDController& hud) {
    return *hud.gameObject().GetComponent<WindowControls>();
}

// A rectangle placed from a corner of its parent: `anchor` is the corner or edge point in the
// parent (0..1, y up) and also the pivot, `at` the offset from it in canvas units (y up).
RectTransform& Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                   glm::vec2 size) {
    RectTransform& rt = CreateRect(parent, name);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
    return rt;
}

Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite,
               glm::vec2 anchor, glm::vec2 at, glm::vec2 size, Color color = {1, 1, 1, 1}) {
    RectTransform& rt = Box(parent, name, anchor, at, size);
    auto& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.color = color;
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

Image& Plate(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
             glm::vec2 size, Color color = kPlate) {
    RectTransform& rt = Box(parent, name, anchor, at, size);
    auto& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite("ui/pill");
    image.type = Image::Type::Sliced;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Text& Caption(GameObject& parent, const std::string& text, glm::vec2 anchor, glm::vec2 at,
              glm::vec2 size, float fontSize, Color color = kSoftWhite,
              Align align = Align::MiddleCenter, bool bold = true) {
    RectTransform& rt = Box(parent, "Text", anchor, at, size);
    auto& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = align;
    t.bold = bold;
    t.raycastTarget = false;
    return t;
}

// A round button: a dark disc with a light ring, the icon in it and its caption under it.
Button& RoundButton(GameObject& parent, const std::string& name, const std::string& iconSprite,
                    const std::string& caption, glm::vec2 anchor, glm::vec2 at, float size) {
    const float captionH = caption.empty() ? 0 : size * 0.34f;
    RectTransform& rt = Box(parent, name, anchor, at, {size, size + captionH});
    auto& hit = rt.gameObject().AddComponent<Image>();
    hit.color = {1, 1, 1, 0};  // the whole button, caption included, takes the press
    Picture(rt.gameObject(), "Ring", "ui/disc", {0.5f, 1}, {0, 0}, {size, size}, kPlateEdge);
    Picture(rt.gameObject(), "Disc", "ui/disc", {0.5f, 1}, {0, -size * 0.05f},
            {size * 0.9f, size * 0.9f}, {0.08f, 0.3f, 0.2f, 0.88f});
    Picture(rt.gameObject(), "Icon", iconSprite, {0.5f, 1}, {0, -size * 0.17f},
            {size * 0.66f, size * 0.66f});
    // The caption's box is a little wider than its button, as wide as the row's pitch allows
    // (the buttons stand 1.1 of their size apart): a longer word (a translation) is set
    // smaller rather than run into the next caption.
    if (!caption.empty()) {
        Text& text = Caption(rt.gameObject(), _(caption), {0.5f, 0}, {0, 0},
                             {size * 1.1f, captionH}, captionH * 0.72f, kCaption);
        text.grows = false;
        text.gameObject().AddComponent<FitToWidth>().least = 0.5f;
    }
    auto& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&hit);
    rt.gameObject().AddComponent<Shell::SoundButton>();  // the click; hint and undo their own
    return button;
}

Button& RoundButton(GameObject& parent, const std::string& name, Art::IconId icon,
                    const std::string& caption, glm::vec2 anchor, glm::vec2 at, float size) {
    return RoundButton(parent, name, IconSprite(icon), caption, anchor, at, size);
}

// The number badge on a button's upper right.
Text& Badge(Button& button, float size, Color color) {
    GameObject& host = button.gameObject();
    const float d = size * 0.42f;
    Image& disc =
        Picture(host, "Badge", "ui/disc", {1, 1}, {size * 0.02f, size * 0.04f}, {d, d}, color);
    return Caption(disc.gameObject(), "0", {0.5f, 0.5f}, {0, 0}, {d, d}, d * 0.6f, Palette::White);
}

GameObject& RedPoint(Button& button, float size) {
    Image& dot = Picture(button.gameObject(), "RedPoint", "ui/disc", {1, 1}, {0, 0},
                         {size * 0.26f, size * 0.26f}, Palette::Red);
    dot.gameObject().SetActive(false);
    return dot.gameObject();
}

// A status value on a pill: an icon at the left and the text.
struct Pill {
    GameObject* object;
    RectTransform* iconRect;
    Text* text;
};

Pill ValuePill(GameObject& parent, const std::string& name, Art::IconId icon, glm::vec2 anchor,
               glm::vec2 at, glm::vec2 size) {
    Image& plate = Plate(parent, name, anchor, at, size);
    Image& picture = Picture(plate.gameObject(), "Icon", IconSprite(icon), {0, 0.5f},
                             {size.y * 0.08f, 0}, {size.y * 0.84f, size.y * 0.84f});
    Text& text = Caption(plate.gameObject(), "0", {0, 0.5f}, {size.y * 1.02f, 0},
                         {size.x - size.y * 1.2f, size.y}, size.y * 0.46f, Palette::White,
                         Align::MiddleLeft);
    return {&plate.gameObject(), picture.gameObject().GetComponent<RectTransform>(), &text};
}

// A text button in the replay controls.
Button& PillButton(GameObject& parent, const std::string& label, glm::vec2 anchor, glm::vec2 at,
                   glm::vec2 size, Color color) {
    RectTransform& rt = Box(parent, label + " Button", anchor, at, size);
    auto& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite("ui/button");
    image.type = Image::Type::Sliced;
    image.color = color;
    // Clear of the rounded ends; a word too long for them is set smaller.
    Caption(rt.gameObject(), _(label), {0.5f, 0.5f}, {0, 0}, {size.x - 36, size.y},
            std::min(40.0f, size.y * 0.38f), Palette::White)
        .gameObject()
        .AddComponent<FitToWidth>();
    auto& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    rt.gameObject().AddComponent<Shell::SoundButton>();
    return button;
}

// What one layout is made of, for the controller's lists.
struct Layout {
    GameObject* root = nullptr;
    StatusBar* bar = nullptr;
};

// The daily win-progress bar with its four boxes; fills the controller's groups of `second`.
void DailyProgress(HUDController& hud, HUDController::Widgets& w, GameObject& parent,
                   glm::vec2 anchor, glm::vec2 at, float width, bool second) {
    const float h = 96;
    Image& plate = Plate(parent, "Daily Progress", anchor, at, {width, h});
    GameObject& p = plate.gameObject();
    // A longer translation is set smaller rather than run towards the count.
    Caption(p, _("Today's wins"), {0, 1}, {30, -4}, {width * 0.5f, 34}, 26, kCaption,
            Align::MiddleLeft)
        .gameObject()
        .AddComponent<FitToWidth>();
    Text& count = Caption(p, "0/10", {1, 1}, {-30, -4}, {width * 0.3f, 34}, 26, Palette::Gold,
                          Align::MiddleRight);
    w.dailyBoxes.counts.push_back(&count);
    const float trackW = width - 80;
    Image& track = Plate(p, "Track", {0, 0}, {40, 22}, {trackW, 18}, {0, 0, 0, 0.45f});
    RectTransform& fillRt = Box(track.gameObject(), "Fill", {0, 0}, {0, 0}, {trackW, 18});
    auto& fill = fillRt.gameObject().AddComponent<Image>();
    fill.SetSprite("ui/pill");
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.color = Palette::Gold;
    fill.raycastTarget = false;
    fill.SetFillAmount(0);
    w.dailyBoxes.bars.push_back(&fill);
    auto& images = w.dailyBoxes.rows[second ? 1 : 0].images;
    auto& glows = w.dailyBoxes.rows[second ? 1 : 0].glows;
    for (int k = 0; k < 4; ++k) {
        const int box = HUDController::kDialyBoxes[static_cast<std::size_t>(k)];
        const float x = 40 + trackW * static_cast<float>(box) / 10.0f;
        // Under the caption line, the track through their middle.
        RectTransform& rt = Box(p, "Box " + std::to_string(box), {0, 0}, {x - 28, 2}, {56, 56});
        auto& hit = rt.gameObject().AddComponent<Image>();
        hit.color = {1, 1, 1, 0};
        Image& glow = Picture(rt.gameObject(), "Glow", "ui/glow", {0.5f, 0.5f}, {0, 0}, {104, 104},
                              {1, 0.85f, 0.3f, 0.9f});
        glow.gameObject().SetActive(false);
        Image& icon = Picture(rt.gameObject(), "Icon", IconSprite(Art::IconId::GiftBox),
                              {0.5f, 0.5f}, {0, 0}, {54, 54});
        images[static_cast<std::size_t>(k)] = &icon;
        glows[static_cast<std::size_t>(k)] = &glow.gameObject();
        auto& button = rt.gameObject().AddComponent<Button>();
        button.SetTargetGraphic(&hit);
        button.onClick.Subscribe([&hud, box] { hud.OnDialyBoxTrigger(box); });
    }
}

// The status row: gold and cash pills with the bar's counters.
// Keeps the counters apart at any value ("Moves:118" no longer runs into the time): each cell
// is as wide as its text and the plate's spare room is shared out as equal gaps; texts too long
// for the plate together take a smaller font. Laid out again only when a text or its drawn size
// changes; each width is measured at the font it is drawn in, so no cell is a pixel short.
class CounterSpacing : public Component {
public:
    std::array<Text*, 3> texts{};
    std::array<RectTransform*, 3> cells{};
    float width = 0;
    float fontSize = 0;

    void LateUpdate() override {
        if (Key() == key_) return;
        Layout();
        key_ = Key();
    }

private:
    std::string Key() const {
        std::string key;
        for (const Text* t : texts)
            key += t->text + '\n' + std::to_string(std::lround(t->renderedSize().x)) + '\n';
        return key;
    }
    void Layout() {
        // Every width at the full font size, measured as drawn.
        std::array<float, 3> widths{};
        float sum = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i]->fontSize = fontSize;
            widths[i] = texts[i]->PreferredSize().x;
            sum += widths[i];
        }
        // Four gaps: before, between and after the three texts.
        const float least = fontSize * 0.6f;
        const float fit = sum > 0 && sum + 4 * least > width ? (width - 4 * least) / sum : 1.0f;
        if (fit < 1) {
            // Glyphs are drawn at whole pixels: the smaller texts are measured again, not scaled.
            sum = 0;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                texts[i]->fontSize = fontSize * fit;
                widths[i] = texts[i]->PreferredSize().x;
                sum += widths[i];
            }
        }
        const float gap = std::max(0.0f, (width - sum) / 4);
        float x = gap;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i]->SetAnchoredPosition({x, 0});
            cells[i]->SetSizeDelta({widths[i], cells[i]->sizeDelta().y});
            RectTransform& text = texts[i]->rectTransform();
            text.SetSizeDelta({widths[i], text.sizeDelta().y});
            x += widths[i] + gap;
        }
    }
    std::string key_;
};

StatusBar& StatusRow(HUDController& hud, HUDController::Widgets& w, GameObject& host, int index,
                     GameObject& goldParent, glm::vec2 goldAnchor, glm::vec2 goldAt,
                     glm::vec2 cashAt, glm::vec2 pillSize, GameObject& countersParent,
                     glm::vec2 countersAnchor, glm::vec2 countersAt, float countersW,
                     float fontSize) {
    auto& bar = host.AddComponent<StatusBar>();
    Pill gold = ValuePill(goldParent, "Gold", Art::IconId::Coin, goldAnchor, goldAt, pillSize);
    bar.mGoldTextContainer = gold.object;
    bar.mGoldText = gold.text;
    w._goldRect[static_cast<std::size_t>(index)] = gold.iconRect;
    Pill cash = ValuePill(goldParent, "Cash", Art::IconId::Cash, goldAnchor, cashAt, pillSize);
    bar.mCashTextContainer = cash.object;
    bar.mCashText = cash.text;
    cash.text->color = {0.6f, 1, 0.65f, 1};
    w._cashRect[static_cast<std::size_t>(index)] = cash.iconRect;
    w._CashTra.push_back(cash.object);
    cash.object->SetActive(false);

    Image& plate = Plate(countersParent, "Counters", countersAnchor, countersAt, {countersW, 64});
    const float third = countersW / 3;
    const char* names[] = {"Moves", "Time", "Score"};
    Text* texts[3];
    GameObject* containers[3];
    for (int i = 0; i < 3; ++i) {
        RectTransform& cell =
            Box(plate.gameObject(), names[i], {0, 0.5f}, {third * i, 0}, {third, 64});
        texts[i] = &Caption(cell.gameObject(), "", {0.5f, 0.5f}, {0, 0}, {third, 64}, fontSize,
                            Palette::White);
        containers[i] = &cell.gameObject();
    }
    auto& spacing = plate.gameObject().AddComponent<CounterSpacing>();
    spacing.width = countersW;
    spacing.fontSize = fontSize;
    for (std::size_t i = 0; i < 3; ++i) {
        spacing.texts[i] = texts[i];
        spacing.cells[i] = containers[i]->GetComponent<RectTransform>();
    }
    bar.moveTextContainer = containers[0];
    bar.timeTextContainer = containers[1];
    bar.scoreTextContainer = containers[2];
    bar.moveText = texts[0];
    bar.timeText = texts[1];
    bar.scoreText = texts[2];
    bar.SetMove(0);
    bar.SetTime(0);
    bar.SetScore(0);
    bar.SetGold(0);
    bar.SetCash(0);
    bar.onDrawGoldToMoney = [&hud] { hud.OnDrawGoldToMoney(); };
    bar.onDrawCashToMoney = [&hud] { hud.OnDrawCashToMoney(); };
    using Frame::PopUpManager;
    for (auto [pill, press, window] : {std::tuple{gold.object, &StatusBar::DrawGoldToMoney,
                                                  &PopUpManager::DrawGoldToMoneyScreen},
                                       std::tuple{cash.object, &StatusBar::DrawCashToMoney,
                                                  &PopUpManager::DrawCashToMoneyScreen}}) {
        auto* plate = pill->GetComponent<Image>();
        auto& button = pill->AddComponent<Button>();
        button.SetTargetGraphic(plate);
        button.onClick.Subscribe([&bar, press = press] { (bar.*press)(); });
        // The counter always shows; it is a button only once its cash-out window exists.
        Controls(hud).Press(*plate, window);
    }
    w.statusBars.push_back(&bar);
    return bar;
}

void ModeLabel(HUDController::Widgets& w, GameObject& parent, glm::vec2 anchor, glm::vec2 at,
               float width, float fontSize) {
    Image& plate = Plate(parent, "Mode", anchor, at, {width, 64});
    // The mode's word over "Deal N · Grade", which needs the plate's whole width.
    Text& mode = Caption(plate.gameObject(), _("RANDOM"), {0.5f, 0.5f}, {0, 13}, {width - 24, 34},
                         fontSize * 0.85f, Palette::Gold, Align::MiddleCenter);
    Text& deal = Caption(plate.gameObject(), "", {0.5f, 0.5f}, {0, -14}, {width - 24, 30},
                         fontSize * 0.72f, kCaption, Align::MiddleCenter, false);
    deal.gameObject().SetActive(false);
    w.playModes.push_back(&mode);
    w.dealLabels.push_back(&deal);
}

template <typename Handler>
void OnClick(Button& button, HUDController& hud, Handler handler) {
    button.onClick.Subscribe([&hud, handler] { (hud.*handler)(); });
}

// The action buttons (hint, undo, wand, wheel) with the counters, placed by `place`.
// Where one button goes.
struct Slot {
    GameObject* parent;
    glm::vec2 anchor;
    glm::vec2 at;
    float size;
    // A button in a row of bare icons (the top band, the task row) goes without its caption.
    bool captioned = true;
};

void ActionButtons(HUDController& hud, HUDController::Widgets& w, int index,
                   const std::function<Slot(int)>& place) {
    struct ButtonEntry {
        const char* name;
        Art::IconId icon;
        const char* caption;
        void (HUDController::*handler)();
    };
    const ButtonEntry buttons[] = {
        {"Wheel", Art::IconId::LuckyWheel, N_("Wheel"), &HUDController::OnLuckPanelPressed},
        {"Hint", Art::IconId::Hint, N_("Hint"), &HUDController::OnHintsPressed},
        {"Undo", Art::IconId::Undo, N_("Undo"), &HUDController::OnUndoPressed},
        {"Magic Wand", Art::IconId::MagicWand, N_("Magic"), &HUDController::OnMagicBanPressed},
        {"Solution", Art::IconId::Solution, N_("Solve"), &HUDController::OnSolutionPressed},
        {"Restart", Art::IconId::StockRefresh, N_("Restart"), &HUDController::OnRestGame},
    };
    for (int i = 0; i < 6; ++i) {
        const ButtonEntry& s = buttons[i];
        const Slot slot = place(i);
        const float size = slot.size;
        Button& b = RoundButton(*slot.parent, s.name, s.icon, slot.captioned ? s.caption : "",
                                slot.anchor, slot.at, size);
        OnClick(b, hud, s.handler);
        using Sound = Shell::SoundButton::ButtonSoundType;
        if (auto* sound = b.gameObject().GetComponent<Shell::SoundButton>())
            sound->buttonSoundType = i == 1 ? Sound::Hint : i == 2 ? Sound::Undo : Sound::Click;
        if (i == 0) Controls(hud).Show(b.gameObject(), &Frame::PopUpManager::LuckPanelScreen);
        if (i > 0) w.buttonsAction.push_back(&b);
        auto* iconRt = b.gameObject().FindChild("Icon")
                           ? b.gameObject().FindChild("Icon")->GetComponent<RectTransform>()
                           : nullptr;
        if (i == 2) {
            w._unDoTimeText.push_back(&Badge(b, size, Palette::Blue));
            w._undoRect[static_cast<std::size_t>(index)] = iconRt;
        } else if (i == 3) {
            w._unMagicBanText.push_back(&Badge(b, size, Palette::Gold));
            w.wand.icons[static_cast<std::size_t>(index)] = iconRt;
        }
    }
}

// The undo's arrow turned the other way, shown while an undone step waits to be played again.
void RedoButton(HUDController& hud, HUDController::Widgets& w, GameObject& parent, glm::vec2 anchor,
                glm::vec2 at, float size) {
    Button& b = RoundButton(parent, "Redo", Art::IconId::Undo, "", anchor, at, size);
    OnClick(b, hud, &HUDController::OnRedoPressed);
    if (auto* sound = b.gameObject().GetComponent<Shell::SoundButton>())
        sound->buttonSoundType = Shell::SoundButton::ButtonSoundType::Undo;
    if (GameObject* icon = b.gameObject().FindChild("Icon"))
        if (auto* rt = icon->GetComponent<RectTransform>()) rt->localScale = {-1, 1};
    w.buttonsAction.push_back(&b);
    w.redoButtons.push_back(&b.gameObject());
    b.gameObject().SetActive(false);
}

void TaskButtons(HUDController& hud, HUDController::Widgets& w, GameObject& container, float size,
                 const std::function<std::pair<glm::vec2, glm::vec2>(int)>& place) {
    struct ButtonEntry {
        const char* name;
        Art::IconId icon;
        void (HUDController::*handler)();
        std::vector<GameObject*> HudRedPoints::Widgets::*points;
    };
    const ButtonEntry buttons[] = {
        {"Daily Tasks", Art::IconId::TaskList, &HUDController::OnDialyTaskBtnPressed,
         &HudRedPoints::Widgets::daily},
        {"Achievements", Art::IconId::MedalGold, &HUDController::OnAchivementTaskBtnPressed,
         &HudRedPoints::Widgets::achievement},
        {"Online Gifts", Art::IconId::GiftBox, &HUDController::OnOnlineTaskBtnPressed,
         &HudRedPoints::Widgets::online},
    };
    for (int i = 0; i < 3; ++i) {
        const auto [anchor, at] = place(i);
        Button& b = RoundButton(container, buttons[i].name, buttons[i].icon, "", anchor, at, size);
        OnClick(b, hud, buttons[i].handler);
        (w.redPoints.*buttons[i].points).push_back(&RedPoint(b, size));
    }
}

// The next-login gift button: the $10 of tomorrow with its countdown on a plate under it.
// Hidden until the display decides the gift may be shown.
void NextLoginGiftButton(HUDController& hud, HUDController::Widgets& w, GameObject& parent,
                         glm::vec2 anchor, glm::vec2 at, float size) {
    Button& b = RoundButton(parent, "Next Login Gift", Art::IconId::Cash, "", anchor, at, size);
    OnClick(b, hud, &HUDController::OnNextLoginGiftPressed);
    // The plate and its text on one object, so that the plate goes when the countdown does.
    const glm::vec2 plate{size * 1.4f, size * 0.36f};
    Image& back = Plate(b.gameObject(), "Countdown", {0.5f, 0}, {0, -size * 0.3f}, plate,
                        {0.01f, 0.06f, 0.04f, 0.85f});
    auto& time = back.gameObject().AddComponent<Text>();
    time.fontSize = plate.y * 0.68f;
    time.color = Palette::Gold;
    time.bold = true;
    b.gameObject().SetActive(false);
    w._nextLoginGift.push_back(&b.gameObject());
    w._nextLoginGfitTime.push_back(&time);
}

// The replay controls: pause, play, twice and three times the pace, and the way out.
GameObject& ReplayControls(HUDController& hud, GameObject& parent, glm::vec2 anchor, glm::vec2 at,
                           float width) {
    const float h = 104;
    Image& plate = Plate(parent, "Solution Controls", anchor, at, {width, h + 24});
    GameObject& p = plate.gameObject();
    struct ButtonEntry {
        const char* label;
        void (HUDController::*handler)();
        Color color;
    };
    const ButtonEntry buttons[] = {
        {N_("Pause"), &HUDController::OnPauseSolutionPressed, Palette::Blue},
        {N_("Play"), &HUDController::OnPlaySolutionPressed, Palette::Green},
        {"x2", &HUDController::OnX2SolutionPressed, Palette::Green},
        {"x3", &HUDController::OnX3SolutionPressed, Palette::Green},
        {N_("Exit"), &HUDController::OnExitSolutionPressed, Palette::Red},
    };
    const float step = (width - 24) / 5;
    for (int i = 0; i < 5; ++i) {
        Button& b = PillButton(p, buttons[i].label, {0, 0.5f}, {12 + step * i + 6, 0},
                               {step - 12, h}, buttons[i].color);
        OnClick(b, hud, buttons[i].handler);
    }
    p.SetActive(false);
    return p;
}

void AutoCompleteButton(HUDController& hud, HUDController::Widgets& w, GameObject& parent,
                        glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    RectTransform& rt = Box(parent, "Auto Complete", anchor, at, size);
    auto& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite("ui/button");
    image.type = Image::Type::Sliced;
    image.color = Palette::Gold;
    const float icon = size.y * 0.72f;
    Picture(rt.gameObject(), "Icon", IconSprite(Art::IconId::AutoComplete), {0, 0.5f}, {20, 0},
            {icon, icon});
    Text& label =
        Caption(rt.gameObject(), _("Auto Complete"), {0, 0.5f}, {icon + 30, 0},
                {size.x - icon - 44, size.y}, size.y * 0.36f, Palette::White, Align::MiddleLeft);
    // The offer pulses while it stands, so it is not missed at the end of a deal.
    label.gameObject().AddComponent<BlinkTextEffect>().text = &label;
    auto& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    OnClick(button, hud, &HUDController::OnPressAutoComplete);
    rt.gameObject().SetActive(false);
    w.buttonAutoComplete.push_back(&rt.gameObject());
}

// Shown when the hint finds nothing: a way out of a deal that is stuck, counted as played.
void NoHintsBanner(HUDController& hud, HUDController::Widgets& w, GameObject& parent) {
    Image& plate = Plate(parent, "No Hints", {0.5f, 0.5f}, {0, 0}, {600, 170}, {0, 0, 0, 0.8f});
    plate.raycastTarget = true;
    Caption(plate.gameObject(), _("No useful moves"), {0.5f, 1}, {0, -18}, {560, 70}, 42,
            Palette::White);
    Caption(plate.gameObject(), _("Tap here to give up"), {0.5f, 0}, {0, 22}, {560, 56}, 32,
            Palette::Gold, Align::MiddleCenter, false);
    auto& button = plate.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&plate);
    OnClick(button, hud, &HUDController::OnGiveUpPressed);
    plate.gameObject().SetActive(false);
    w.noHintsDetected.push_back(&plate.gameObject());
}

void ScorePopUp(HUDController::Widgets& w, GameObject& parent) {
    RectTransform& rt = Box(parent, "Add Score", {0.5f, 0.5f}, {0, 0}, {170, 80});
    auto& ani = rt.gameObject().AddComponent<AddScoreAni>();
    ani._plate = &Plate(rt.gameObject(), "Plate", {0.5f, 0.5f}, {0, 0}, {170, 80}, {0, 0, 0, 0.7f});
    ani._icon = &Picture(rt.gameObject(), "Icon", IconSprite(Art::IconId::Coin), {0, 0.5f}, {10, 0},
                         {60, 60});
    ani._valueText = &Caption(rt.gameObject(), "+1", {0, 0.5f}, {76, 0}, {90, 80}, 46,
                              Palette::Gold, Align::MiddleLeft);
    rt.gameObject().SetActive(false);
    w._addScoreAni.push_back(&ani);
}

// The portrait layout: a two-row bar at the top, the win progress and task buttons over a
// bottom bar of action buttons.
Layout BuildPortrait(HUDController& hud, HUDController::Widgets& w, GameObject& root) {
    Layout l;
    RectTransform& rt = CreateRect(root, "Portrait");
    rt.Stretch();
    // Clear of the screen's cut-outs and rounded corners, at the canvas's units.
    rt.gameObject().AddComponent<SafeAreaScaler>().Apply();
    l.root = &rt.gameObject();
    GameObject& p = *l.root;

    RectTransform& top = Box(p, "Top Panel", {0.5f, 1}, {0, 0}, {1080, 200});
    w.topPanelPortrait = &top.gameObject();
    w.tableCeiling[0] = &top;
    GameObject& t = top.gameObject();
    Button& menu = RoundButton(t, "Menu", Art::IconId::Menu, "", {0, 1}, {20, -16}, 84);
    OnClick(menu, hud, &HUDController::OnBackToMenuPressed);
    Button& settings =
        RoundButton(t, "Settings", Art::IconId::Settings, "", {1, 1}, {-20, -16}, 84);
    OnClick(settings, hud, &HUDController::OnOptionsPressed);
    Button& shop = RoundButton(t, "Skin Shop", kSkinsSprite, "", {1, 1}, {-114, -16}, 84);
    OnClick(shop, hud, &HUDController::OnSkinShopPressed);
    Controls(hud).Show(shop.gameObject(), &Frame::PopUpManager::SkinShopScreen);
    TaskButtons(hud, w, t, 84, [](int i) {
        return std::pair<glm::vec2, glm::vec2>{{0, 1}, {606 + i * 90.0f, -16}};
    });
    l.bar = &StatusRow(hud, w, t, 0, t, {0, 1}, {116, -22}, {358, -22}, {230, 72}, t, {0, 1},
                       {20, -124}, 600, 30);
    ModeLabel(w, t, {1, 1}, {-20, -124}, 340, 26);
    // In the gap between the counters and the mode label, above the waste.
    NextLoginGiftButton(hud, w, t, {0, 1}, {634, -104}, 72);

    // The bottom bar is kept low: long columns reach down to it.
    RectTransform& panelRt = Box(p, "Bottom Panel", {0.5f, 0}, {0, 0}, {1080, 200});
    auto& panel = panelRt.gameObject().AddComponent<HideBottomPanelAnim>();
    panel.targetPanel = &panelRt;
    panel.openedAnchor = {0, 0};
    panel.closedAnchor = {0, -200};
    w.bottomPanel = &panel;
    GameObject& b = panelRt.gameObject();
    Image& bar = Plate(b, "Bar", {0.5f, 0}, {0, -40}, {1120, 234}, kPlate);
    w.tableFloor[0] = bar.gameObject().GetComponent<RectTransform>();
    RectTransform& main = Box(b, "Main Buttons", {0.5f, 0}, {0, 0}, {1080, 200});
    panel.mainButtonsContainer = &main.gameObject();
    DailyProgress(hud, w, main.gameObject(), {0, 0}, {16, 46}, 400, false);
    ActionButtons(hud, w, 0, [&main](int i) {
        return Slot{&main.gameObject(), {0, 0}, {428 + i * 106.0f, 30}, 96};
    });
    panel.solutionButtonsContainer = &ReplayControls(hud, b, {0.5f, 0}, {0, 40}, 1000);
    // Over the win progress in the bar, so that it hides no card.
    AutoCompleteButton(hud, w, b, {0, 0}, {16, 42}, {400, 104});
    NoHintsBanner(hud, w, p);
    ScorePopUp(w, p);
    return l;
}

// Keeps the landscape bottom row right of the foundations, wherever the table's layout puts
// them for the canvas's size (they run down to the bottom edge on a small screen), and the
// button rail on the side of the stock and the waste: the left hand puts the foundations
// down the right side, where the rail would cover the lower two.
class FollowTableFloor : public Component {
public:
    // The layout's own rectangle: the safe area the table is laid out in too.
    RectTransform* area = nullptr;
    std::vector<RectTransform*> rows;
    RectTransform* rail = nullptr;

    void Update() override {
        if (!area) return;
        const glm::vec2 size = area->rect().size;
        const bool leftHand = Shell::GameSettings::Instance().isHandSet;
        if (size == size_ && leftHand == leftHand_) return;
        size_ = size;
        leftHand_ = leftHand;
        const float x = LandscapeTableLayout::For(size, leftHand).floorLeft;
        for (RectTransform* row : rows)
            row->SetAnchoredPosition({x, row->anchoredPosition().y});
        if (rail) {
            const glm::vec2 corner{leftHand ? 0.0f : 1.0f, 0.0f};
            rail->SetAnchors(corner, corner);
            rail->SetPivot(corner);
            rail->SetAnchoredPosition({0, 0});
        }
    }

private:
    glm::vec2 size_{-1, -1};
    bool leftHand_ = false;
};

// The landscape layout: the bar across the top between the foundations and the stock, the
// action buttons down the right side under the stock.
Layout BuildLandscape(HUDController& hud, HUDController::Widgets& w, GameObject& root) {
    Layout l;
    RectTransform& rt = CreateRect(root, "Landscape");
    rt.Stretch();
    rt.gameObject().AddComponent<SafeAreaScaler>().Apply();
    l.root = &rt.gameObject();
    GameObject& p = *l.root;

    // The band above the columns is free from edge to edge.
    RectTransform& top =
        CreateRect(p, "Top Panel", {0, 1}, {1, 1}, {24, -LandscapeTableLayout::kTopBand}, {-24, 0});
    w.tableCeiling[1] = &top;
    GameObject& t = top.gameObject();
    Button& menu = RoundButton(t, "Menu", Art::IconId::Menu, "", {0, 1}, {0, -20}, 96);
    OnClick(menu, hud, &HUDController::OnBackToMenuPressed);
    Button& settings = RoundButton(t, "Settings", Art::IconId::Settings, "", {1, 1}, {0, -20}, 96);
    OnClick(settings, hud, &HUDController::OnOptionsPressed);
    Button& shop = RoundButton(t, "Skin Shop", kSkinsSprite, "", {1, 1}, {-108, -20}, 96);
    OnClick(shop, hud, &HUDController::OnSkinShopPressed);
    Controls(hud).Show(shop.gameObject(), &Frame::PopUpManager::SkinShopScreen);
    // Gold over cash, so the cash of cash mode takes no width from the counters.
    l.bar = &StatusRow(hud, w, t, 1, t, {0, 1}, {108, -12}, {108, -74}, {210, 56}, t, {0.5f, 1},
                       {-135, -38}, 480, 26);
    ModeLabel(w, t, {0.5f, 1}, {240, -38}, 260, 20);

    // Under the stock and the waste, down the right side (the left one on the left hand:
    // FollowTableFloor moves it).
    RectTransform& railRt =
        Box(p, "Side Panel", {1, 0}, {0, 0},
            {LandscapeTableLayout::kRailWidth, LandscapeTableLayout::kRailHeight});
    auto& panel = railRt.gameObject().AddComponent<HideBottomPanelAnim>();
    panel.targetPanel = &railRt;
    panel.openedAnchor = {0, 0};
    panel.closedAnchor = {0, 0};
    w.bottomPanelLandscape = &panel;
    GameObject& r = railRt.gameObject();
    RectTransform& main =
        Box(r, "Main Buttons", {0, 0}, {0, 0}, {200, LandscapeTableLayout::kRailHeight});
    panel.mainButtonsContainer = &main.gameObject();
    // The bottom left, under the foundations: the win progress, the task buttons and the
    // solution replay.
    RectTransform& corner = Box(p, "Bottom Left", {0, 0}, {24, 8}, {870, 100});
    w.tableFloor[1] = &corner;
    DailyProgress(hud, w, corner.gameObject(), {0, 0}, {0, 0}, 420, true);
    TaskButtons(hud, w, corner.gameObject(), 72, [](int i) {
        return std::pair<glm::vec2, glm::vec2>{{0, 0}, {440 + i * 84.0f, 14}};
    });
    ActionButtons(hud, w, 1, [&main, &t, &corner](int i) {
        if (i == 0) return Slot{&t, {1, 1}, {-216, -20}, 96, false};
        // Named as in portrait: a bare card or arrow says too little about what it starts.
        if (i == 4) return Slot{&corner.gameObject(), {0, 0}, {692, 6}, 72};
        // Beside the replay, clear of the mode label on a 4:3 screen.
        if (i == 5) return Slot{&corner.gameObject(), {0, 0}, {692 + 84.0f, 6}, 72};
        // Under the waste's fan: the rail is as low as the table's layout keeps free.
        return Slot{&main.gameObject(), {0.5f, 0}, {0, 6 + (3 - i) * 116.0f}, 86};
    });
    panel.solutionButtonsContainer = &ReplayControls(hud, p, {0.5f, 0}, {0, 24}, 900);
    // The next one along the task buttons, the replay and the restart, its countdown under it in
    // the band.
    NextLoginGiftButton(hud, w, corner.gameObject(), {0, 0}, {692 + 2 * 84.0f, 22}, 72);
    // And the redo after it, while an undone step waits.
    RedoButton(hud, w, corner.gameObject(), {0, 0}, {692 + 3 * 84.0f, 14}, 72);
    AutoCompleteButton(hud, w, p, {0, 0}, {24, 8}, {420, 96});
    auto& follow = p.AddComponent<FollowTableFloor>();
    follow.area = &rt;
    follow.rows = {&corner, w.buttonAutoComplete.back()->GetComponent<RectTransform>()};
    follow.rail = &railRt;
    NoHintsBanner(hud, w, p);
    ScorePopUp(w, p);
    return l;
}

// Keeps the display's canvas and layout in step with the screen's orientation.
class HudOrientation : public Component {
public:
    HudOrientation(HUDController& hud, Canvas& canvas) : hud_(&hud), canvas_(&canvas) {}
    void Start() override { Apply(true); }
    void Update() override { Apply(false); }

private:
    void Apply(bool force) {
        const Screen* screen = Screen::Instance();
        const bool portrait = screen == nullptr || screen->isPortrait();
        if (!force && portrait == hud_->IsPortrait()) return;
        canvas_->scaler.referenceResolution = portrait ? kPortraitReference : kLandscapeReference;
        canvas_->scaler.matchWidthOrHeight = portrait ? 0.0f : 1.0f;
        canvas_->Sync();
        // The display keeps the gift box's flight and the cash guide to the new layout.
        hud_->SetPortrait(portrait);
    }
    HUDController* hud_;
    Canvas* canvas_;
};

// The flying gift box, hidden until the display's schedule sends it off from the middle of the
// table, whose bounds the display keeps it to.
void FlyGift(HUDController::Widgets& w, GameObject& root) {
    // The press area is all of it that shows, its glow included: a tap anywhere on it counts.
    RectTransform& gift = Box(root, "Fly Gift", {0.5f, 0.5f}, {0, 0}, {144, 144});
    auto& hit = gift.gameObject().AddComponent<Image>();
    hit.color = {1, 1, 1, 0};
    // A tap opens the box; a drag that starts on it moves the card under it.
    hit.passesDrags = true;
    Picture(gift.gameObject(), "Glow", "ui/glow", {0.5f, 0.5f}, {0, 0}, {144, 144},
            {1, 0.85f, 0.3f, 0.75f});
    Picture(gift.gameObject(), "Icon", IconSprite(Art::IconId::GiftBox), {0.5f, 0.5f}, {0, 0},
            {112, 112});
    auto& box = Economy::FlyBoxGift::AddTo(gift.gameObject());
    auto& button = gift.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&hit);
    button.onClick.Subscribe([&box] { box.OnClick(); });
    gift.gameObject().SetActive(false);
    w._flyGiftAni = &gift.gameObject();
}

// The first-cash guide: a pointing hand with a word under it. Its pivot is the fingertip,
// which the display puts on the cash widget of the layout shown.
void CashGuide(HUDController::Widgets& w, GameObject& root) {
    const float hand = 132;
    RectTransform& guide = Box(root, "Cash Guide", {0.5f, 0.5f}, {0, 0}, {hand, hand});
    guide.SetPivot({0.5f, 1});
    GameObject& g = guide.gameObject();
    Picture(g, "Glow", "ui/glow", {0.5f, 0.5f}, {0, 0}, {hand * 1.5f, hand * 1.5f},
            {1, 1, 0.7f, 0.6f});
    Picture(g, "Hand", IconSprite(Art::IconId::Pointer), {0.5f, 0.5f}, {0, 0}, {hand, hand});
    // The word leans right of the hand: the cash sits near the left edge in both layouts.
    const glm::vec2 plate{470, 96};
    Image& back = Plate(g, "Caption", {0, 0}, {-24, -plate.y - 4}, plate, {0, 0, 0, 0.8f});
    Caption(back.gameObject(), _("Your cash is here!"), {0.5f, 1}, {0, -6}, {plate.x, 44}, 34,
            Palette::Gold);
    Caption(back.gameObject(), _("Tap it to cash out."), {0.5f, 0}, {0, 8}, {plate.x, 40}, 28,
            Palette::White, Align::MiddleCenter, false);
    g.SetActive(false);
    w._firstGetCashAni = &g;
}

// A shield: an invisible plate over the whole canvas that swallows touches and reports them.
GameObject& Shield(HUDController& hud, GameObject& parent, const std::string& name) {
    RectTransform& rt = CreateRect(parent, name);
    rt.Stretch();
    auto& image = rt.gameObject().AddComponent<Image>();
    image.color = {0, 0, 0, 0};
    auto& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    OnClick(button, hud, &HUDController::triggerClick);
    rt.gameObject().SetActive(false);
    return rt.gameObject();
}

}  // namespace

HUDController& BuildHud(Engine& engine) {
    RegisterHudSprites();
    GameObject& root = engine.CreateObject("HUD(Vertical)");
    auto& canvas = root.AddComponent<Canvas>();
    // Over the table, under the pop-up windows.
    canvas.sortingOrder = 20;
    auto& hud = root.AddComponent<HUDController>();
    root.AddComponent<WindowControls>();
    HUDController::Widgets w;

    // The table shield lies under the display's buttons, the full one over everything.
    w.triggerLess = &Shield(hud, root, "Trigger Less");
    w.portraitLayout = BuildPortrait(hud, w, root).root;
    w.landSpaceLayout = BuildLandscape(hud, w, root).root;

    FlyGift(w, root);
    CashGuide(w, root);

    RectTransform& fly = CreateRect(root, "Fly Layer");
    fly.Stretch();
    w.flyLayer = &fly.gameObject();
    w.triggerFull = &Shield(hud, root, "Trigger Full");
    hud.Attach(std::move(w));

    root.AddComponent<HudOrientation>(hud, canvas);
    return hud;
}

}  // namespace App

namespace App {

namespace {
// The cash widgets follow the controller's cash mode for as long as the display exists.
class CashModeListener : public Component {
public:
    explicit CashModeListener(HUDController& hud) : hud_(&hud) {}
    void Awake() override {
        id_ = StageManager::OnSetCashTypeEvent.Subscribe(
            [this](bool cash) { hud_->SetCashVisible(cash); });
    }
    void OnDestroy() override { StageManager::OnSetCashTypeEvent.Unsubscribe(id_); }

private:
    HUDController* hud_;
    std::uint64_t id_ = 0;
};
}  // namespace

void BindHud(HUDController& hud, StageManager& sm, SolitaireStageViewHelperClass& view) {
    sm.SetHud(&hud);
    hud.Bind(&sm, &sm, &view);

    view.links.setTableShield = [&hud](bool raise) {
        // Raised for a drag (among others): the dragged card shows above the gift box.
        hud.VeilFlyGift(raise);
        if (raise)
            hud.setTrigger(false, nullptr);
        else
            hud.HideTrigger();
    };
    view.links.setFullShield = [&hud](bool raise) {
        if (raise)
            hud.setTrigger(true, nullptr);
        else
            hud.HideTrigger();
    };
    // The win dance's shield: a tap on it ends the celebration.
    view.links.raiseFullShieldWithTap = [&hud](std::function<void()> tap) {
        hud.setTrigger(true, std::move(tap));
    };
    view.links.setActionButtonsInteractive = [&hud](bool on) { hud.VisibleButtonsAction(on); };
    view.links.showAutoCompleteButton = [&hud](bool on) { hud.VisibleButtonComplete(on); };
    view.links.updateGameMode = [&hud] { hud.UpdateGameMode(); };
    view.links.tableFloor = [&hud] { return hud.TableFloorOnScreen(); };
    view.links.setBarsVisibility = [&hud](bool moveTime, bool moveTime2, bool score) {
        hud.SetBarsVisibility(moveTime, moveTime2, score);
    };

    auto& h = hud.hooks;
    h.costUnDo = [&sm] { sm.GetManagerLogic().CostUnDo(); };
    h.costMagicBan = [&sm] { sm.GetManagerLogic().CostMagicBan(); };
    h.addDailyBox = [&sm](std::int32_t box) { sm.GetManagerLogic().AddDailyBox(box); };
    h.savePlayer = [] {
        if (Economy::GameDataManager::Instance().mPlayerData)
            Economy::GameDataManager::Instance().Save();
    };
    h.clearMatchSave = [](bool resetGameData) {
        if (ContinueModeGame::instance) ContinueModeGame::instance->ClearAllDataCard(resetGameData);
    };
    h.setDealing = [&sm](bool dealing) { sm.SetDealing(dealing); };
    h.showTip = [](const std::string& text) { Frame::TipPanel::Instance().ButtonOpen({text}); };
    h.pauseSolution = [&sm] { sm.OnPauseSolution(); };
    h.playSolution = [&sm](int pace) {
        sm.OnPlaySolution(pace == 3   ? StageManager::Speed::Solution3x
                          : pace == 2 ? StageManager::Speed::Solution2x
                                      : StageManager::Speed::Solution1x);
    };
    hud.gameObject().AddComponent<CashModeListener>(hud);
    // The attribution may have switched cash mode on before the stage existed.
    hud.SetCashVisible(StageManager::showMoney);
}

}  // namespace App
