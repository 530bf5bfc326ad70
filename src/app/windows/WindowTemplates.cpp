/*
 * Builds the look of the game's common windows, such as dialogs, results, guide and rules, along
 * with the card, close mark and icon names that other windows share. A builder fills the object it
 * is given with widgets, adds a Frame screen component and stores handles to the changing parts in
 * it; from then on the component writes the texts and answers the presses. RegisterSprites
 * supplies the pictures and RegisterAll ties the builders to their template names. Both should run
 * before a window is built, since some builders look up a sprite at once and others create buttons
 * or page dots as they go.
 */
#include "app/windows/WindowTemplates.h"

#include <vector>

#include "app/art/Art.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/UiKit.h"
#include "frame/core/AppContext.h"
#include "frame/windows/CollectionWindowScreen.h"
#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/DialogWindowsBase.h"
#include "frame/windows/EarnMedalWindowsScreen.h"
#include "frame/windows/GuideScreen.h"
#include "frame/windows/InputWindowScreen.h"
#include "frame/windows/ManualScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/ScrollWindowScreen.h"
#include "frame/windows/TipPanel.h"
#include "frame/windows/UIScrollRectFocus.h"
#include "frame/windows/UITemplates.h"
#include "frame/windows/WinWindowsScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/text/Translate.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/UiFactory.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;
using Frame::UITemplates;
using Frame::UserWindow::ResultButtonData;
using Frame::UserWindow::ResultButtonIniter;

namespace WindowTemplates {

namespace {
// One picture serves an icon at all its sizes, from the close mark at 96 units to the medal at
// 300, so the largest uses are scaled up on a screen with a pixel or more to the unit.
constexpr int kIconPixels = 192;
constexpr Color kVeil{0.0f, 0.05f, 0.03f, 0.62f};

// Dims and blocks the table behind a window.
void Veil(GameObject& window) {
    // The image keeps its default raycastTarget, where decorative images below switch theirs off.
    // That is what lets the veil stop presses.
    RectTransform& rt = UiKit::Fill(window, "Veil");
    rt.gameObject().AddComponent<UI::Image>().color = kVeil;
}

// The window's card: a panel of w x h units in the middle of the window.
GameObject& Card(GameObject& window, float w, float h) {
    RectTransform& rt = CreateRect(window, "Panel");
    rt.SetSizeDelta({w, h});
    auto& image = rt.gameObject().AddComponent<UI::Image>();
    image.SetSprite("ui/panel");
    image.type = UI::Image::Type::Sliced;
    image.color = Palette::Panel;
    return rt.gameObject();
}

}  // namespace

// The veil has to be added first so that the card lies over it. Callers put their widgets on the
// returned card, but the screen component on the window itself.
GameObject& VeiledCard(GameObject& window, float w, float h) {
    Veil(window);
    return Card(window, w, h);
}

// Keeps 24 units from the right edge: on a card 900 wide it runs from 780 to 876. cardW has to be
// the width the card was made with. The button comes back unwired, as some windows close through
// their screen and others through the pop-up service.
UI::Button& CloseMark(GameObject& card, float cardW) {
    RectTransform& rt = UiKit::Rect(card, "Close", cardW - 120, 22, 96, 96);
    auto& image = rt.gameObject().AddComponent<UI::Image>();
    image.SetSprite(IconSprite(static_cast<int>(Art::IconId::Close)));
    image.preserveAspect = true;
    return rt.gameObject().AddComponent<UI::Button>();
}

namespace {

using UiKit::H;
using UiKit::Heading;

// One of the art library's icons, as the templates register them; named after the icon.
UI::Image& ArtIcon(GameObject& parent, Art::IconId id, float x, float y, float size) {
    return UiKit::Icon(parent, IconSprite(static_cast<int>(id)), x, y, size, Art::IconName(id));
}

UI::Text& Body(GameObject& card, const std::string& text, float x, float y, float w, float h,
               float size = 44) {
    UI::Text& body = UiKit::Centred(card, {.text = text, .box = {x, y, w, h}, .size = size});
    // Many bodies are empty when built and get their text later through a handle. The fitting is
    // therefore left to a component instead of being worked out once here.
    body.gameObject().AddComponent<FitToWidth>().wrapped = true;
    return body;
}

GameObject& Row(GameObject& card, float x, float y, float w, float h) {
    // Just an empty container. Most windows hand it to their screen as buttonRoot, while Manual
    // and Rules fill it themselves.
    return UiKit::Rect(card, "Buttons", x, y, w, h).gameObject();
}

void ClosesTheLastWindow(UI::Button& button) {
    // The service is looked up at the press, so the window can be built before it exists. Without
    // a service the press does nothing.
    button.onClick.Subscribe([] {
        if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
    });
}

void ResultButton(GameObject& o) {
    auto& bg = o.AddComponent<UI::Image>();
    bg.SetSprite("ui/button");
    bg.type = UI::Image::Type::Sliced;
    // Clear of the button's rounded ends; a long name is set smaller.
    auto label = [](GameObject& parent, const char* name, float left, float right) -> UI::Text& {
        // The anchors span the parent and the offsets cut in from its sides. On a button 300 wide,
        // margins of 24 and 24 leave 252 units for the text; the video label's 108 and 24 leave
        // 168.
        RectTransform& rt = CreateRect(parent, name, {0, 0}, {1, 1}, {left, 0}, {-right, 0});
        auto& text = rt.gameObject().AddComponent<UI::Text>();
        text.bold = true;
        text.fontSize = 46;
        text.color = Palette::White;
        rt.gameObject().AddComponent<FitToWidth>();
        return text;
    };
    UI::Text& text = label(o, "Label", 24, 24);
    // The video form is a second layer with a label of its own, because the mark takes room on the
    // left and the text has to be centred in the rest. The component receives both labels and this
    // layer, so it can switch between the two forms.
    RectTransform& ad = UiKit::Fill(o, "Ad");
    // Anchored to the middle of the left edge, so the mark stays 72 x 72 and keeps its 24 units of
    // margin whatever the button's size.
    RectTransform& mark =
        CreateRect(ad.gameObject(), "Video", {0, 0.5f}, {0, 0.5f}, {24, -36}, {96, 36});
    auto& video = mark.gameObject().AddComponent<UI::Image>();
    video.SetSprite(IconSprite(static_cast<int>(Art::IconId::Video)));
    video.preserveAspect = true;
    video.raycastTarget = false;
    // The label is centred in what the video mark leaves free, so a long name never runs
    // into the mark.
    UI::Text& adText = label(ad.gameObject(), "Label", 96 + 12, 24);
    adText.fontSize = 42;
    auto& button = o.AddComponent<ResultButtonIniter>();
    button.image = H(bg);
    button.text = H(text);
    button.adtext = H(adText);
    button._playRoot = ad.gameObject().handle();
    // The colours are matched by position, so their order matters as much as their values.
    button.skin = {Palette::Green, Palette::Blue, Palette::Gold, Palette::Red, Palette::MutedInk};
}

void PageDot(GameObject& o) {
    // The object has to come with a RectTransform, as the result is used unchecked. Anchoring the
    // dot to the middle of its parent is what lets DotRow place it by an offset from the row's
    // centre.
    auto* rt = o.GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({40, 40});
    auto& off = o.AddComponent<UI::Image>();
    off.SetSprite("ui/disc");
    off.color = Palette::Track;
    RectTransform& onRt = UiKit::Fill(o, "On");
    auto& on = onRt.gameObject().AddComponent<UI::Image>();
    on.SetSprite("ui/disc");
    on.color = Palette::Green;
    auto& toggle = o.AddComponent<UI::Toggle>();
    // The grey disc is the toggle's base and stays visible; the green one over it is the mark
    // shown while the toggle is on.
    toggle.SetTargetGraphic(&off);
    toggle.SetGraphic(&on);
    // A dot has no label: it is read as the page it turns to.
    o.AddComponent<UI::Accessible>().name = [self = o.handle()] {
        // A dot is not told its page when it is made, so the number is found at reading time from
        // its place among its siblings: the third child has index 2 and is read as "Page 3". A dot
        // that is gone or has no parent gives "Page 1".
        const GameObject* dot = self.Get();
        const GameObject* row = dot ? dot->parent() : nullptr;
        std::size_t page = 0;
        for (std::size_t i = 0; row && i < row->childCount(); ++i)
            if (&row->child(i) == dot) page = i;
        return Translate::Format(_("Page {}"), page + 1);
    };
}

// Spreads the indicators of a paged view along their row.
class DotRow : public Component {
protected:
    // Runs each frame, so the dots stay centred when some are added or removed. They stand 64
    // units apart about the middle: five dots lie at -128, -64, 0, 64 and 128, two at -32 and 32.
    // An empty row is left alone.
    void LateUpdate() override {
        GameObject& row = gameObject();
        const float n = static_cast<float>(row.childCount());
        for (std::size_t i = 0; i < row.childCount(); ++i)
            if (auto* rt = row.child(i).GetComponent<RectTransform>())
                rt->SetAnchoredPosition({(static_cast<float>(i) - (n - 1) / 2) * 64, 0});
    }
};

void TipPanelLook(GameObject& o) {
    RectTransform& bg = CreateRect(o, "Bg");
    bg.SetSizeDelta({860, 130});
    auto& pill = bg.gameObject().AddComponent<UI::Image>();
    pill.SetSprite("ui/pill");
    pill.type = UI::Image::Type::Sliced;
    pill.color = Palette::Bar;
    pill.raycastTarget = false;
    // The inset of 30 units keeps the text off the pill's rounded ends and leaves it 800 of the
    // 860 units.
    RectTransform& textRt = UiKit::Fill(bg.gameObject(), "Text", 30);
    auto& text = textRt.gameObject().AddComponent<UI::Text>();
    text.fontSize = 44;
    text.color = Palette::White;
    auto& tip = o.AddComponent<Frame::TipPanel>();
    tip.bg = H(bg);
    tip.cotents = H(text);
}

void Dialog(GameObject& o) {
    // The body ends at 400, where the line about the video begins; that line ends at 450 and the
    // buttons take 470 to 594 of the 640 units. Heading and body start empty for the screen to
    // fill.
    const float w = 900, h = 640;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::DialogWindowScreen>();
    screen.headText = H(Heading(card, "", w));
    screen.infoText = H(Body(card, "", 60, 150, w - 120, 250));
    auto& ad = UiKit::Label(card, {.text = _("A short video plays first."),
                                   .box = {60, 400, w - 120, 50},
                                   .size = 34,
                                   .colour = Palette::MutedInk,
                                   .align = UI::Text::Align::MiddleCenter});
    // The handle is to the line's object rather than its text, so the line can be shown or hidden
    // as a whole.
    screen.adMark = ad.gameObject().handle();
    screen.buttonRoot = Row(card, 60, 470, w - 120, 124).handle();
}

namespace {

// The result windows report on the settings record and store it; they sit below it.
bool DealWon() {
    return Shell::GameSettings::Instance().isGameWon;
}

void StoreSettings() {
    // Installed is asked before Current, which is used only once a context is known to exist.
    // Without a context or a preference store, nothing is saved and the caller is not told.
    if (!Frame::AppContext::Installed() || Frame::AppContext::Current().prefs == nullptr) return;
    Shell::PlayerPrefAPI::Set(*Frame::AppContext::Current().prefs);
}

Frame::ScrollWindowScreen::Day ChallengeDay() {
    const auto& settings = Shell::GameSettings::Instance();
    // The values are matched by position: whether the deal was won, then the month, then the day.
    return {settings.isGameWon, settings.calendarGameMonth, settings.calendarGameDay};
}

}  // namespace

void Result(GameObject& o) {
    const float w = 960, h = 1300;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::ResultWindowScreen>();
    // The functions themselves are handed over, not their results. The screen can then ask for the
    // state when it needs it, however long before the end of a deal the window was built.
    screen.isGameWon = DealWon;
    screen.saveSettings = StoreSettings;
    // The card alone is the part to scale; the veil is outside it and keeps covering the whole
    // window.
    screen.scaleRoot = H(*card.GetComponent<RectTransform>());
    auto& title = Heading(card, _("Deal over"), w, {.top = 44});
    title.fontSize = 76;
    screen.titleText = H(title);
    ArtIcon(card, Art::IconId::MedalGold, (w - 230) / 2, 160, 230);
    // The row names run from 70 to 370, this deal's figures from 380 to 630 and the best ones from
    // 660 to 910, all inside the stripes, which span 40 to 920.
    const float col0 = 70, col1 = 380, col2 = 660, colW = 250;
    // The column heads are set smaller where a translation runs wider than its column.
    for (const auto& [head, x] : {std::pair{N_("This deal"), col1}, std::pair{N_("Best"), col2}})
        UiKit::Label(card, {.text = _(head),
                            .box = {x, 430, colW, 70},
                            .size = 40,
                            .colour = Palette::MutedInk,
                            .align = UI::Text::Align::MiddleCenter,
                            .bold = true})
            .gameObject()
            .AddComponent<FitToWidth>();
    const char* names[] = {N_("Score"), N_("Time"), N_("Moves")};
    // These arrays run parallel to `names`: entry i of all three belongs to the same row. They
    // point at the screen's own handles, so the loop below can fill the six fields. A new order
    // has to be made in all three.
    Handle<UI::Text>* current[] = {&screen.scoreText, &screen.timeText, &screen.movesText};
    Handle<UI::Text>* best[] = {&screen.bestScoreText, &screen.bestTimeText, &screen.bestMovesText};
    for (int i = 0; i < 3; ++i) {
        // The rows begin at 520, 650 and 780 and are 110 tall, leaving 20 units between them. The
        // last ends at 890, clear of the high score line at 920.
        const float y = 520 + i * 130;
        // The object takes the untranslated name, so it is the same in every language; the visible
        // label below translates it.
        auto& stripe = UiKit::Rect(card, std::string(names[i]) + " Row", 40, y, w - 80, 110)
                           .gameObject()
                           .AddComponent<UI::Image>();
        stripe.SetSprite("ui/bar");
        stripe.type = UI::Image::Type::Sliced;
        stripe.color = i % 2 == 0 ? Color{0.93f, 0.91f, 0.86f, 1} : Color{0.97f, 0.95f, 0.91f, 1};
        stripe.raycastTarget = false;
        UiKit::Label(card, {.text = _(names[i]), .box = {col0, y, 300, 110}, .size = 54});
        *current[i] = H(UiKit::Label(card, {.text = "-",
                                            .box = {col1, y, colW, 110},
                                            .size = 58,
                                            .align = UI::Text::Align::MiddleCenter,
                                            .bold = true}));
        *best[i] = H(UiKit::Label(card, {.text = "-",
                                         .box = {col2, y, colW, 110},
                                         .size = 54,
                                         .colour = Palette::MutedInk,
                                         .align = UI::Text::Align::MiddleCenter}));
    }
    GameObject& effect = UiKit::Rect(card, "High Score", 0, 920, w, 110).gameObject();
    UiKit::Label(effect, {.text = _("New best time!"),
                          .box = {0, 0, w, 110},
                          .size = 58,
                          .colour = Palette::Gold,
                          .align = UI::Text::Align::MiddleCenter,
                          .bold = true});
    auto& burst = UiKit::Fill(effect, "Sparks").gameObject().AddComponent<UI::ParticleBurst>();
    // The star is fetched now and not by name later, so "ui/star" has to be registered by this
    // time. Without a Screen the burst keeps its default sprite.
    if (Screen* s = Screen::Instance()) burst.sprite = s->sprites().Find("ui/star");
    burst.count = 40;
    // Hidden with its sparks until the screen shows it through the handle: text and burst are
    // children of one object and appear together.
    effect.SetActive(false);
    screen.highScoreEffect = effect.handle();
    screen.buttonRoot = Row(card, 40, 1080, w - 80, 150).handle();
}

void Scroll(GameObject& o) {
    const float w = 900, h = 880;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::ScrollWindowScreen>();
    // Passed as a function for the same reason as in Result: the date and the outcome are read
    // when the screen asks, not when the window is built.
    screen.challengeDay = ChallengeDay;
    // Both lines are set smaller where a translation runs wider than the card.
    UiKit::Label(card, {.text = _("Daily challenge"),
                        .box = {40, 36, w - 80, 90},
                        .size = 56,
                        .align = UI::Text::Align::MiddleCenter,
                        .bold = true})
        .gameObject()
        .AddComponent<FitToWidth>();
    screen.dateText = H(UiKit::Label(card, {.box = {40, 130, w - 80, 80},
                                            .size = 48,
                                            .colour = Palette::MutedInk,
                                            .align = UI::Text::Align::MiddleCenter,
                                            .bold = true}));
    // Groups the calendar and the line under it, so that one handle shows or hides both. The
    // places of its children count from this rect's corner, not the card's.
    GameObject& logo = UiKit::Rect(card, "Win Logo", 0, 230, w, 400).gameObject();
    ArtIcon(logo, Art::IconId::Calendar, (w - 260) / 2, 0, 260);
    UiKit::Label(logo, {.text = _("Challenge complete!"),
                        .box = {40, 280, w - 80, 90},
                        .size = 54,
                        .colour = Palette::Green,
                        .align = UI::Text::Align::MiddleCenter,
                        .bold = true})
        .gameObject()
        .AddComponent<FitToWidth>();
    screen.winLogo = logo.handle();
    screen.buttonRoot = Row(card, 60, 690, w - 120, 130).handle();
}

void Collection(GameObject& o) {
    const float w = 960, h = 1000;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::CollectionWindowScreen>();
    screen.headText = H(Heading(card, "", w));
    ClosesTheLastWindow(CloseMark(card, w));
    const float cellW = (w - 80) / 3, cellH = 330;
    // Fills three columns row by row. Slot 4 goes to column 1 of row 1, at x = 40 + 293.3 = 333.3
    // and y = 150 + 330 = 480. Two rows end at 810, just above the buttons at 830, so the layout
    // has room for six slots.
    for (std::size_t i = 0; i < Frame::CollectionWindowScreen::kSlots; ++i) {
        const float x = 40 + (i % 3) * cellW, y = 150 + (i / 3) * cellH;
        GameObject& slot =
            UiKit::Rect(card, "Month " + std::to_string(i), x, y, cellW, cellH).gameObject();
        screen.medals[i] = H(ArtIcon(slot, Art::IconId::MedalNone, (cellW - 200) / 2, 20, 200));
        screen.months[i] = H(UiKit::Label(slot, {.box = {0, 230, cellW, 70},
                                                 .size = 42,
                                                 .align = UI::Text::Align::MiddleCenter,
                                                 .bold = true}));
    }
    screen.buttonRoot = Row(card, 200, 830, w - 400, 130).handle();
}

void EarnMedal(GameObject& o) {
    const float w = 860, h = 860;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::EarnMedalWindowsScreen>();
    Heading(card, _("Medal earned"), w);
    // The gold medal is a starting picture; the screen holds the image and can set another.
    screen.medalImage = H(ArtIcon(card, Art::IconId::MedalGold, (w - 300) / 2, 140, 300));
    screen.infoText = H(Body(card, "", 60, 460, w - 120, 200));
    screen.buttonRoot = Row(card, 140, 690, w - 280, 130).handle();
}

void Input(GameObject& o) {
    const float w = 900, h = 620;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::InputWindowScreen>();
    screen.headText = H(Heading(card, "", w));
    // The field gives up 130 units for the delete button beside it: it runs from 60 to 710 and the
    // button from 730 to 840, which keeps the card's margin of 60.
    auto& field = UiKit::InputField(card, "", 60, 170, w - 120 - 130, 110);
    screen.input = H(field);
    // Relies on InputField making the hint its first child and giving it a Text. The result is not
    // checked, so a change in the order of the field's children has to be followed here.
    screen.hintText = H(*field.gameObject().child(0).GetComponent<UI::Text>());
    RectTransform& del = UiKit::Rect(card, "Delete", w - 60 - 110, 170, 110, 110);
    auto& delImage = del.gameObject().AddComponent<UI::Image>();
    delImage.SetSprite(IconSprite(static_cast<int>(Art::IconId::Close)));
    delImage.preserveAspect = true;
    auto& delButton = del.gameObject().AddComponent<UI::Button>();
    delButton.onClick.Subscribe([&screen] { screen.OnDelete(); });
    screen.buttonRoot = Row(card, 60, 430, w - 120, 130).handle();
}

void Win(GameObject& o) {
    auto& glow = UiKit::Fill(o, "Glow").gameObject().AddComponent<UI::Image>();
    glow.color = kVeil;
    // The band spans the window's full width at any screen shape and is 260 units tall, half above
    // the middle and half below.
    RectTransform& band = CreateRect(o, "Band", {0, 0.5f}, {1, 0.5f}, {0, -130}, {0, 130});
    auto& bandImage = band.gameObject().AddComponent<UI::Image>();
    bandImage.color = Palette::Bar;
    bandImage.raycastTarget = false;
    auto& label = UiKit::Label(band.gameObject(), {.text = _("You won!"),
                                                   .box = {0, 0, 100, 100},
                                                   .size = 130,
                                                   .colour = Palette::Gold,
                                                   .align = UI::Text::Align::MiddleCenter,
                                                   .bold = true});
    // Stretching replaces the box of 100 x 100 given above, so the text is centred in the whole
    // band.
    label.rectTransform().Stretch();
    RectTransform& sparks = CreateRect(o, "Sparks");
    // A small rect in the middle of the window: the sparks start from here and fly out over the
    // band.
    sparks.SetSizeDelta({10, 10});
    auto& burst = sparks.gameObject().AddComponent<UI::ParticleBurst>();
    if (Screen* s = Screen::Instance()) burst.sprite = s->sprites().Find("ui/star");
    burst.count = 90;
    burst.lifetime = 2.5f;
    burst.speedMin = 500;
    burst.speedMax = 1300;
    burst.startSize = 56;
    burst.endSize = 20;
    burst.color = Palette::Gold;
    auto& screen = o.AddComponent<Frame::WinWindowsScreen>();
    screen.particlesRoot = sparks.gameObject().handle();
}

// One page of the guide. The texts are kept in English, only marked for translation, because the
// table is set up before a language can be looked up; Guide translates them when it builds the
// window.
struct GuidePage {
    Art::IconId icon;
    const char* caption;
    const char* description;
};
// Each picture shows what its page tells, on a dark disc as on the table's buttons, so the
// light icons stand out on the cream card.
const GuidePage kGuidePages[] = {
    {Art::IconId::Pointer, N_("Move cards"),
     N_("Tap a card to send it where it fits, or drag it onto a pile yourself.")},
    {Art::IconId::StockRefresh, N_("The stock"),
     N_("Tap the stock to turn new cards. When it is empty, tap it again to start over.")},
    {Art::IconId::Hint, N_("Stuck?"),
     N_("The bulb shows a move. The wand digs out a card a foundation needs.")},
    {Art::IconId::Undo, N_("Take it back"),
     N_("Undo takes back your last move. Each undo spends a charge; when they run out, the undo "
        "button offers more.")},
    {Art::IconId::AutoComplete, N_("Finish fast"),
     N_("When every card is face up, the game can put them all home for you.")},
};

void Guide(GameObject& o) {
    const float w = 960, h = 1000;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::GuideScreen>();
    Heading(card, _("How to play"), w);
    auto& close = CloseMark(card, w);
    close.onClick.Subscribe([&screen] { screen.OnClose(); });

    RectTransform& view = UiKit::Rect(card, "Pages", 40, 140, w - 80, 540);
    // Fully transparent, but it gives the view a surface to receive drags between the pictures.
    view.gameObject().AddComponent<UI::Image>().color = {1, 1, 1, 0};
    // Cuts off the neighbouring pages, which lie beside the current one in the grid.
    view.gameObject().AddComponent<RectMask>();
    RectTransform& grid = CreateRect(view.gameObject(), "Grid");
    // The pages get no size or place here; that is left to the focus component set up below. A
    // page and its description are added in the same turn, so entry n of `descriptions` belongs to
    // child n of the grid.
    for (const GuidePage& page : kGuidePages) {
        GameObject& p = CreateRect(grid.gameObject(), page.caption).gameObject();
        RectTransform& disc = UiKit::Rect(p, "Disc", (w - 80 - 320) / 2, 30, 320, 320);
        auto& plate = disc.gameObject().AddComponent<UI::Image>();
        plate.SetSprite("ui/disc");
        plate.color = {0.05f, 0.22f, 0.14f, 1};
        plate.raycastTarget = false;
        // Centred on the disc: 320 - 240 leaves 80 units, so the icon starts 40 further right than
        // the disc and 40 lower, at 70 instead of 30.
        ArtIcon(p, page.icon, (w - 80 - 240) / 2, 70, 240);
        UiKit::Label(p, {.text = _(page.caption),
                         .box = {0, 380, w - 80, 100},
                         .size = 60,
                         .align = UI::Text::Align::MiddleCenter,
                         .bold = true});
        screen.descriptions.push_back(_(page.description));
    }
    auto& scroll = view.gameObject().AddComponent<UI::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    // Without inertia the view does not coast on after a drag, so the focus component alone
    // decides which page it comes to rest on.
    scroll.inertia = false;
    scroll.SetContent(&grid);
    screen.description = H(Body(card, "", 60, 690, w - 120, 160, 42));
    RectTransform& dots = UiKit::Rect(card, "Dots", 0, 880, w, 60);
    auto& group = dots.gameObject().AddComponent<UI::ToggleGroup>();
    dots.gameObject().AddComponent<DotRow>();
    auto& focus = view.gameObject().AddComponent<Frame::UIScrollRectFocus>();
    focus.UIGrid = H(grid);
    focus._tipsRoot = H(group);
    focus.indicatorTemplate = kPageDot;
    // A quick flick turns one page, as a slow drag does.
    focus._moveMulti = false;
    // Has to come after the pages are in the grid and after the grid, the dots' root and the dot
    // template are set, since the page array is built from them.
    focus.InitPageArray();
    screen.pages = H(focus);
    // The button starts at x = 700, in the same band as the centred dots. Five dots reach 480 +
    // 128 + 20 = 628 and seven would reach 692; an eighth would run under the button.
    UI::Button& next = UiKit::Button(card, _("Next"), w - 40 - 220, 870, 220, 84, Palette::Green);
    next.gameObject().SetName("Next Button");
    next.onClick.Subscribe([&screen] { screen.OnNext(); });
}

void Manual(GameObject& o) {
    const float w = 880, h = 760;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::ManualScreen>();
    Heading(card, _("Help"), w);
    ArtIcon(card, Art::IconId::Menu, (w - 150) / 2, 140, 150);
    Body(card,
         _("Klondike solitaire: build the four foundations up from Ace to King, one suit each. "
           "Read the rules for the details."),
         60, 310, w - 120, 220);
    GameObject& row = Row(card, 60, 580, w - 120, 130);
    // The callbacks below keep a handle and test it, so a press does nothing once the screen is
    // gone.
    Handle<Frame::ManualScreen> self = H(screen);
    // These buttons never change, so they are made along with the window instead of being left to
    // the screen through a buttonRoot.
    ResultButtonIniter::CreateAll(row, {ResultButtonData(N_("Rules"), 1,
                                                         [self] {
                                                             if (self) self->OnRule();
                                                         }),
                                        ResultButtonData(N_("Back"), 4, [self] {
                                            if (self) self->OnBack();
                                        })});
}

// The adjoining pieces form one string, which is looked up for translation as a whole. A change to
// any part of it therefore calls for new translations of the entire text. The bold tags and blank
// lines are part of the layout, and translations have to keep them.
constexpr const char* kRulesText = N_(
    "<b>The goal</b>\n"
    "Move all 52 cards to the four foundations, each built up in one suit from Ace to King.\n\n"
    "<b>The columns</b>\n"
    "Seven columns are dealt with their top card face up. Build them down in alternating "
    "colours: a red 9 goes on a black 10. You may move a face-up run of cards together. Only a "
    "King, or a run starting with a King, may fill an empty column. A face-down card that is "
    "uncovered turns over.\n\n"
    "<b>The stock</b>\n"
    "Tap the stock to turn one card (or three, in draw three) onto the waste. The top waste card "
    "can be played. When the stock is empty, tap it to turn the waste back over.\n\n"
    "<b>Scoring</b>\n"
    "Standard: points for every card that reaches a foundation or is turned up. Vegas: each deal "
    "costs 52 and every card on a foundation pays 5. Cumulative Vegas carries the total from "
    "deal to deal.\n\n"
    "<b>Help</b>\n"
    "Undo takes back moves, the bulb shows a possible move and the wand frees a card a "
    "foundation needs. Every deal can be won.\n\n"
    "<b>Keys</b>\n"
    "Arrow keys move the yellow ring over the piles and up and down a column. Enter or Space "
    "sends the card in the ring to its best place; P picks the card up, move the ring to "
    "another pile and press Enter to put it there (Escape puts it back). D draws from the "
    "stock. Tab and Shift+Tab go through the buttons, Enter presses one; over a window the "
    "arrows, Page Up, Page Down, Home and End scroll it. H a hint, U or "
    "Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo, W the wand, A completes the deal once every card "
    "is face up, S plays the solution, N or Ctrl+N a new deal, R restarts the deal, F1 these "
    "rules, Escape goes back.");

// Keeps a scrolled text's content as tall as the text's lines, and no shorter than it was
// built: a translation may run longer than the English the height was chosen for.
class GrowToText : public Component {
public:
    Handle<UI::Text> text;
    // The height the content never goes below, in canvas units.
    float least = 0;

protected:
    // Checked each frame after the updates, so a change of the text is picked up without anyone
    // reporting it.
    void LateUpdate() override {
        UI::Text* t = text.Get();
        auto* content = gameObject().GetComponent<RectTransform>();
        if (!t || !content) return;
        // Rounded up so the last line is not cut. With `least` at 2300, a text of 1900 units keeps
        // 2300 and one of 2512.3 gets 2513.
        const float wanted = std::max(least, std::ceil(t->PreferredSize().y));
        // Sets the size only on a change, which spares the layout needless work. The width is
        // passed back as it was, and as the content hangs from its top edge, the height delta is
        // the height itself.
        if (content->layout.sizeDelta.y != wanted)
            content->SetSizeDelta({content->layout.sizeDelta.x, wanted});
    }
};

void Rules(GameObject& o) {
    const float w = 960, h = 1000;
    GameObject& card = VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Frame::BackToHelpScreen>();
    Heading(card, _("Rules"), w);
    RectTransform& view = UiKit::Rect(card, "Text View", 50, 140, w - 100, 660);
    view.gameObject().AddComponent<UI::Image>().color = {1, 1, 1, 0};
    view.gameObject().AddComponent<RectMask>();
    RectTransform& content = CreateRect(view.gameObject(), "Content");
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // The 2300 appears three times, here, in the label's box and as GrowToText's least height; the
    // three should be changed together.
    content.SetSizeDelta({0, 2300});
    auto& text = UiKit::Label(content.gameObject(), {.text = _(kRulesText),
                                                     .box = {0, 0, w - 100, 2300},
                                                     .align = UI::Text::Align::UpperLeft,
                                                     .wrap = true});
    // The text follows the content's size, so when GrowToText makes the content taller the text
    // gets the room too.
    text.rectTransform().Stretch();
    auto& grow = content.gameObject().AddComponent<GrowToText>();
    grow.text = H(text);
    grow.least = 2300;
    auto& scroll = view.gameObject().AddComponent<UI::ScrollRect>();
    scroll.SetContent(&content);
    GameObject& row = Row(card, 260, 830, w - 520, 130);
    Handle<Frame::BackToHelpScreen> self = H(screen);
    ResultButtonIniter::CreateAll(row, {ResultButtonData(N_("Back"), 4, [self] {
                                      if (self) self->OnBack();
                                  })});
}
// The dialog of fixed slots: its object stays active (it is found by name) and shows or hides
// its container.
void FixedDialog(GameObject& o) {
    auto& dialog = o.AddComponent<Frame::HUD::DialogWindowsBase>();
    GameObject& box = UiKit::Fill(o, "Container").gameObject();
    const float w = 900, h = 600;
    // Card and veil go into the container, not the root, so hiding the container also takes the
    // veil away and frees the table for presses.
    GameObject& card = VeiledCard(box, w, h);
    dialog.container = box.handle();
    dialog.message = H(Body(card, "", 60, 50, w - 120, 330, 48));
    const int slots = 3;
    // Two gaps of 24 are taken from the 780 usable units, which leaves 244 for each slot. They
    // start at 60, 328 and 596, and the last ends at 840, the card's right margin.
    const float gap = 24, bw = (w - 120 - gap * (slots - 1)) / slots;
    for (int i = 0; i < slots; ++i) {
        RectTransform& rt =
            UiKit::Rect(card, "Slot " + std::to_string(i), 60 + i * (bw + gap), 420, bw, 124);
        auto& bg = rt.gameObject().AddComponent<UI::Image>();
        bg.SetSprite("ui/button");
        bg.type = UI::Image::Type::Sliced;
        auto& title = UiKit::Label(rt.gameObject(), {.box = {0, 0, bw, 124},
                                                     .size = 44,
                                                     .align = UI::Text::Align::MiddleCenter,
                                                     .bold = true});
        auto& button = rt.gameObject().AddComponent<Frame::HUD::DialogButton>();
        button.background = H(bg);
        button.title = H(title);
        // The order of `buttons` is the order of the slots from left to right.
        dialog.buttons.push_back(H(button));
    }
    box.SetActive(false);
}
}  // namespace

std::string IconSprite(int iconId) {
    // Registration and the images that show an icon both take the name from here, so the two
    // cannot drift apart. The id has to be a valid IconId, as it is cast unchecked.
    return "windows/icon/" + Art::IconName(static_cast<Art::IconId>(iconId));
}

// Finding "ui/panel" is taken to mean that the whole set of UI sprites is present, while the icons
// are tested one by one. A second call therefore adds just what is missing.
bool RegisterSprites(SpriteRegistry& sprites) {
    // Replacing a sprite frees the picture images already on screen hold: register only what
    // is missing.
    bool ok = sprites.Find("ui/panel") ? true : RegisterUiSprites(sprites);
    // `&=` does not stop at a failure: the remaining icons are still registered and the result
    // reports that one failed. The painter captures `i` by value because it runs later, when the
    // icon is first used.
    for (int i = 0; i < Art::ICON_COUNT; ++i)
        if (!sprites.Has(IconSprite(i)))
            ok &= RegisterArtSpriteWhenUsed(sprites, IconSprite(i), [i] {
                return Art::Icon(static_cast<Art::IconId>(i), kIconPixels);
            });
    return ok;
}

// Ties names to builders and builds nothing yet, so the order of the lines does not matter. All of
// them should be in place before a window is made.
void RegisterAll() {
    UITemplates::Register(ResultButtonIniter::kTemplate, ResultButton);
    UITemplates::Register(kPageDot, PageDot);
    // This name is put together from the panel folder and the class name instead of being a
    // constant of its own, so it follows a change of either.
    UITemplates::Register(std::string(Frame::kPanelFolder) + Frame::TipPanel::kClassName,
                          TipPanelLook);
    UITemplates::Register(kDialog, Dialog);
    UITemplates::Register(kResult, Result);
    UITemplates::Register(kScroll, Scroll);
    UITemplates::Register(kCollection, Collection);
    UITemplates::Register(kEarnMedal, EarnMedal);
    UITemplates::Register(kInput, Input);
    UITemplates::Register(kWin, Win);
    UITemplates::Register(kGuide, Guide);
    UITemplates::Register(kManual, Manual);
    UITemplates::Register(kRules, Rules);
    UITemplates::Register(kFixedDialog, FixedDialog);
}

}  // namespace WindowTemplates
}  // namespace App
