/*
 * Shows a grid of buttons, each opening one of the game's windows with sample contents. The
 * buttons come from a table of label, colour and function, followed by the entries of the economy
 * and calendar demos. Those functions take no arguments, so the ones here reach the pop-up, tip
 * and video services through their global instances. The pop-up service must therefore exist
 * before a button is pressed: when there is none, the page creates it first and ties its objects
 * to the page area, so that they are destroyed along with the page.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "app/art/Art.h"
#include "app/gallery/CalendarDemos.h"
#include "app/gallery/EconomyDemos.h"
#include "app/gallery/GalleryPages.h"
#include "app/ui/UiKit.h"
#include "app/windows/ShellWindows.h"
#include "app/windows/WindowTemplates.h"
#include "economy/GameData.h"
#include "frame/windows/CollectionWindowScreen.h"
#include "frame/windows/DialogWindowsBase.h"
#include "frame/windows/EarnMedalWindowsScreen.h"
#include "frame/windows/InputWindowScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SDKManager.h"
#include "settings/GameSettings.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;
using Frame::UserWindow::ResultButtonData;
using Frame::UserWindow::ResultTextLineData;

namespace {
// The page's pop-up objects are scene roots of their own (a canvas must not sit under the
// gallery's); they go when the page does.
class PopUpLifetime : public Component {
public:
    // Handles and not pointers, because an object may be destroyed before the page is; its handle
    // then gives null and OnDestroy skips it.
    std::vector<Handle<GameObject>> roots;

protected:
    void OnDestroy() override {
        for (auto& r : roots)
            if (GameObject* o = r.Get()) engine().Destroy(*o);
    }
};

Frame::PopUpManager& PopUp() {
    // Does not check for null: callers rely on BuildWindowsPage having made sure of the service
    // before any button can be pressed.
    return *Frame::PopUpManager::Instance();
}

void Close() {
    if (Frame::PopUpManager* p = Frame::PopUpManager::Instance()) p->Close();
}

// The main menu and the settings window are made by the game's shell; the page makes them
// once, under the pop-up service's hidden windows, when it has none.
Frame::PopUpManager* WithShellWindows() {
    Frame::PopUpManager* popUps = Frame::PopUpManager::Instance();
    // The settings handle answers for both windows: once it is set, neither is built again. If the
    // service has no "Windows" child, nothing is built and the service is returned as it is.
    if (popUps && !popUps->settingScreen.Get())
        if (GameObject* stored = popUps->gameObject().FindChild("Windows"))
            ShellWindows::Build(*popUps, *stored, false);
    return popUps;
}

void Toast(const std::string& text) {
    Frame::TipPanel::Instance().ButtonOpen({text});
}

// The video dialog's video button plays the stand-in video, as the game's video buttons do.
void WatchForDouble() {
    // The dialog goes first, so it is closed even when there is no video service. The first
    // callback only shows a toast; no coins are added here.
    Close();
    if (Services::SDKManager* sdk = Services::SDKManager::Instance())
        sdk->PlayRewardVideo(
            "GalleryDouble", [] { Toast("200 coins"); },
            [] { Toast(Economy::GameData::VIDEO_NO_PLAY); });
}

// Shows a window that has no show operation of its own, once it is prepared.
template <typename Screen, typename Prepare>
void ShowPrepared(const char* name, Prepare prepare) {
    // An unknown name opens nothing. The window is prepared before it is shown, and if it lacks
    // the expected component it is shown without preparation.
    GameObject* window = FindPopUpWindow(name);
    if (window == nullptr) return;
    if (auto* screen = window->GetComponent<Screen>()) prepare(*screen);
    PopUp().ShowWindow(*window);
}

// The function is a plain pointer, so a demo's lambda cannot capture anything; whatever it needs
// comes from global instances or constants.
struct Demo {
    const char* label;
    Color color;
    void (*open)();
};

const Demo kDemos[] = {
    {"Dialog", Palette::Green,
     [] {
         // Both buttons just close the dialog; no deal is started from here.
         PopUp().ShowDialog("Start a new deal?",
                            "The cards of this deal are put away and a fresh deal is dealt.",
                            {{"New deal", 0, Close}, {"Keep playing", 4, Close}});
     }},
    {"Video dialog", Palette::Blue,
     [] {
         PopUp().ShowDialog("Double your coins",
                            "Watch a short video to take 200 coins instead of 100.",
                            {{"Take 200", 1, WatchForDouble, true}, {"Take 100", 4, Close}}, true);
     }},
    {"Result", Palette::Green,
     [] {
         // Written to the shared game settings, not to a copy for the demo, and nothing here puts
         // the old value back after the window closes.
         Shell::GameSettings::Instance().isGameWon = true;
         const Color ink{0.15f, 0.18f, 0.2f, 1};
         PopUp().ShowResult("You won!",
                            {{"1250", ink, false, "2400", ink},
                             {"03:12", ink, true, "02:40", ink},
                             {"87", ink, false, "64", ink}},
                            false, {{"New Game", 0, Close}, {"Replay", 1, Close}});
     }},
    {"Daily result", Palette::Gold,
     [] {
         auto& settings = Shell::GameSettings::Instance();
         settings.isGameWon = true;
         settings.calendarGameMonth = 3;
         settings.calendarGameDay = 7;
         // The title and the lines are passed empty; the sample date is put into the shared
         // settings above before the window opens.
         PopUp().ShowScroll("", {}, false, {{"Continue", 0, Close}});
     }},
    {"Win", Palette::Gold, [] { PopUp().ShowWin([] { Toast("Well played!"); }); }},
    {"Medals", Palette::Blue,
     [] {
         ShowPrepared<Frame::CollectionWindowScreen>("Collection", [](auto& screen) {
             const char* months[] = {"Oct", "Nov", "Dec", "Jan", "Feb", "Mar"};
             // Paired with the months by index, so both arrays and the loop's count of 6 must
             // change together: "Oct" gets the bronze medal and "Nov" none.
             const Art::IconId medals[] = {Art::IconId::MedalBronze, Art::IconId::MedalNone,
                                           Art::IconId::MedalGold,   Art::IconId::MedalSilver,
                                           Art::IconId::MedalGold,   Art::IconId::MedalNone};
             std::vector<Frame::UserWindow::CollectionData> data;
             for (int i = 0; i < 6; ++i)
                 data.push_back(
                     {WindowTemplates::IconSprite(static_cast<int>(medals[i])), months[i]});
             screen.Init("Your medals", data, {{"Close", 4, Close}});
             screen.Build();
         });
     }},
    {"New medal", Palette::Gold,
     [] {
         ShowPrepared<Frame::EarnMedalWindowsScreen>("EarnMedal", [](auto& screen) {
             screen.Init(WindowTemplates::IconSprite(static_cast<int>(Art::IconId::MedalSilver)),
                         "15 daily challenges won this month: the silver medal is yours.",
                         {{"Great!", 0, Close}});
             screen.Build();
         });
     }},
    {"Name", Palette::Blue,
     [] {
         ShowPrepared<Frame::InputWindowScreen>("Input", [](auto& screen) {
             screen.Init("Your name", "", "Type your name",
                         {{"Save", 0, Close}, {"Cancel", 4, Close}}, [](const std::string& name) {
                             // An empty name is accepted without a greeting. The name is used for
                             // the toast alone and is not stored here.
                             if (!name.empty()) Toast("Hello, " + name + "!");
                         });
             screen.Build();
         });
     }},
    {"Guide", Palette::Green, [] { PopUp().ShowGuideScreen(); }},
    {"Help", Palette::Green,
     [] {
         // Needs no preparation, so the window is looked up and shown directly; if it is not
         // found, the press does nothing.
         if (GameObject* w = FindPopUpWindow("Manual")) PopUp().ShowWindow(*w);
     }},
    {"Rules", Palette::Blue, [] { PopUp().ShowRule(); }},
    {"Main menu", Palette::Green,
     [] {
         if (Frame::PopUpManager* p = WithShellWindows()) p->ShowMainMenu();
     }},
    {"Settings", Palette::Blue,
     [] {
         if (Frame::PopUpManager* p = WithShellWindows()) p->ShowSettings();
     }},
    {"Toast", Palette::Red, [] { Toast("Game saved"); }},
    {"Fixed dialog", Palette::Gold,
     [] {
         Frame::HUD::DialogWindowsBuilder::ShowLaterMessage(
             "Enjoying the game? A rating helps other players find it.",
             [] { Toast("Thank you!"); }, {}, [] { Toast("We will ask again another day."); });
     }},
};
}  // namespace

// Runs again at each rebuild of the gallery, for instance after the window is resized. When
// SOLITAIRE_GALLERY_OPEN is set, the demo it names is therefore opened each time; the label must
// match exactly.
void BuildWindowsPage(GalleryPageContext& ctx) {
    GameObject& area = ctx.area;
    auto& lifetime = area.AddComponent<PopUpLifetime>();
    // A service that already exists belongs to someone else, so it is used but not recorded for
    // destruction. For one made here, the window container is looked up by name and recorded as a
    // second root.
    if (Frame::PopUpManager::Instance() == nullptr) {
        lifetime.roots.push_back(BuildPopUpWindow(ctx.engine).handle());
        if (GameObject* container = ctx.engine.Find(Frame::kWindowContainerName))
            lifetime.roots.push_back(container->handle());
    }

    const float w = std::min(ctx.size.x, 1800.0f);
    const float x = (ctx.size.x - w) / 2;
    const int columns = ctx.portrait ? 2 : 4;
    // A copy of the table, so that the other demos can be appended. They have the same three
    // members and are copied one by one.
    std::vector<Demo> demos(std::begin(kDemos), std::end(kDemos));
    for (const EconomyDemo& d : EconomyDemos())
        demos.push_back({d.label, d.color, d.open});
    for (const EconomyDemo& d : CalendarDemos())
        demos.push_back({d.label, d.color, d.open});
    // Rounds up so that a partly filled last row counts: 18 demos in 4 columns make 5 rows.
    const int rows = (static_cast<int>(demos.size()) + columns - 1) / columns;
    // At w = 1800 four columns give buttons 407 wide; at w = 1020 two columns give 448.
    const float gap = 24, bw = (w - 100 - gap * (columns - 1)) / columns, bh = 120;
    // The height follows the number of rows, 144 units each with the gap, plus room for the
    // heading and the hint above them.
    auto& panel = UiKit::Panel(area, "Windows", x, 0, w, 250 + rows * (bh + gap) + 30);
    GameObject& p = panel.gameObject();
    UiKit::Label(p, "Windows and pop-ups", 50, 24, w - 100, 70, 44, Palette::Ink,
                 Text::Align::MiddleLeft, true);
    auto& hint = UiKit::Label(p,
                              "Each button opens its window through the pop-up service. The back "
                              "key (Esc) closes the windows it counts; with none counted it quits.",
                              50, 100, w - 100, 110, 34, Palette::MutedInk, Text::Align::UpperLeft);
    hint.wrap = true;
    const int count = static_cast<int>(demos.size());
    for (int i = 0; i < count; ++i) {
        // Fills row by row. With 4 columns and buttons 407 wide, i = 5 falls in the second column
        // of the second row, at (481, 374).
        const float bx = 50 + (i % columns) * (bw + gap), by = 230 + (i / columns) * (bh + gap);
        auto& button = UiKit::Button(p, demos[i].label, bx, by, bw, bh, demos[i].color);
        button.onClick.Subscribe(demos[i].open);
    }

    // For screenshots and quick looks: SOLITAIRE_GALLERY_OPEN names a button to press at once.
    if (const char* open = std::getenv("SOLITAIRE_GALLERY_OPEN"))
        for (const Demo& d : demos)
            if (std::string(open) == d.label) d.open();
}

}  // namespace App
