#include "app/stage/GameScenes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/art/Art.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/UiKit.h"
#include "frame/GameRuntime.h"
#include "frame/LoadingScene.h"
#include "frame/LoadingUI.h"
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
#include "view/AdjustRectTransformForSafeArea.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
// The table a new player sees first; matches the art library's default background.
constexpr int kDefaultTable = 5;

bool Portrait(glm::ivec2 size) {
    return size.y > size.x;
}

void UseCanvasFor(Canvas& canvas, bool portrait) {
    canvas.scaler.referenceResolution = portrait ? glm::vec2(1080, 1920) : glm::vec2(1920, 1080);
    canvas.scaler.matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    canvas.Sync();
}

// The empty table: the felt and the places of the thirteen piles, drawn at the screen's
// resolution and laid out again when the window turns or changes size.
class TableBackdrop : public Component {
public:
    void Start() override { Build(); }
    void Update() override {
        if (Screen* screen = Screen::Instance(); screen && screen->size() != built_) Build();
    }

private:
    void Build() {
        Screen* screen = Screen::Instance();
        if (!screen) return;
        built_ = screen->size();
        const bool portrait = Portrait(built_);
        auto* canvas = gameObject().GetComponent<Canvas>();
        UseCanvasFor(*canvas, portrait);
        for (std::size_t i = gameObject().childCount(); i-- > 0;)
            engine().Destroy(gameObject().child(i));

        const glm::vec2 size = canvas->canvasSize();
        const float ppu = canvas->scaleFactor();
        RegisterArtSprite(screen->sprites(), "table/felt",
                          Art::Background(kDefaultTable, !portrait, built_.x, built_.y));
        RectTransform& felt = UiKit::Fill(gameObject(), "Felt");
        auto& feltImage = felt.gameObject().AddComponent<UI::Image>();
        feltImage.SetSprite("table/felt");
        feltImage.raycastTarget = false;

        // Seven columns across; the stock and the four foundations above them.
        const float gap = size.x * (portrait ? 0.02f : 0.012f);
        float cardW = (size.x - 8 * gap) / 7;
        if (!portrait) cardW = std::min(cardW, size.y * 0.2f);
        const float cardH = cardW * 1.4f;
        const float left = (size.x - 7 * cardW - 6 * gap) / 2;
        const float top = portrait ? size.y * 0.12f : size.y * 0.06f;
        RegisterArtSprite(screen->sprites(), "table/slot",
                          Art::PileSlot(std::lround(cardW * ppu), std::lround(cardH * ppu)));
        auto slot = [&](const std::string& name, int column, float y) {
            RectTransform& rt =
                UiKit::Rect(gameObject(), name, left + column * (cardW + gap), y, cardW, cardH);
            auto& image = rt.gameObject().AddComponent<UI::Image>();
            image.SetSprite("table/slot");
            image.raycastTarget = false;
        };
        slot("Stock", 0, top);
        for (int f = 0; f < 4; ++f)
            slot("Foundation " + std::to_string(f + 1), 3 + f, top);
        for (int c = 0; c < 7; ++c)
            slot("Column " + std::to_string(c + 1), c, top + cardH + 2.5f * gap);
    }

    glm::ivec2 built_{0, 0};
};

// The loading window's bar follows the window's shown progress.
class LoadingBar : public Component {
public:
    explicit LoadingBar(UI::Image& fill) : fill_(&fill) {}
    void Update() override {
        if (Frame::LoadingUI* loading = Frame::LoadingUI::Current())
            fill_->SetFillAmount(loading->displayProcess());
    }

private:
    UI::Image* fill_;
};

// The loading window's picture, on the window's own object: the game's name over a dark veil
// and a bar that fills as the stage loads.
void DecorateLoadingWindow(GameObject& window) {
    Screen* screen = Screen::Instance();
    if (!screen) return;
    RegisterUiSprites(screen->sprites());
    auto& canvas = window.AddComponent<Canvas>();
    canvas.sortingOrder = 100;
    const bool portrait = Portrait(screen->size());
    UseCanvasFor(canvas, portrait);
    const glm::vec2 size = canvas.canvasSize();

    RectTransform& veil = UiKit::Fill(window, "Veil");
    auto& veilImage = veil.gameObject().AddComponent<UI::Image>();
    veilImage.color = Palette::Bar;
    UiKit::Label(window, "<b><color=#f7b733>Solitaire</color></b>", 0, size.y * 0.38f, size.x, 140,
                 110, Palette::White, Text::Align::MiddleCenter);
    UiKit::Label(window, "Shuffling the deck\u2026", 0, size.y * 0.38f + 150, size.x, 60, 40,
                 Palette::White, Text::Align::MiddleCenter);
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
    fillImage.SetFillAmount(0);
    window.AddComponent<LoadingBar>(fillImage);
}
}  // namespace

bool StartGame(AppContext& app, const std::optional<std::string>& dataDir) {
    Frame::LoadingUI::decorate = DecorateLoadingWindow;
    Frame::GameRuntime::Options options;
    options.dataDir = DataFolder::Locate(dataDir);
    options.assetsDir = Resources::Locate(SOLITAIRE_ASSETS_DIR);
    options.stageBuilder = [](Engine& engine) {
        // What the stage always holds (the safe-area layout that releases the loading wait, the
        // loading cover), then the table itself.
        engine.CreateObject("SafeArea").AddComponent<AdjustRectTransformForSafeArea>();
        engine.CreateObject("LoadingScene").AddComponent<Frame::LoadingScene>();
        GameObject& table = engine.CreateObject("Table Canvas");
        table.AddComponent<Canvas>();
        table.AddComponent<TableBackdrop>();
    };
    auto game = std::make_shared<Frame::GameRuntime>(app.engine, std::move(options));
    if (!game->Start()) return false;
    app.keepAlive = game;
    return true;
}

}  // namespace App
