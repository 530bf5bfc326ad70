/*
 * Builds the pop-up layer: one canvas object that carries the pop-up manager, with a holder, a top
 * root and a store of hidden windows beneath it. BuildPopUpWindow registers pictures and templates
 * first, then instantiates windows by template path, puts handles to many of them in the manager's
 * slots and lets the feature builders add theirs. FindPopUpWindow later searches the same tree by
 * the child names given here, so the two functions must change together.
 */
#include "app/ui/UiKit.h"
#include "app/windows/CalendarWindows.h"
#include "app/windows/EconomyWindows.h"
#include "app/windows/SkinShopWindow.h"
#include "app/windows/WheelCashWindows.h"
#include "app/windows/WindowTemplates.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/DialogWindowsBase.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/UIBasePanel.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
// Windows are drawn 1080 units across a portrait screen and 1080 units tall on a landscape
// one, as the rest of the game's screens.
class WindowCanvasFit : public Component {
protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    // Runs on waking and again at each update, so a turned screen is picked up without an event. A
    // missing screen counts as portrait, and an object without a canvas is left alone.
    void Fit() {
        auto* canvas = gameObject().GetComponent<Canvas>();
        const Screen* screen = Screen::Instance();
        if (canvas == nullptr) return;
        const bool portrait = screen == nullptr || screen->isPortrait();
        canvas->scaler.referenceResolution =
            portrait ? glm::vec2(1080, 1920) : glm::vec2(1920, 1080);
        // 0 fits the width and 1 the height: a 2400 x 1080 landscape screen keeps scale 1 and is
        // 2400 units across, not 1920.
        canvas->scaler.matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    }
};

GameObject& LayerRoot(Engine& engine, const char* name, int order) {
    GameObject& o = engine.CreateObject(name);
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = order;
    o.AddComponent<WindowCanvasFit>();
    return o;
}

// Gives an empty handle when the template yields no object, so one failed window leaves its slot
// empty and the rest are still built.
Handle<GameObject> Make(const char* path, GameObject& parent) {
    GameObject* window = Frame::UITemplates::Instantiate(path, &parent);
    if (window == nullptr) return {};
    window->SetActive(false);
    return window->handle();
}
}  // namespace

GameObject& BuildPopUpWindow(Engine& engine) {
    if (Screen* screen = Screen::Instance()) WindowTemplates::RegisterSprites(screen->sprites());
    WindowTemplates::RegisterAll();

    GameObject& root = LayerRoot(engine, Frame::PopUpManager::kObjectName, 60);
    auto& manager = root.AddComponent<Frame::PopUpManager>();
    root.AddComponent<Frame::BackScreen>();
    manager.holder = UiKit::Fill(root, "Holder").gameObject().handle();
    manager._topRoot = UiKit::Fill(root, "Top Root").gameObject().handle();
    GameObject& stored = UiKit::Fill(root, "Windows").gameObject();
    manager.dialogScreen = Make(WindowTemplates::kDialog, stored);
    manager.winNormalScreen = Make(WindowTemplates::kResult, stored);
    manager.winDailyScreen = Make(WindowTemplates::kScroll, stored);
    manager.winEffectScreen = Make(WindowTemplates::kWin, stored);
    manager.guideScreen = Make(WindowTemplates::kGuide, stored);
    manager.rulePref = Make(WindowTemplates::kRules, stored);
    // These four get no slot on the manager; they are reached through the tree under "Windows".
    Make(WindowTemplates::kCollection, stored);
    Make(WindowTemplates::kEarnMedal, stored);
    Make(WindowTemplates::kInput, stored);
    Make(WindowTemplates::kManual, stored);
    EconomyWindows::Build(manager, stored);
    SkinShopWindow::Build(manager, stored);
    CalendarWindows::Build(manager, stored);
    WheelCashWindows::Build(manager, stored);

    // The dialog of fixed slots shows and hides itself above the other windows.
    if (GameObject* fixed =
            Frame::UITemplates::Instantiate(WindowTemplates::kFixedDialog, manager._topRoot.Get()))
        fixed->SetName(Frame::HUD::DialogWindowsBuilder::kWindowName);

    // Order 70 puts this separate canvas above the pop-up canvas at 60.
    LayerRoot(engine, Frame::kWindowContainerName, 70);
    return root;
}

GameObject* FindPopUpWindow(const std::string& name) {
    Frame::PopUpManager* manager = Frame::PopUpManager::Instance();
    if (manager == nullptr) return nullptr;
    GameObject& root = manager->gameObject();
    // The holder comes before the store, so a name present in both gives the window in the holder.
    if (GameObject* shown = root.FindChild("Holder/" + name)) return shown;
    return root.FindChild("Windows/" + name);
}

}  // namespace App
