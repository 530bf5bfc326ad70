// The display's buttons on the booted game: the magic wand digs a buried card out of a dealt
// column and plays it, with the table and the engine agreeing throughout; a new deal drops a
// wand move that has not been played yet; the undo button takes back a move and spends a charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameFixture.h"
#include "LogCapture.h"
#include "app/art/Art.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "economy/GameDataManager.h"
#include "economy/ShowRewardScreen.h"
#include "engine/Solitaire.h"
#include "frame/windows/PopUpManager.h"
#include "match/ContinueModeGame.h"
#include "match/GameFlowDispatcher.h"
#include "match/StageManager.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Text.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/HUDController.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StatusBar.h"

namespace {

using SolitaireEngine::IDebugCardInfo;

// Boots the whole game on an offscreen renderer and drives it through the display's handlers
// instead of pointer input. Boot or BootWithBuriedAce must come first, because the static
// accessors dereference singletons that exist only once a stage is up. Tests then press, let time
// run, call Settle, and compare the view's card listing with the engine's.
class HudPlayTest : public FrameTest::GameFixture {
protected:
    static constexpr int kWidth = 540, kHeight = 960;
    // Declaration order matters: the screen is built from raw pointers to the renderer and the
    // fonts, so both must be constructed before it and destroyed after it.
    std::unique_ptr<Platform::Renderer> renderer = Platform::Renderer::Offscreen(kWidth, kHeight);
    std::unique_ptr<Platform::FontLibrary> fonts = std::make_unique<Platform::FontLibrary>();
    Platform::Screen screen{renderer.get(), fonts.get(), {kWidth, kHeight}};

    // The body runs before this class's members are destroyed, so the game and the art caches go
    // while the renderer and fonts still exist.
    ~HudPlayTest() override {
        game.reset();
        Art::ReleaseCaches();
    }

    // Without a deal the stored match goes on.
    void Boot(std::optional<int> deal) {
        Frame::GameRuntime::Options o = Options();
        // Only the stage builder is taken from these options; the rest stay the fixture's own. A
        // given deal is played with draw 1, while without one both deal and draw stay unset.
        Frame::GameRuntime::Options g =
            App::GameOptions(dir.path().string(),
                             {.deal = deal, .draw = deal ? std::optional<int>(1) : std::nullopt});
        o.stageBuilder = std::move(g.stageBuilder);
        StartGame(std::move(o));
        // The hook is tested before it is called because it may not be set during the first
        // frames.
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready && Table().ready(); }, 30))
            << "the first deal never came";
        Settle();
        ASSERT_NE(HUDController::instance, nullptr) << "the stage has no display";
    }
    static const App::ScriptTable& Table() { return App::ScriptPlayer::Table(); }
    static StageManager& Stage() { return *StageManager::Instance(); }
    static SolitaireStageViewHelperClass& View() {
        return *SolitaireStageViewHelperClass::instance();
    }
    static HUDController& Hud() { return *HUDController::instance; }
    static Economy::PlayerData& Player() {
        return *Economy::GameDataManager::Instance().mPlayerData;
    }
    // Requires the table's hooks to be set, which Boot waits for. It returns as soon as the table
    // is ready and idle, so a caller that has just started something runs some frames first, or an
    // idle table could satisfy it too early.
    void Settle() {
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 10))
            << "the table did not come to rest";
    }
    std::vector<IDebugCardInfo> EngineListing() {
        auto cards = Stage().solitaire->GetAllCards();
        // Sorted by id so that the listing can be compared element by element with the view's.
        std::sort(cards.begin(), cards.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        return cards;
    }
    // The ids of the pile whose root is `root`, bottom to top, as the view shows it.
    static std::vector<int> Pile(int root) {
        // Follows the child links up from the root. The root's own id is left out, and an unknown
        // root or an empty pile gives an empty list.
        std::vector<int> ids;
        CardItem* item = View().FindCardItemObject(root);
        for (CardItem* c = item ? item->childCard() : nullptr; c; c = c->childCard())
            ids.push_back(c->Id);
        return ids;
    }
    // The card the wand should pick on a fresh deal, with the column holding it; none when no
    // Ace lies face down.
    static std::pair<int, int> BuriedAce() {
        // Ace ids lie 13 apart, starting at 1. With several buried, the lowest id wins, so 14 is
        // returned before 40.
        for (int id : {1, 14, 27, 40}) {
            CardItem* card = View().FindCardItemObject(id);
            // The column check matters because an Ace in the stock can be face down too.
            if (card && !card->isOppened && card->rootCard && card->rootCard->isTableu)
                return {id, card->rootCard->Id};
        }
        return {-1, 0};
    }
    // Boots on the first deal of the file with an Ace face down in a column.
    void BootWithBuriedAce() {
        // Tries deal 0, then up to deal 10, stopping at the first match. It can run out without
        // finding one, so callers still check BuriedAce.
        int deal = 0;
        Boot(deal);
        while (BuriedAce().first < 0 && deal < 10) {
            Stage().dealPairIndex = ++deal;
            Shell::GameSettings::Instance().calendarData = {"", ""};
            GameFlowDispatcher::Instance()->NewGame();
            runner->RunFrames(2);
            Settle();
        }
    }
};

TEST_F(HudPlayTest, TheWandDigsOutABuriedAceAndPlaysOnlyThatCard) {
    BootWithBuriedAce();
    const auto [ace, column] = BuriedAce();
    ASSERT_GT(ace, 0) << "no deal with a buried Ace";
    std::vector<int> rest = Pile(column);
    // The expected column is the old one minus the Ace, order kept: {5, 14, 30} with Ace 14
    // becomes {5, 30}. The assertion above guarantees the Ace is found, as erasing the end
    // iterator would be undefined.
    rest.erase(std::find(rest.begin(), rest.end(), ace));
    const int uses = Player().mMagicBanTime;

    Hud().OnMagicBanPressed();
    // A single frame catches the state between the lift and the play; view and engine must agree
    // even there.
    runner->RunFrames(1);
    EXPECT_EQ(View().GetAllCards(), EngineListing()) << "after the lift";
    runner->RunFor(0.5);
    Settle();

    const int foundation = View().FindCardItemObject(ace)->rootCard->Id;
    EXPECT_TRUE(foundation <= -101 && foundation >= -104) << "the Ace went to " << foundation;
    EXPECT_EQ(Pile(foundation), std::vector<int>{ace});
    EXPECT_EQ(Pile(column), rest) << "the cards that lay on the Ace left their column";
    EXPECT_EQ(View().GetAllCards(), EngineListing()) << "after the wand move";
    EXPECT_EQ(Player().mMagicBanTime, uses - 1);
    EXPECT_FALSE(Hud().IsMagicWand());
    // The wand move leaves no step for the undo button.
    EXPECT_FALSE(Stage().CheckCanUndoCommands());
}

TEST_F(HudPlayTest, AMatchResumedAfterTheWandKeepsItsTableAndTheUndoStepsAfterIt) {
    BootWithBuriedAce();
    ASSERT_GT(BuriedAce().first, 0) << "no deal with a buried Ace";
    Hud().OnMagicBanPressed();
    runner->RunFor(0.5);
    Settle();
    // One step after the wand: a draw, which the next session may take back.
    const auto& stock = *View().FindCardItemObject(-100);
    ASSERT_NE(stock.childCard(), nullptr);
    Stage().OnClickDeck();
    runner->RunFor(0.5);
    Settle();
    const auto table = View().GetAllCards();
    ASSERT_TRUE(Stage().CheckCanUndoCommands());

    // The snapshot was taken before closing, so the restarted game has to rebuild it from what was
    // stored.
    runner->engine().OnWindowClose();
    runner->RunFrames(1);
    Restart();
    // Capturing starts before Boot so that messages logged while the match loads are seen.
    PlatformTest::LogCapture log;
    Boot(std::nullopt);
    ASSERT_TRUE(runner->RunUntil([] { return ContinueModeGame::IsMatchLoaded(); }, 5));
    Settle();
    EXPECT_FALSE(log.Contains("do not lead to the saved layout"));
    EXPECT_EQ(View().GetAllCards(), table);
    EXPECT_EQ(EngineListing(), table);
    EXPECT_EQ(Stage().executor.executedCommands.size(), 1u) << "only the draw after the wand";
}

TEST_F(HudPlayTest, ANewDealBeforeTheWandCardIsPlayedDropsTheWandMove) {
    BootWithBuriedAce();
    ASSERT_GT(BuriedAce().first, 0);
    Hud().OnMagicBanPressed();
    ASSERT_TRUE(Hud().IsMagicWand());
    // No frame runs between the wand press and this call, so the wand move is still pending when
    // the new deal starts.
    GameFlowDispatcher::Instance()->NewGame();
    runner->RunFrames(2);
    Settle();
    // Gives a leftover wand move time to show itself before the foundations are checked.
    runner->RunFor(0.5);
    EXPECT_FALSE(Hud().IsMagicWand());
    for (int f = -101; f >= -104; --f)
        EXPECT_TRUE(Pile(f).empty()) << "foundation " << f;
    EXPECT_EQ(View().GetAllCards(), EngineListing());
    // The wand works on the new deal.
    if (BuriedAce().first > 0) {
        Hud().OnMagicBanPressed();
        runner->RunFor(0.5);
        Settle();
        EXPECT_EQ(View().GetAllCards(), EngineListing());
    }
}

TEST_F(HudPlayTest, TheUndoButtonTakesBackADrawAndSpendsACharge) {
    Boot(0);
    const int charges = Player().mUnDoTime;
    Stage().OnPressDeck();
    Settle();
    ASSERT_TRUE(Stage().CheckCanUndoCommands());
    Hud().OnUndoPressed();
    Settle();
    EXPECT_FALSE(Stage().CheckCanUndoCommands());
    EXPECT_EQ(Player().mUnDoTime, charges - 1);
    EXPECT_EQ(View().GetAllCards(), EngineListing());
    // The counters on the display follow.
    const Platform::UI::Text* counter = Hud()._unDoTimeText.front();
    EXPECT_EQ(counter->text, std::to_string(charges - 1));
}

TEST_F(HudPlayTest, PlayBeginningResetsTheStatusBars) {
    Boot(0);
    ASSERT_FALSE(Hud().statusBars.empty());
    // Any nonzero count would do; it makes the reset to 0 visible.
    for (StatusBar* bar : Hud().statusBars)
        bar->SetMove(7);
    Economy::GameDataManager::Instance().EnterPlayWorld();
    for (StatusBar* bar : Hud().statusBars)
        EXPECT_EQ(bar->move(), 0);
}

TEST_F(HudPlayTest, WithoutChargesTheButtonsOpenTheirOffersInTheRewardWindow) {
    Boot(0);
    // The draw gives the undo button something to take back, so that only the missing charge can
    // stop it.
    Stage().OnPressDeck();
    Settle();
    Player().mUnDoTime = 0;
    Player().mMagicBanTime = 0;
    Frame::PopUpManager* pop = Frame::PopUpManager::Instance();
    ASSERT_NE(pop, nullptr);
    Platform::GameObject* window = pop->ShowRewardScreen.Get();
    ASSERT_NE(window, nullptr);
    auto* screen = window->GetComponent<Economy::ShowRewardScreen>();
    ASSERT_NE(screen, nullptr);

    Hud().OnUndoPressed();
    runner->RunFor(0.5);
    ASSERT_TRUE(window->activeInHierarchy()) << "no Undo Shop";
    EXPECT_EQ(screen->titleText.Get()->text, "Undo Shop");
    EXPECT_EQ(screen->kind(), Economy::ResourceType::Undo);
    EXPECT_TRUE(Stage().CheckCanUndoCommands()) << "the draw was undone without a charge";
    // Both offers use the same window, so it is closed before the wand is pressed; otherwise the
    // next check for an open window would pass on the undo offer.
    screen->OnExitBtnTrigger();
    runner->RunFor(1.0);

    Hud().OnMagicBanPressed();
    runner->RunFor(0.5);
    ASSERT_TRUE(window->activeInHierarchy()) << "no Buy Tips";
    EXPECT_EQ(screen->titleText.Get()->text, "Buy Tips");
    EXPECT_EQ(screen->kind(), Economy::ResourceType::Tips);
    EXPECT_FALSE(Hud().IsMagicWand());
}

}  // namespace
