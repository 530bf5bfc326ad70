/*
 * Builds the real card table without a window, deals a known game onto it and records the calls
 * the table would make to its controller. SetUp creates the table, points the view and the deck at
 * the recorder and wraps both in a StageView; Deal then reads a game from the deal file and hands
 * its holders, cards and face pattern to that stage. Tests act through the stage, the view or the
 * runner's pointer, let simulated time run, and read the recorder. SetUp has to come before Deal,
 * and flights finish only while the runner advances time.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stage/TableScene.h"
#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "economy/GameDataManager.h"
#include "engine/DataTableReader.h"
#include "engine/Solitaire.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/CardMove.h"
#include "view/ICardActions.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StageView.h"

namespace ViewTest {

// Records what the table reports.
struct FakeActions : ICardActions {
    struct Drop {
        std::int32_t id, parent;
        std::vector<std::int32_t> candidates;
    };
    // Each pair is the card's id followed by its parent's id, in the order of the calls.
    std::vector<std::pair<std::int32_t, std::int32_t>> clicks, autoMoves;
    std::vector<Drop> drops;
    int deckClicks = 0, deckTurns = 0, anywhere = 0;
    // What an auto-move does; nothing by default (a controller that never plays).
    std::function<void(std::int32_t, std::int32_t)> onAutoMove;

    void OnClickCard(std::int32_t id, std::int32_t parent) override {
        clicks.push_back({id, parent});
    }
    // The candidate list is copied with its order kept, so a test can read it after the call has
    // returned. The card pointer is not recorded.
    void OnDropCard(std::int32_t id, std::int32_t parent, const std::vector<std::int32_t>& nearest,
                    CardItem*) override {
        drops.push_back({id, parent, nearest});
    }
    void OnClickDeck() override { ++deckClicks; }
    void OnTurnDeck() override { ++deckTurns; }
    void OnClickAnywhere() override { ++anywhere; }
    void OnAutoMoveCard(std::int32_t id, std::int32_t parent) override {
        autoMoves.push_back({id, parent});
        // The move is recorded first, so the hook already finds its own call in the list. Calling
        // an empty std::function would throw, hence the test.
        if (onAutoMove) onAutoMove(id, parent);
    }
};

// The stage's real table on a 1080 x 1920 portrait screen drawn in memory (one canvas unit per
// pixel), on simulated time at 30 frames a second, with a fake stage controller. Deals come
// from the shipped one-card deal file.
class TableTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    Platform::HeadlessRunner runner{30};
    std::unique_ptr<Platform::Renderer> renderer = Platform::Renderer::Offscreen(kWidth, kHeight);
    std::unique_ptr<Platform::FontLibrary> fonts = std::make_unique<Platform::FontLibrary>();
    // The screen takes raw pointers to the renderer and the fonts, so it must be declared after
    // them: members are built in this order and destroyed in reverse.
    Platform::Screen screen{renderer.get(), fonts.get(), {kWidth, kHeight}};
    App::TableScene table;
    SolitaireStageViewHelperClass* view = nullptr;
    CardItemsDeck* deck = nullptr;
    FakeActions actions;
    std::unique_ptr<StageView> stage;
    std::unique_ptr<SolitaireEngine::Solitaire> game;

    void SetUp() override {
        // These singletons outlive a single test, so they are released both here, before the table
        // is built, and in TearDown.
        Shell::GameSettings::Release();
        Economy::GameDataManager::Release();
        table = App::BuildTable(runner.engine());
        view = table.view;
        deck = table.deck;
        view->manager = &actions;
        deck->manager = &actions;
        view->links.loadSuccess = true;
        // A fixed seed makes the view's random choices repeat from run to run.
        view->random.seed(7);
        stage = std::make_unique<StageView>(view, deck);
        runner.RunFrames(2);
    }
    void TearDown() override {
        Shell::GameSettings::Release();
        Economy::GameDataManager::Release();
    }

    // One character per row and column: '0' is a face-down card, '1' a face-up one and a blank no
    // card. Column 3 reads 0, 0, 0, 1 and three blanks, so column c gets c + 1 cards with only the
    // last face up.
    static IViewBaseCommands::DealContract Pattern() {
        IViewBaseCommands::DealContract contract;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                contract[r][c].assign(1, r < c ? '0' : (r == c ? '1' : ' '));
        return contract;
    }

    // Pair `k` of the one-card deal file as an engine facade on its own table.
    static std::unique_ptr<SolitaireEngine::Solitaire> Game(int k = 0) {
        const Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
        const auto text = resources.LoadText("deals/OneCard.txt");
        // An unreadable deal file gives null, which Deal turns into a test failure before the game
        // is used.
        if (!text) return nullptr;
        const SolutionAsset asset(*text);
        const auto pair = asset.At(k);
        auto cards = CalendarParser::DeckParse(pair[0]);
        auto solution = CalendarParser::SolutionCommandsParse(pair[1]);
        return std::make_unique<SolitaireEngine::Solitaire>(std::move(cards.value()),
                                                            std::move(solution.value()));
    }

    // Lays out pair `k` and lets the deal and its flights finish.
    void Deal(int k = 0) {
        game = Game(k);
        ASSERT_TRUE(game);
        const auto holders = game->GetStackHolderId();
        stage->Init(holders.NULL_CARD(), holders.DECK_STACK_HOLDER(),
                    {holders.foundationStackHolder.begin(), holders.foundationStackHolder.end()},
                    {holders.tableauStackHolder.begin(), holders.tableauStackHolder.end()},
                    game->GetStartingCards(), Pattern());
        // Three seconds are 90 frames at the runner's 30 a second.
        runner.RunFor(3.0);
    }

    CardItem* Card(int id) { return view->getCardById(id); }
    // A column outside the range throws, and so does a negative one, since the cast turns it into
    // a huge index.
    CardItem* Column(int c) { return view->tableuStacks.at(static_cast<std::size_t>(c)); }
    CardItem* Top(CardItem* root) { return root->getChildestCard(); }
    // The pile itself is not counted: the list starts with the first card lying on it.
    int Count(CardItem* root) { return static_cast<int>(root->getChildCardsList().size()); }
    Platform::UI::Canvas& Canvas() {
        return *table.canvasObject->GetComponent<Platform::UI::Canvas>();
    }
    glm::vec2 World(CardItem* card) { return card->rect()->position(); }
    // Where the card's pivot is on the screen, in pixels.
    glm::vec2 ScreenOf(CardItem* card) { return Canvas().CanvasToScreen(World(card)); }
    // A card without a CardMove component counts as being at rest.
    bool Flying() {
        for (auto& [id, card] : view->cardsOnStage)
            if (auto* move = card->gameObject().GetComponent<CardMove>(); move && move->isFlying())
                return true;
        return false;
    }
    // Stops as soon as no card is flying, with 3.0 as the limit so that a flight that never ends
    // cannot hang the test.
    void Settle() {
        runner.RunUntil([this] { return !Flying(); }, 3.0);
    }
};

}  // namespace ViewTest
