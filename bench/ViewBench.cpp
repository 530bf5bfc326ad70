// What the table view costs: a frame with all 52 cards in flight (as in the deal and the
// auto-complete) on the software renderer in memory at 1280 x 800, with the card pictures
// uploaded at their on-screen size or at twice it (drawn scaled down, as pictures kept at one
// high resolution would be); a whole deal frame by frame; the drop-candidate search; and the
// hint search through the view's table reader against the engine's own table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/art/Art.h"
#include "app/stage/TableScene.h"
#include "app/ui/ArtSprites.h"
#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/Solitaire.h"
#include "platform/core/Engine.h"
#include "platform/storage/Resources.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"
#include "platform/window/SdlWindowBackend.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/CardMove.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StageView.h"

using namespace Platform;

namespace {

IViewBaseCommands::DealContract Pattern() {
    IViewBaseCommands::DealContract contract;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            contract[r][c].assign(1, r < c ? '0' : (r == c ? '1' : ' '));
    return contract;
}

// The stage's table dealt from the first pair of the one-card deal file.
struct DealtTable {
    SimulatedClock clock;
    std::unique_ptr<DrawingBackend> owned;
    DrawingBackend& backend;
    Engine engine{clock};
    App::TableScene scene;
    std::unique_ptr<StageView> stage;
    std::unique_ptr<SolitaireEngine::Solitaire> game;

    // In memory by default; `window` draws into a real window instead (needs a display).
    explicit DealtTable(bool window = false)
        : owned(window ? MakeWindow()
                       : std::make_unique<OffscreenBackend>(clock, glm::ivec2(1280, 800), 45)),
          backend(*owned) {
        Shell::GameSettings::Release();
        scene = App::BuildTable(engine);
        scene.view->links.loadSuccess = true;
        stage = std::make_unique<StageView>(scene.view, scene.deck);
        const Resources resources(SOLITAIRE_ASSETS_DIR);
        const SolutionAsset asset(resources.LoadText("deals/OneCard.txt").value_or(""));
        const auto pair = asset.At(0);
        game = std::make_unique<SolitaireEngine::Solitaire>(
            CalendarParser::DeckParse(pair[0]).value(),
            CalendarParser::SolutionCommandsParse(pair[1]).value());
        Deal();
        Frames(150);
    }
    ~DealtTable() { engine.Shutdown(); }
    static std::unique_ptr<DrawingBackend> MakeWindow() {
        WindowSettings settings;
        settings.size = {1280, 800};
        settings.renderer = Renderer::Kind::Software;
        return std::make_unique<SdlWindowBackend>(settings);
    }
    void Deal() {
        const auto holders = game->GetStackHolderId();
        stage->Init(holders.NULL_CARD(), holders.DECK_STACK_HOLDER(),
                    {holders.foundationStackHolder.begin(), holders.foundationStackHolder.end()},
                    {holders.tableauStackHolder.begin(), holders.tableauStackHolder.end()},
                    game->GetStartingCards(), Pattern());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 45);
            engine.RunFrame(&backend);
        }
    }
    // Card pictures at `factor` times the size they are drawn at.
    void UploadCards(float factor) {
        const auto* root = scene.view->foundationStacks[0]->rect();
        const float ppu = scene.canvasObject->GetComponent<UI::Canvas>()->scaleFactor();
        const int w = static_cast<int>(std::lround(root->sizeDelta().x * ppu * factor));
        const int h = static_cast<int>(std::lround(root->sizeDelta().y * ppu * factor));
        auto& sprites = backend.screen().sprites();
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                App::RegisterArtSprite(sprites, CardItem::FaceSpriteName(suit, rank),
                                       Art::CardFace(0, rank, suit, w, h));
        App::RegisterArtSprite(sprites, CardItem::BACK_SPRITE, Art::CardBack(0, w, h));
        App::RegisterArtSprite(sprites, CardItem::GOLD_BACK_SPRITE,
                               Art::SpecialCardBack(Art::SpecialCard::Gold, w, h));
        App::RegisterArtSprite(sprites, CardItem::RED_BACK_SPRITE,
                               Art::SpecialCardBack(Art::SpecialCard::Red, w, h));
        scene.view->RefreshCardPictures();
    }
};

// range(0): the pictures' size as a multiple of the drawn size; range(1): 1 in a window.
void BM_FrameAllCardsFlying(benchmark::State& state) {
    if (state.range(1) != 0 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    DealtTable table(state.range(1) != 0);
    table.UploadCards(static_cast<float>(state.range(0)));
    auto* view = table.scene.view;
    // Half the cards face up, so both sides are drawn.
    int n = 0;
    for (auto& [id, card] : view->cardsOnStage)
        if (!card->isRoot) card->openCard(n++ % 2 == 0);
    // Slow flights, retargeted when they land, so every frame moves all 52.
    view->movementManager->smoothTimeMove = 1.5f;
    std::vector<CardItem*> targets = view->tableuStacks;
    targets.insert(targets.end(), view->foundationStacks.begin(), view->foundationStacks.end());
    std::size_t next = 0;
    long flying = 0, frames = 0;
    for (auto _ : state) {
        for (auto& [id, card] : view->cardsOnStage) {
            if (card->isRoot) continue;
            auto* move = card->gameObject().GetComponent<CardMove>();
            if (!move->isFlying())
                move->Move(id, card, targets[next++ % targets.size()], {0, 0}, nullptr);
            flying += move->isFlying();
        }
        table.Frames(1);
        ++frames;
    }
    state.counters["cards_flying"] = static_cast<double>(flying) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameAllCardsFlying)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->ArgNames({"picture_scale", "window"})
    ->Unit(benchmark::kMillisecond);

// A whole deal from the stock, frame by frame until every card has landed (3 s at 45 fps).
void BM_DealFrames(benchmark::State& state) {
    DealtTable table;
    constexpr int kFrames = 135;
    for (auto _ : state) {
        table.scene.view->RemoveCards();
        table.Deal();
        table.Frames(kFrames);
    }
    // Seconds per frame (shown with an m for milliseconds).
    state.counters["per_frame"] = benchmark::Counter(
        kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DealFrames)->Unit(benchmark::kMillisecond);

void BM_DropCandidates(benchmark::State& state) {
    DealtTable table;
    auto* view = table.scene.view;
    CardItem* card = view->tableuStacks[0]->getChildestCard();
    card->rect()->SetPosition(view->tableuStacks[1]->getChildestCard()->rect()->position() +
                              glm::vec2(20, -10));
    for (auto _ : state)
        benchmark::DoNotOptimize(view->getNearestCards(card));
}
BENCHMARK(BM_DropCandidates)->Unit(benchmark::kMicrosecond);

// range(0): 1 the rules read the view, 0 the engine's own table.
void BM_Hints(benchmark::State& state) {
    DealtTable table;
    // A few draws, so the waste holds cards too.
    for (int i = 0; i < 5; ++i) {
        table.game->ShiftDeck();
        table.stage->ShiftDeck(true);
    }
    table.Frames(30);
    if (state.range(0) != 0) table.game->SetTableReader(table.scene.view);
    std::size_t hints = 0;
    for (auto _ : state)
        hints = table.game->GetHints().size();
    state.counters["hints"] = static_cast<double>(hints);
    table.game->SetTableReader(nullptr);
}
BENCHMARK(BM_Hints)->Arg(1)->Arg(0)->ArgName("through_view")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
