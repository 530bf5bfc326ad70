/*
 * Builds the main menu and the settings window in code and leaves both hidden on the pop-up
 * service. Build registers one builder function per window as a template, then instantiates each
 * by its path, so registration has to come first. The builders put shared pieces (wide buttons,
 * switch rows, rows of choices) on a card and wire each press to a method of the screen component
 * on the same window. The handles to switches and markers go the other way, into that component's
 * fields. Press callbacks hold handles, not references, and do nothing once the component is gone.
 */
#include "app/windows/ShellWindows.h"

#include <string>
#include <vector>

#include "app/ui/UiKit.h"
#include "app/ui/WindowControls.h"
#include "app/windows/WindowTemplates.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/ShapeRaster.h"
#include "platform/text/Translate.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/MainMenuScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/SwitchScript.h"

namespace App::ShellWindows {

using namespace Platform;
using namespace Platform::UI;
using Align = Text::Align;
using Image = Platform::UI::Image;

namespace {

// RegisterSprites stores the two painted tracks under these names and SwitchRow looks them up by
// the same ones, so both sides must use the constants.
constexpr const char* kSwitchOn = "settings/switch_on";
constexpr const char* kSwitchOff = "settings/switch_off";
// Choices uses this pair both ways round: a grey plate under a green marker, or a green plate
// under a grey cover.
constexpr Color kUnchosen{0.78f, 0.77f, 0.74f, 1};
constexpr Color kChosen = Palette::Green;
// The menu's and the settings' titles sit a little higher than a window's.
constexpr UiKit::HeadingLook kHeadingLook{.top = 30, .size = 60};

using UiKit::H;
using UiKit::Heading;

// Painted when a switch is first shown: the settings window is built ahead and hidden.
void RegisterSprites() {
    Screen* screen = Screen::Instance();
    // The two tracks are registered together, so finding the first means both exist and a second
    // call paints nothing. Without a screen there is no registry to fill, and the call returns.
    if (!screen || screen->sprites().Has(kSwitchOn)) return;
    // Returns a painter for one colour. The inner lambda copies the colour because the registry
    // receives the painter as a callable, which may run after this function has returned.
    auto paint = [](Color fill) {
        return [fill] {
            namespace SR = Platform::ShapeRaster;
            SR::RoundedRectStyle s;
            // Half the height of 64, so the ends are full half circles. The 120 by 64 size matches
            // the track rectangle in SwitchRow, which keeps the ends from being stretched.
            s.radius = 32;
            s.fillTop = s.fillBottom = fill;
            return SR::RoundedRect(120, 64, s);
        };
    };
    screen->sprites().RegisterPainted(kSwitchOn, paint(Palette::Green));
    screen->sprites().RegisterPainted(kSwitchOff, paint({0.72f, 0.71f, 0.68f, 1}));
}

// A wide button of the game's look with a centred label, in English: shown translated.
Button& WideButton(GameObject& parent, const std::string& name, const std::string& label, float x,
                   float y, float w, float h, Color color, float fontSize = 40) {
    // The label is translated in here, so callers pass the English text marked with N_, not text
    // already put through the translator.
    RectTransform& rt = UiKit::Rect(parent, name, x, y, w, h);
    auto& bg = rt.gameObject().AddComponent<Image>();
    bg.SetSprite("ui/button");
    bg.type = Image::Type::Sliced;
    bg.color = color;
    auto& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&bg);
    auto& text = UiKit::Label(rt.gameObject(), {.text = _(label),
                                                .box = {20, 0, w - 40, h},
                                                .size = fontSize,
                                                .colour = Palette::White,
                                                .align = Align::MiddleCenter,
                                                .bold = true});
    // The label lies over the button's image. With its raycast off, a press on the words reaches
    // the image that the button uses as its target.
    text.raycastTarget = false;
    // Shrinks a long translation to the label box, which leaves 20 units free at each side of the
    // button.
    text.gameObject().AddComponent<FitToWidth>();
    return button;
}

// Stacks its shown children from the top, `step` units apart; hidden ones take no room.
// With `card` set, the card grows or shrinks to hold them, `chrome` units beside the column.
class ColumnStack : public Component {
public:
    // Distance from the top of one row to the top of the next, so it includes the row's own
    // height: rows of 100 at a step of 118 are 18 apart.
    float step = 118;
    // May stay empty: the children are then stacked and no card is resized.
    Handle<RectTransform> card;
    float chrome = 0;

protected:
    // Runs every frame, so a row that is hidden or shown later closes or opens its gap without
    // anyone asking for a new layout. Child order is the order on screen, and each row keeps its
    // own size.
    void LateUpdate() override {
        float y = 0;
        GameObject& column = gameObject();
        for (std::size_t i = 0; i < column.childCount(); ++i) {
            GameObject& c = column.child(i);
            auto* rt = c.GetComponent<RectTransform>();
            if (!rt || !c.activeSelf()) continue;
            UiKit::Place(*rt, 0, y, rt->layout.sizeDelta.x, rt->layout.sizeDelta.y);
            y += step;
        }
        // Only the height changes. Here y counts a full step for the last row too, including the
        // gap after it, so chrome has to allow for that gap.
        if (RectTransform* c = card.Get()) c->SetSizeDelta({c->layout.sizeDelta.x, y + chrome});
    }
};

// ----- the main menu ----------------------------------------------------------------------------

void MainMenu(GameObject& o, bool developer) {
    const float w = 760, h = 900;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& menu = o.AddComponent<Shell::MainMenuScreen>();
    auto& controls = o.AddComponent<WindowControls>();
    Heading(card, _("Solitaire"), w, kHeadingLook);
    Handle<Shell::MainMenuScreen> self = H(menu);
    // Closing the menu does the same as its Play button: both call PlayGame.
    WindowTemplates::CloseMark(card, w).onClick.Subscribe([self] {
        if (auto* m = self.Get()) m->PlayGame();
    });
    RectTransform& column = UiKit::Rect(card, "Buttons", 80, 150, w - 160, h - 190);
    auto& stack = column.gameObject().AddComponent<ColumnStack>();
    stack.card = H(*card.GetComponent<RectTransform>());
    // 150 is the column's top inside the card and 40 the margin below it; the bracket takes back
    // the 18-unit gap counted after the last row. That makes 172, so six shown rows give 6 * 118 +
    // 172 = 880, with the last row ending at 840.
    stack.chrome = 150 + 40 - (118 - 100);
    // The debug controls make the column long: closer rows keep it inside a landscape screen.
    if (developer) stack.step = 108;
    // One menu row. The action is a pointer to a method of the screen component, and window points
    // to the pop-up service's field for the window that the row opens, or is null when the row
    // isn't tied to one.
    struct Entry {
        const char* name;
        const char* label;
        Color color;
        void (Shell::MainMenuScreen::*action)();
        Handle<GameObject> Frame::PopUpManager::*window;
    };
    const Entry entries[] = {
        {"Menu Play", N_("Play"), Palette::Green, &Shell::MainMenuScreen::PlayGame, nullptr},
        {"Menu New Game", N_("New Game"), Palette::Blue, &Shell::MainMenuScreen::NewGame, nullptr},
        {"Menu Daily Challenge", N_("Daily Challenge"), Palette::Gold,
         &Shell::MainMenuScreen::ShowDailyChallenge, &Frame::PopUpManager::calendarScreen},
        {"Menu Statistics", N_("Statistics"), Palette::Blue, &Shell::MainMenuScreen::ShowStatistics,
         &Frame::PopUpManager::statsScreen},
        {"Menu Settings", N_("Settings"), Palette::Blue, &Shell::MainMenuScreen::ShowSettings,
         nullptr},
        {"Menu How To Play", N_("How to Play"), Palette::Blue,
         &Shell::MainMenuScreen::ShowHowToPlay, nullptr},
    };
    const float bw = w - 160;
    for (const Entry& e : entries) {
        // Every row is made at 0, 0; ColumnStack moves it to its place, in the order the rows are
        // created here.
        Button& b = WideButton(column.gameObject(), e.name, e.label, 0, 0, bw, 100, e.color);
        // The method pointer is copied into the callback because the entries array is gone once
        // this function returns.
        b.onClick.Subscribe([self, action = e.action] {
            if (auto* m = self.Get()) (m->*action)();
        });
        if (e.window) controls.Show(b.gameObject(), e.window);
    }
    if (developer) {
        // Only for the people who make the game: marked as such, and smaller.
        Button& day =
            WideButton(column.gameObject(), "Debug Calendar", N_("Debug: calendar from 2016"), 0, 0,
                       bw, 100, Palette::MutedInk, 32);
        day.onClick.Subscribe([self] {
            if (auto* m = self.Get()) m->OnDebug();
        });
        Button& clear =
            WideButton(column.gameObject(), "Debug Clear", N_("Debug: delete all records"), 0, 0,
                       bw, 100, Palette::Red, 32);
        clear.onClick.Subscribe([self] {
            if (auto* m = self.Get()) m->OnDebugSettingsClear();
        });
    }
}

// ----- the settings window ----------------------------------------------------------------------

// A row with its label at the left and a sliding switch at the right; the whole row is the
// button.
Handle<Shell::SwitchScript> SwitchRow(GameObject& parent, const std::string& name,
                                      const std::string& label, float x, float y, float w,
                                      std::function<void()> press) {
    const float h = 76;
    RectTransform& rt = UiKit::Rect(parent, name, x, y, w, h);
    auto& hit = rt.gameObject().AddComponent<Image>();
    // Fully transparent, yet still the button's target: it makes the whole row, gaps included,
    // take the press.
    hit.color = {1, 1, 1, 0};
    // A translation may run longer than the English: it is set smaller, clear of the switch.
    auto& text =
        UiKit::Label(rt.gameObject(), {.text = _(label), .box = {0, 0, w - 130, h}, .size = 34});
    text.raycastTarget = false;
    text.gameObject().AddComponent<FitToWidth>();
    // The track is centred in the row, (76 - 64) / 2 = 6 from its top. It begins 10 units after
    // the label box ends: in a row 400 wide the label has 270 and the track starts at 280.
    RectTransform& track = UiKit::Rect(rt.gameObject(), "Switch", w - 120, 6, 120, 64);
    auto& back = track.gameObject().AddComponent<Image>();
    back.SetSprite(kSwitchOff);
    // Track and knob let presses through to the row's image, so the switch itself needs no button.
    back.raycastTarget = false;
    RectTransform& knob = CreateRect(track.gameObject(), "Knob");
    knob.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob.SetSizeDelta({56, 56});
    // Measured from the track's centre. The knob is 56 wide and the half track 60, so at 28 its
    // edge stops 4 units short of the end, the same margin as above and below it. It must agree
    // with switchOnPosition.
    knob.SetAnchoredPosition({28, 0});
    auto& knobImage = knob.gameObject().AddComponent<Image>();
    knobImage.SetSprite("ui/knob");
    knobImage.raycastTarget = false;
    auto& sw = track.gameObject().AddComponent<Shell::SwitchScript>();
    sw.buttonBackImage = H(back);
    sw.switcherRT = H(knob);
    sw.backOnSprite = kSwitchOn;
    sw.backOffSprite = kSwitchOff;
    sw.switchOnPosition = 28;
    // Called after the images, sprites and position are set, so that the script starts with all of
    // its parts in place.
    sw.Init(false);
    auto& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&hit);
    button.onClick.Subscribe(std::move(press));
    auto& spoken = rt.gameObject().AddComponent<Platform::UI::Accessible>();
    spoken.role = "switch";
    // The captured knob is a handle to the switch script, not to the knob's rectangle. The state
    // is read when asked for, so it follows later changes; a script that is gone reads as off.
    spoken.state = [knob = H(sw)] {
        const Shell::SwitchScript* s = knob.Get();
        return s && s->isSwitchOn ? _("on") : _("off");
    };
    return H(sw);
}

// A row of choices; each gets a marker (`markerShownWhenChosen`: the green fill of the chosen
// one) or a cover (otherwise: a grey plate over every one not chosen), returned in order.
std::vector<Handle<GameObject>> Choices(GameObject& parent, const std::string& name,
                                        const std::vector<std::string>& labels, float x, float y,
                                        float w, bool markerShownWhenChosen,
                                        const std::function<void(int)>& press) {
    // Needs at least one label, since the width is divided by their number. With a width of 480,
    // three choices get (480 - 24) / 3 = 152 each and two get 234.
    const float gap = 12, h = 76;
    const float bw = (w - gap * static_cast<float>(labels.size() - 1)) / labels.size();
    std::vector<Handle<GameObject>> marks;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Named with the untranslated label, so the object's name is the same in every language.
        RectTransform& rt = UiKit::Rect(parent, name + " " + labels[i],
                                        x + static_cast<float>(i) * (bw + gap), y, bw, h);
        auto& bg = rt.gameObject().AddComponent<Image>();
        bg.SetSprite("ui/button");
        bg.type = Image::Type::Sliced;
        bg.color = markerShownWhenChosen ? kUnchosen : kChosen;
        RectTransform& markRt = UiKit::Fill(rt.gameObject(), "Mark");
        auto& mark = markRt.gameObject().AddComponent<Image>();
        mark.SetSprite("ui/button");
        mark.type = Image::Type::Sliced;
        mark.color = markerShownWhenChosen ? kChosen : kUnchosen;
        mark.raycastTarget = false;
        // Clear of the rounded ends: a word too long for them is set smaller.
        auto& text = UiKit::Label(rt.gameObject(), {.text = _(labels[i]),
                                                    .box = {14, 0, bw - 28, h},
                                                    .size = 21,
                                                    .colour = Palette::White,
                                                    .align = Align::MiddleCenter,
                                                    .bold = true});
        text.raycastTarget = false;
        text.gameObject().AddComponent<FitToWidth>();
        auto& button = rt.gameObject().AddComponent<Button>();
        button.SetTargetGraphic(&bg);
        // The press function is copied into each button because the parameter is only a reference
        // to the caller's object. The index passed on is the label's position in the list.
        button.onClick.Subscribe([press, i] { press(static_cast<int>(i)); });
        // The chosen one shows its marker, or is the one without a cover.
        rt.gameObject().AddComponent<Platform::UI::Accessible>().state =
            [mark = markRt.gameObject().handle(), markerShownWhenChosen] {
                const GameObject* m = mark.Get();
                // With a marker, chosen means the mark is active; with a cover, it means the mark
                // is inactive. One comparison serves both, and a mark that no longer exists counts
                // as not chosen.
                const bool chosen = m && m->activeSelf() == markerShownWhenChosen;
                return chosen ? _("selected") : std::string();
            };
        // The mark's handle is returned, not the button's: showing or hiding it changes the look
        // and the spoken state together.
        marks.push_back(markRt.gameObject().handle());
    }
    return marks;
}

// The tracks are painted before any row is made, because SwitchRow sets their sprites by name. The
// card is 1000 wide: switches take 40 to 440, the choices and buttons 480 to 960.
void Settings(GameObject& o) {
    RegisterSprites();
    const float w = 1000, h = 1100;
    GameObject& card = WindowTemplates::VeiledCard(o, w, h);
    auto& screen = o.AddComponent<Shell::SettingsScreen>();
    auto& controls = o.AddComponent<WindowControls>();
    Handle<Shell::SettingsScreen> self = H(screen);
    // Turns a method without arguments into a press callback. Handle and method pointer are both
    // copied, so the callback doesn't depend on this function's locals.
    auto call = [self](void (Shell::SettingsScreen::*action)()) {
        return [self, action] {
            if (auto* s = self.Get()) (s->*action)();
        };
    };
    Heading(card, _("Settings"), w, kHeadingLook);
    WindowTemplates::CloseMark(card, w).onClick.Subscribe(call(&Shell::SettingsScreen::OnBack));

    // The switches down the left. The move-and-time switch is left out: the bars show moves and
    // time whatever it says, and a switch must do what it shows.
    const float lx = 40, lw = 400, cw = 480, step = 86;
    float y = 140;
    using S = Shell::SettingsScreen;
    // Each row ties a label to the screen's field for its switch and to the method its press
    // calls. Row order is the order on screen, and the field and the method must belong to the
    // same setting.
    const std::tuple<const char*, const char*, Handle<Shell::SwitchScript> S::*, void (S::*)()>
        rows[] = {
            {"Sound", N_("Sound"), &S::soundSwitch, &S::OnSound},
            {"Left Hand", N_("Left hand"), &S::handSwitch, &S::OnHand},
            {"Effects", N_("Effects"), &S::effectsSwitch, &S::OnEffectSet},
            {"Win Celebration", N_("Win dance"), &S::CongratsScreenSwitch,
             &S::OnAnimationCongratsScreen},
            {"Auto Complete", N_("Auto-complete"), &S::autoCompleteSwitch, &S::OnAutoCompleteSet},
            {"Tap To Move", N_("Tap to move"), &S::playAutoTapMoveSwitch, &S::OnPlayAutoTapMove},
            {"Auto Hints", N_("Auto hints"), &S::playAutoHintSwitch, &S::OnPlayAutoHint},
            {"Speak Cards", N_("Speak cards"), &S::speakSwitch, &S::OnSpeak},
            {"Larger Text", N_("Larger text"), &S::largerTextSwitch, &S::OnLargerText},
        };
    for (const auto& [name, label, field, action] : rows) {
        // Nine rows from 140 at a step of 86 put the last at 828, ending at 904, above the Back
        // button at 976.
        screen.*field = SwitchRow(card, name, label, lx, y, lw, call(action));
        y += step;
    }

    // The choices and buttons down the right.
    const float rx = 480;
    // The four groups start 130 units apart: the caption takes 40, the choices begin 42 below its
    // top and are 76 high, which leaves 12 before the next caption.
    auto caption = [&card, rx, cw](const std::string& text, float at) {
        UiKit::Label(
            card, {.text = text, .box = {rx, at, cw, 40}, .size = 28, .colour = Palette::MutedInk})
            .raycastTarget = false;
    };
    caption(_("Orientation"), 132);
    const auto orientation =
        Choices(card, "Orientation", {N_("Portrait"), N_("Landscape"), N_("Auto")}, rx, 174, cw,
                true, [self](int i) {
                    // The markers run portrait, landscape, automatic; the
                    // setting's values automatic 0, portrait 1, landscape 2.
                    if (auto* s = self.Get()) s->OnOrientation(i == 2 ? 0 : i + 1);
                });
    // Stored in the order of the labels, so index 0 is portrait here, not the setting's value 0.
    for (std::size_t i = 0; i < 3; ++i)
        screen.orientationObj[i] = orientation[i];
    caption(_("Draw"), 262);
    const auto draw =
        Choices(card, "Draw", {N_("Draw 1"), N_("Draw 3")}, rx, 304, cw, false, [self](int i) {
            // The method takes a yes or no, not an index: true for Draw 1, false for Draw 3.
            if (auto* s = self.Get()) s->OnNumberOfSuits(i == 0);
        });
    screen.suitCardObjs = {draw[0], draw[1]};
    caption(_("Scoring"), 392);
    const auto scoring = Choices(card, "Scoring", {N_("Standard"), N_("Vegas"), N_("Cumulative")},
                                 rx, 434, cw, false, [self](int i) {
                                     // The index goes through unchanged, so the order of these
                                     // labels fixes the values the screen receives: 0 Standard, 1
                                     // Vegas, 2 Cumulative.
                                     if (auto* s = self.Get()) s->OnScoring(i);
                                 });
    screen.scroingObjs = {scoring[0], scoring[1], scoring[2]};
    caption(_("Deals"), 522);
    const auto grade = Choices(card, "Deals", {N_("Easy"), N_("Medium"), N_("Hard")}, rx, 564, cw,
                               true, [self](int i) {
                                   // Also passed on as it is: 0 Easy, 1 Medium, 2 Hard.
                                   if (auto* s = self.Get()) s->OnDealGrade(i);
                               });
    screen.dealGradeObjs = {grade[0], grade[1], grade[2]};
    WideButton(card, "Reset Cumulative", N_("Reset cumulative score"), rx, 670, cw, 84,
               Palette::Red, 29)
        .onClick.Subscribe(call(&S::OnScoringReset));
    WideButton(card, "Settings How To Play", N_("How to Play"), rx, 770, cw, 84, Palette::Blue, 34)
        .onClick.Subscribe(call(&S::OnHowToPlay));
    Button& shop =
        WideButton(card, "Settings Skins", N_("Skins"), rx, 870, cw, 84, Palette::Gold, 34);
    shop.onClick.Subscribe(call(&S::OnShowShopTrigger));
    controls.Show(shop.gameObject(), &Frame::PopUpManager::SkinShopScreen);

    // Calls the same method as the close mark. It is centred at (1000 - 360) / 2 = 320 and ends 28
    // units above the card's bottom.
    WideButton(card, "Settings Back", N_("Back"), (w - 360) / 2, h - 124, 360, 96, Palette::Green)
        .onClick.Subscribe(call(&S::OnBack));
}

}  // namespace

void Build(Frame::PopUpManager& popUps, GameObject& stored, bool developer) {
    // The developer flag is copied into the builder, so every menu made from this template keeps
    // the choice given here.
    Frame::UITemplates::Register(kMainMenu, [developer](GameObject& o) { MainMenu(o, developer); });
    Frame::UITemplates::Register(kSettings, Settings);
    auto make = [&stored](const char* path, const char* name) -> Handle<GameObject> {
        GameObject* window = Frame::UITemplates::Instantiate(path, &stored);
        // When the template can't be instantiated, the service gets an empty handle and the other
        // window is still made.
        if (window == nullptr) return {};
        window->SetName(name);
        window->SetActive(false);
        return window->handle();
    };
    popUps.mainMenuScreen = make(kMainMenu, "MainMenuScreen");
    popUps.settingScreen = make(kSettings, "SettingsScreen");
}

}  // namespace App::ShellWindows
