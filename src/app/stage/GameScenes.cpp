/*
 * Joins the command line's stage options to the game's runtime. GameOptions() gathers the folders,
 * the sound setting, the loading window's look and the function that builds the stage; StartGame()
 * starts a runtime with them and hands it to the host to keep. The loading window is drawn later,
 * through a static hook that GameOptions() sets, and its bar reads the shown progress in each
 * update. CheckDealOption() stands apart: it reads the deal files to tell whether the requested
 * deal exists, and starts nothing.
 */
#include "app/stage/GameScenes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/stage/StageScene.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/UiKit.h"
#include "boot/GameRuntime.h"
#include "boot/LoadingScene.h"
#include "boot/LoadingUI.h"
#include "calendar/SolutionAsset.h"
#include "match/DealChoice.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/log/Log.h"
#include "platform/net/IHttpTransport.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/window/AppHost.h"
#include "settings/GameSettings.h"
#include "view/AdjustRectTransformForSafeArea.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
// A square screen counts as landscape.
bool Portrait(glm::ivec2 size) {
    return size.y > size.x;
}

// The short side is 1080 units either way: portrait matches the width (0), landscape the height
// (1). Sync() comes last so that it works with both new values, and the caller reads the canvas
// size right after it.
void UseCanvasFor(Canvas& canvas, bool portrait) {
    canvas.scaler.referenceResolution = portrait ? glm::vec2(1080, 1920) : glm::vec2(1920, 1080);
    canvas.scaler.matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    canvas.Sync();
}

// The loading window's bar follows the window's shown progress.
class LoadingBar : public Component {
public:
    explicit LoadingBar(UI::Image& fill) : fill_(&fill) {}
    void Update() override {
        // With no current loading window the bar keeps its last fill.
        if (Frame::LoadingUI* loading = Frame::LoadingUI::Current())
            fill_->SetFillAmount(loading->displayProcess());
    }

private:
    // Not owned. The image is made under the same window that carries this component, so the two
    // share its lifetime.
    UI::Image* fill_;
};

// The loading window's picture, on the window's own object: the game's name over a dark veil
// and a bar that fills as the stage loads.
void DecorateLoadingWindow(GameObject& window) {
    Screen* screen = Screen::Instance();
    // Without a screen the window stays bare, and loading does not depend on the picture.
    if (!screen) return;
    RegisterUiSprites(screen->sprites());
    auto& canvas = window.AddComponent<Canvas>();
    // Above the keyboard focus rings, whose canvas has order 90.
    canvas.sortingOrder = 100;
    const bool portrait = Portrait(screen->size());
    UseCanvasFor(canvas, portrait);
    // Everything below is placed once from this size; only the bar's fill changes afterwards.
    const glm::vec2 size = canvas.canvasSize();

    // Made first so that the labels and the bar lie over it; the fill is made after the track for
    // the same reason.
    RectTransform& veil = UiKit::Fill(window, "Veil");
    auto& veilImage = veil.gameObject().AddComponent<UI::Image>();
    veilImage.color = Palette::Bar;
    UiKit::Label(window, "<b><color=#f7b733>Solitaire</color></b>", 0, size.y * 0.38f, size.x, 140,
                 110, Palette::White, Text::Align::MiddleCenter);
    UiKit::Label(window, "Shuffling the deck\u2026", 0, size.y * 0.38f + 150, size.x, 60, 40,
                 Palette::White, Text::Align::MiddleCenter);
    // A canvas 1080 units wide gives a bar of 648 starting at x = 216; at 1920 the 60 percent
    // would be 1152, so the cap of 800 applies and the bar starts at 560.
    const float barW = std::min(size.x * 0.6f, 800.0f);
    RectTransform& track =
        UiKit::Rect(window, "Track", (size.x - barW) / 2, size.y * 0.38f + 240, barW, 24);
    track.gameObject().AddComponent<UI::Image>().color = Palette::Track;
    RectTransform& fill =
        UiKit::Rect(window, "Fill", (size.x - barW) / 2, size.y * 0.38f + 240, barW, 24);
    auto& fillImage = fill.gameObject().AddComponent<UI::Image>();
    fillImage.color = Palette::Gold;
    fillImage.type = UI::Image::Type::Filled;
    fillImage.fillMethod = UI::Image::FillMethod::Horizontal;
    // Empty until LoadingBar's first update; the fill has the track's exact rectangle, so a full
    // bar covers it.
    fillImage.SetFillAmount(0);
    window.AddComponent<LoadingBar>(fillImage);
}
}  // namespace

std::string CheckDealOption(const StageOptions& stage) {
    if (!stage.deal) return {};
    const Resources assets(Resources::Locate(SOLITAIRE_ASSETS_DIR));
    // The scoring and the grade in force are only known once the settings are read: the deal
    // must exist in every file a new deal of the draw may come from.
    std::vector<std::string> files;
    for (const bool one : {true, false}) {
        // A draw of 1 keeps the first round only and any other value the second. Without a draw
        // option both stay, which makes 2 * 3 * 3 = 18 paths instead of 9.
        if (stage.draw && (*stage.draw == 1) != one) continue;
        for (const int recycles : {0, 2, -1})
            for (const auto grade :
                 {Shell::GameSettings::DealGrade::Easy, Shell::GameSettings::DealGrade::Medium,
                  Shell::GameSettings::DealGrade::Hard})
                files.push_back(ManagerUtils::DealFilePath(one, recycles, grade));
    }
    for (const std::string& file : files) {
        const auto text = assets.LoadText(file);
        // A file that cannot be loaded counts as holding no deals, so the option is refused with
        // that file's name.
        const int count = text ? SolutionAsset(*text).Count() : 0;
        // The deal is counted from 0 here and from 1 in the message: with 50 deals in the file, 49
        // is the last good value and 50 is reported as deal 51.
        if (*stage.deal >= count)
            return "deal " + std::to_string(*stage.deal + 1) + " is past the end of " + file +
                   " (" + std::to_string(count) + " deals)";
    }
    return {};
}

Frame::GameRuntime::Options GameOptions(const std::optional<std::string>& dataDir,
                                        const StageOptions& stage) {
    // A static hook, so it must be set before the runtime opens its loading window, and it stays
    // set after this call.
    Frame::LoadingUI::decorate = DecorateLoadingWindow;
    Frame::GameRuntime::Options options;
    options.dataDir = DataFolder::Locate(dataDir);
    options.assetsDir = Resources::Locate(SOLITAIRE_ASSETS_DIR);
    options.audio = stage.sound;
    // The options are captured by value because the builder runs later, when the caller's object,
    // possibly a temporary default argument, may be gone.
    options.stageBuilder = [stage](Engine& engine) {
        // What the stage always holds (the safe-area layout that releases the loading wait, the
        // loading cover), then the play itself.
        engine.CreateObject("SafeArea").AddComponent<AdjustRectTransformForSafeArea>();
        engine.CreateObject("LoadingScene").AddComponent<Frame::LoadingScene>();
        BuildStage(engine, stage);
    };
    return options;
}

bool StartGame(AppContext& app, const std::optional<std::string>& dataDir,
               const StageOptions& stage) {
    auto game = std::make_shared<Frame::GameRuntime>(app.engine, GameOptions(dataDir, stage));
    if (!game->Start()) return false;
    // Stored only after a successful start, so the runtime outlives this call; after a failure
    // keepAlive is left as it was.
    app.keepAlive = game;
    return true;
}

}  // namespace App
