// The heads-up display's rules and buttons on a bare display object: the counters' texts, the
// daily box glows, the wand's search order, the undo and wand buttons with and without charges
// left, the shields and the task messages. The boxes' and the offline gift's offers are the
// economy's and are tested there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/GameDataManager.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "frame/windows/PopUpManager.h"
#include "match/StageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/text/Translate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "settings/GameSettings.h"
#include "view/HUDController.h"
#include "view/ICardActions.h"
#include "view/IHUDActions.h"
#include "view/StatusBar.h"

namespace {

using Economy::eShowRewardType;
using Economy::ResourceType;
using Request = Economy::RewardOffer;

// Minutes don't roll over into hours: 3600 s is written as 60:00 and 6000 s as 100:00, so the
// minutes are padded to two digits but may grow past them. A negative score keeps its sign.
TEST(StatusBarTexts, TimeMovesAndScore) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case c : {Case{0, "Time:00:00"}, Case{59, "Time:00:59"}, Case{61, "Time:01:01"},
                         Case{3600, "Time:60:00"}, Case{6000, "Time:100:00"}}) {
        EXPECT_EQ(StatusBar::TimeText(c.seconds), c.text);
    }
    EXPECT_EQ(StatusBar::MoveText(12), "Moves:12");
    EXPECT_EQ(StatusBar::ScoreText(-5), "Score:-5");
    EXPECT_EQ(StatusBar::GoldText(1500), "1500");
}

// The rounding comes before the zeros are dropped. 2.456 becomes 2.46, while 199.999 becomes
// 200.00 and is then written as $200, and 0.004 becomes 0.00 and then $0. When no cents are left
// the decimal point goes too.
TEST(StatusBarTexts, CashIsRoundedToCentsAndWrittenWithoutTrailingZeros) {
    struct Case {
        float cash;
        const char* text;
    };
    for (const Case c : {Case{2.456f, "$2.46"}, Case{1.0f, "$1"}, Case{0, "$0"}, Case{2.5f, "$2.5"},
                         Case{199.999f, "$200"}, Case{0.004f, "$0"}}) {
        SCOPED_TRACE(c.cash);
        EXPECT_EQ(StatusBar::CashText(c.cash), c.text);
    }
}

// The result is how many glows are lit, not which box was won last. Each threshold is tested at
// its own value and just below the next one, so 3 and 4 both give 1. Past ten wins it stays at 4.
TEST(DailyBoxes, GlowsLightAtThreeFiveSevenAndTenWins) {
    struct Case {
        int wins;
        int lit;
    };
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{6, 2},
                         Case{7, 3}, Case{9, 3}, Case{10, 4}, Case{25, 4}}) {
        SCOPED_TRACE(c.wins);
        EXPECT_EQ(HUDController::DialyGlowCount(c.wins), c.lit);
    }
}

// A foundation holding n cards needs the card of rank n + 1 in its suit. The cases fix the
// numbering: Diamonds are 1 to 13, Hearts 14 to 26 and Spades 40 to 52, which leaves 27 to 39 for
// the third foundation. So the order of the foundations is not the order of the card numbers:
// entry 0 (Hearts) counts cards from 14 up, entry 1 (Diamonds) from 1 up.
TEST(MagicWandSearch, LowestRankFirstThenSuitOrderAmongTheNeededCards) {
    struct Case {
        const char* what;
        std::array<int, 4> foundations;  // cards on -101 (Hearts) .. -104 (Spades)
        std::vector<int> buried;
        int expected;
    };
    // Third case, {1, 2, 1, 1}: Hearts need 15, Diamonds need 3 and the other two need 28 and 41.
    // All four are buried. 15, 28 and 41 are Twos and 3 is a Three, so the Twos go first, and
    // among them the lowest number, 15, wins. In the first case both Aces are needed and 1 beats
    // 14 the same way.
    const std::vector<Case> cases{
        {"both red Aces buried", {0, 0, 0, 0}, {14, 1}, 1},
        {"the Diamonds hold Ace and Two", {0, 2, 0, 0}, {3, 14}, 14},
        {"a lower rank comes before a lower suit", {1, 2, 1, 1}, {3, 15, 28, 41}, 15},
        {"an unneeded card is skipped", {0, 0, 0, 0}, {2, 40}, 40},
        {"a full foundation needs nothing", {13, 13, 13, 12}, {1, 14, 27, 52}, 52},
        {"nothing buried", {0, 0, 0, 0}, {}, HUDController::NULL_CARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The search asks about one card at a time through this predicate, so the test needs no
        // table: a card counts as buried if the case lists it.
        const auto buried = [&c](std::int32_t id) {
            return std::find(c.buried.begin(), c.buried.end(), id) != c.buried.end();
        };
        EXPECT_EQ(HUDController::FindMagicWandCard(c.foundations, buried), c.expected);
    }
}

// A stage controller that records what the display asks of it.
struct FakeController : IHUDActions, ICardActions {
    // The answer to CheckCanUndoCommands. It starts true, so a test about charges gets past the
    // history check without setting it up.
    bool canUndo = true;
    bool hasHint = true;
    // Plain call counts. A test compares them with exact numbers, so a call made twice fails as
    // surely as one left out.
    int undos = 0, wandPresses = 0, autoChecks = 0, anywhere = 0, hints = 0;

    void OnBackToMenuPressed() override {}
    void OnOptionsPressed() override {}
    void OnSkinShopPressed() override {}
    void OnSolutionPressed() override {}
    void OnNewGamePressed() override {}
    void OnRestartPressed() override {}
    void OnHintsPressed() override { ++hints; }
    void OnUndoPressed() override { ++undos; }
    void OnMagicBanPressed() override { ++wandPresses; }
    void OnLuckPanelPressed() override {}
    bool CheckCanUndoCommands() override { return canUndo; }
    void OnNoUsefulHintsPressed() override {}
    void OnExitSolution() override {}
    void VisibleButtonComplete() override { ++autoChecks; }
    bool HasHint() override { return hasHint; }

    // The card and deck calls do nothing here, except OnClickAnywhere, which is counted because an
    // undo reports itself through it.
    void OnClickCard(std::int32_t, std::int32_t) override {}
    void OnDropCard(std::int32_t, std::int32_t, const std::vector<std::int32_t>&,
                    CardItem*) override {}
    void OnClickDeck() override {}
    void OnTurnDeck() override {}
    void OnClickAnywhere() override { ++anywhere; }
};

// A bare display (no layouts) with a fake controller, whose hooks record offers, tips and
// spent charges. The player record and settings start fresh.
class HudFixture : public ::testing::Test {
protected:
    // Thirty frames to a simulated second. Loops that count time frame by frame, such as
    // widestSwing below, must step by the same 1/30 s.
    Platform::HeadlessRunner runner{30};
    FakeController controller;
    HUDController* hud = nullptr;
    // The objects handed to the display; a test adds its own and hands them over again.
    HUDController::Widgets widgets;
    std::vector<Request> offers;
    std::vector<std::string> tips;
    int undoSpent = 0, wandSpent = 0;

    // The settings and the player record are reached through process-wide instances, so whatever
    // an earlier test left there is replaced before the display is made and can read it.
    void SetUp() override {
        Shell::GameSettings::Release();
        Economy::GameDataManager::Instance().mPlayerData = std::make_unique<Economy::PlayerData>();
        hud = &runner.engine().CreateObject("HUD").AddComponent<HUDController>();
        // One fake serves as both the button and the card interface, so its counts cover calls
        // made through either.
        hud->Bind(&controller, &controller, nullptr);
        hud->hooks.showReward = [this](const Request& r) { offers.push_back(r); };
        hud->hooks.showTip = [this](const std::string& t) { tips.push_back(t); };
        // The spending hooks count and leave the player's record alone, so tests check undoSpent
        // and wandSpent and not the charges in the record.
        hud->hooks.costUnDo = [this] { ++undoSpent; };
        hud->hooks.costMagicBan = [this] { ++wandSpent; };
        // One frame lets the new display open before a test presses anything.
        runner.RunFrames(1);
    }
    void TearDown() override {
        Economy::GameDataManager::Instance().mPlayerData.reset();
        Shell::GameSettings::Release();
    }
    // Good only between SetUp and TearDown: TearDown resets the record, and this would then
    // dereference a null pointer.
    Economy::PlayerData& player() { return *Economy::GameDataManager::Instance().mPlayerData; }
};

// There is something to undo here, because canUndo starts true, so it is the empty charge count
// alone that turns the press into an offer.
TEST_F(HudFixture, UndoWithNoChargeLeftOffersTheUndoShopAndUndoesNothing) {
    player().mUnDoTime = 0;
    hud->OnUndoPressed();
    EXPECT_EQ(controller.undos, 0);
    EXPECT_EQ(undoSpent, 0);
    // An assertion that stops the test, because offers[0] on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(offers.size(), 1u);
    const Request& r = offers[0];
    EXPECT_EQ(r.title, "Undo Shop");
    EXPECT_EQ(r.type, eShowRewardType::PlayADAndBuy);
    EXPECT_EQ(r.kind, ResourceType::Undo);
    EXPECT_EQ(r.amount, 3);
    EXPECT_EQ(r.costKind, ResourceType::GOLD);
    EXPECT_EQ(r.cost, 1500);
}

// The history is looked at before the charges. In the other order, a press with zero charges would
// offer undos to a player who has nothing to undo.
TEST_F(HudFixture, UndoWithAnEmptyHistoryDoesNothingEvenWithoutCharges) {
    controller.canUndo = false;
    // Both rounds share one offers list, so the check after the loop covers the press without
    // charges as well as the one with five.
    for (int charges : {0, 5}) {
        player().mUnDoTime = charges;
        hud->OnUndoPressed();
    }
    EXPECT_EQ(controller.undos, 0);
    EXPECT_TRUE(offers.empty());
}

// One press makes exactly one of each call. The auto-complete check has to be repeated because the
// undo has changed the table it was last made for.
TEST_F(HudFixture, UndoWithAChargeUndoesRechecksAutoCompleteAndSpendsOne) {
    player().mUnDoTime = 2;
    hud->OnUndoPressed();
    EXPECT_EQ(controller.undos, 1);
    EXPECT_EQ(controller.autoChecks, 1);
    EXPECT_EQ(controller.anywhere, 1);
    EXPECT_EQ(undoSpent, 1);
    EXPECT_TRUE(offers.empty());
}

TEST_F(HudFixture, TheWandWithoutUsesOffersTipsAndWithoutACardSpendsNothing) {
    player().mMagicBanTime = 0;
    // With no uses left the press ends at the offer: the controller is not told and no search is
    // made.
    hud->OnMagicBanPressed();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].title, "Buy Tips");
    EXPECT_EQ(offers[0].type, eShowRewardType::OnlyPlayAD);
    EXPECT_EQ(offers[0].kind, ResourceType::Tips);
    EXPECT_EQ(offers[0].amount, 3);
    EXPECT_EQ(controller.wandPresses, 0);

    // Uses left but no table to search: the wand finds nothing and says so.
    player().mMagicBanTime = 2;
    // Here the controller does hear of the press, although the search finds nothing. A use is
    // spent on a card found, not on a press, so wandSpent stays at 0.
    hud->OnMagicBanPressed();
    EXPECT_EQ(wandSpent, 0);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], "No card for Tips!");
    EXPECT_EQ(controller.wandPresses, 1);
}

// The guide waits for play to begin and for no window to show. A deal the player asks for
// before then (or after) never brings it: it belongs to the deal the start laid out itself.
TEST_F(HudFixture, RegressionTheGuideOpensOnlyWithTheStartsOwnDeal) {
    // A pop-up manager with nothing opened on it, so the guide's wait for a clear screen can end.
    auto& popUpRoot = runner.engine().CreateObject("PopUpWindow");
    popUpRoot.AddComponent<Platform::UI::Canvas>();
    popUpRoot.AddComponent<Frame::PopUpManager>();
    std::vector<std::string> opened;
    hud->hooks.openWindow = [&](const std::string& w) { opened.push_back(w); };
    struct Case {
        const char* what;
        int dealsBeforePlay;
        int dealsAfterPlay;
        int guides;
    };
    // In the second case the deal made before play begins takes away the waiting guide, so neither
    // the window nor the count appears. In the third the guide has already opened by the time the
    // later deals come, and three of them don't bring it back.
    for (const Case c : {Case{"the start's own deal", 1, 0, 1},
                         Case{"a new deal asked for while the guide waits", 2, 0, 0},
                         Case{"new deals after the guide", 1, 3, 1}}) {
        SCOPED_TRACE(c.what);
        opened.clear();
        // The record is shared by the cases, and a case that opened the guide leaves a 1 here.
        player().mShowGuideCount = 0;
        // Every case needs a display of its own, since the guide belongs to a display's start and
        // the one before has already used or lost its turn.
        HUDController& display =
            runner.engine().CreateObject("Display").AddComponent<HUDController>();
        display.hooks = hud->hooks;
        runner.RunFrames(1);
        // InitData gets true for the first deal only, which marks it as the start's own; a second
        // one before play stands for a deal the player asked for.
        for (int i = 0; i < c.dealsBeforePlay; ++i)
            display.InitData(i == 0);
        Economy::GameDataManager::Instance().onEnterPlayWorld.Invoke();
        // Some frames for the waiting windows to open in, as they come one at a time.
        runner.RunFrames(3);
        for (int i = 0; i < c.dealsAfterPlay; ++i) {
            display.InitData(false);
            runner.RunFrames(3);
        }
        // Counts just the guide, so any other window the display opens doesn't disturb the result.
        EXPECT_EQ(std::count(opened.begin(), opened.end(), "guide"), c.guides);
        EXPECT_EQ(player().mShowGuideCount, c.guides) << "a start spent without its guide";
        // The frame after Destroy lets the removal take effect, so the old display doesn't answer
        // the next case's enter-play event.
        runner.engine().Destroy(display.gameObject());
        runner.RunFrames(1);
    }
}

// The fault: a wand press that found nothing showed only a toast; the button did nothing a
// player could see at the place pressed.
TEST_F(HudFixture, RegressionTheWandWithNothingToDigShakesItsButtonAndComesToRest) {
    auto& canvas = runner.engine().CreateObject("Display");
    canvas.AddComponent<Platform::UI::Canvas>();
    Platform::UI::RectTransform& icon = Platform::UI::CreateRect(canvas, "Wand Icon");
    widgets.wand.icons[0] = &icon;
    hud->Attach(widgets);
    // Returns the widest tilt, to either side, seen over the given time. It looks after each frame
    // because the icon swings back through zero, so one reading at the end could miss the shake
    // altogether.
    auto widestSwing = [&](double seconds) {
        float widest = 0;
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            runner.RunFrames(1);
            widest = std::max(widest, std::abs(icon.localRotation));
        }
        return widest;
    };
    // No uses left: the offer opens, the button stays still.
    player().mMagicBanTime = 0;
    hud->OnMagicBanPressed();
    // Half a second without any tilt: the press that ends in an offer must not start the shake.
    EXPECT_EQ(widestSwing(0.5), 0);
    // Uses left and nothing to dig out (no table): the toast and a shake.
    player().mMagicBanTime = 2;
    hud->OnMagicBanPressed();
    ASSERT_EQ(tips.size(), 1u);
    // Watching for just half the shake leaves it still running, which is what makes the next press
    // a press in mid-shake.
    EXPECT_GT(widestSwing(HUDController::kWandShakeSeconds / 2), 5);
    // Pressed again mid-shake: one shake from the start, and still at rest in the end.
    hud->OnMagicBanPressed();
    // A full shake and a little more, counted from the second press. A second shake that took the
    // tilted icon as its resting place would leave it crooked, hence the check for exactly 0.
    runner.RunFor(HUDController::kWandShakeSeconds + 0.1);
    EXPECT_EQ(icon.localRotation, 0);
    EXPECT_EQ(wandSpent, 0);
}

// The player has uses left, so the refusal comes from the pending move and not from an empty
// count. It comes before the controller is told, as wandPresses staying at 0 shows.
TEST_F(HudFixture, AWandPressWhileAWandMoveIsPendingOnlyAsksToWait) {
    player().mMagicBanTime = 2;
    hud->SetMagicWand(true);
    hud->OnMagicBanPressed();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], "Just a moment,please!");
    EXPECT_EQ(controller.wandPresses, 0);
    // Clearing the wand (a new deal) makes the button work again.
    hud->SetMagicWand(false);
    hud->OnMagicBanPressed();
    EXPECT_EQ(controller.wandPresses, 1);
}

TEST_F(HudFixture, TheBarsShowEveryValueAndTheAutoCompleteButtonObeysTheSwitch) {
    auto& barObject = runner.engine().CreateObject("Bar");
    auto& bar = barObject.AddComponent<StatusBar>();
    // Makes a named child of the bar with a text on it. The engine owns it, so the returned
    // pointer is good as long as the bar's object lives.
    auto text = [&](const char* name) {
        return &Platform::UI::CreateRect(barObject, name)
                    .gameObject()
                    .AddComponent<Platform::UI::Text>();
    };
    bar.timeText = text("Time");
    bar.mCashText = text("Cash");
    bar.mGoldText = text("Gold");
    // The move and score texts are missing: writing them is skipped.
    widgets.statusBars.push_back(&bar);
    hud->Attach(widgets);
    hud->SetTime(3600);
    hud->SetCash(2.456f);
    hud->SetGold(120);
    hud->SetMove(3);
    EXPECT_EQ(bar.timeText->text, "Time:60:00");
    EXPECT_EQ(bar.mCashText->text, "$2.46");
    // The bar keeps the rounded amount, 2.46 and not 2.456, so the value read back agrees with the
    // text on show.
    EXPECT_FLOAT_EQ(bar.mCash(), 2.46f);
    EXPECT_EQ(bar.mGoldText->text, "120");
    // The move count is kept even though this bar has no text to write it to.
    EXPECT_EQ(bar.move(), 3);

    auto& button = runner.engine().CreateObject("Auto Complete");
    widgets.buttonAutoComplete.push_back(&button);
    hud->Attach(widgets);
    Shell::GameSettings::Instance().isAutoCompleteSet = false;
    // The display asks for the button, but the setting has the last word. Nothing in the test has
    // hidden the button, so this call itself must do it.
    hud->VisibleButtonComplete(true);
    EXPECT_FALSE(button.activeSelf());
    Shell::GameSettings::Instance().isAutoCompleteSet = true;
    hud->VisibleButtonComplete(true);
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(HudFixture, ARaisedShieldRunsItsActionWhenTouched) {
    auto& less = runner.engine().CreateObject("Less");
    auto& full = runner.engine().CreateObject("Full");
    less.SetActive(false);
    full.SetActive(false);
    widgets.triggerLess = &less;
    widgets.triggerFull = &full;
    hud->Attach(widgets);
    int touched = 0;
    // False raises the "less" shield and true the "full" one. The action is kept and runs when the
    // shield is touched, not when it is raised.
    hud->setTrigger(false, [&touched] { ++touched; });
    EXPECT_TRUE(less.activeSelf());
    EXPECT_FALSE(full.activeSelf());
    hud->triggerClick();
    EXPECT_EQ(touched, 1);
    // Raising the other one keeps the first up: only HideTrigger lowers.
    hud->setTrigger(true, nullptr);
    EXPECT_TRUE(less.activeSelf());
    EXPECT_TRUE(full.activeSelf());
    // The second setTrigger replaced the action with an empty one, so this touch does nothing: it
    // neither calls the old action, which would make the count 2, nor fails on the empty one.
    hud->triggerClick();
    EXPECT_EQ(touched, 1);
    hud->HideTrigger();
    EXPECT_FALSE(less.activeSelf());
    EXPECT_FALSE(full.activeSelf());
}

TEST_F(HudFixture, TaskMessagesShowAndHideTheirKindOfRedPoint) {
    auto& daily = runner.engine().CreateObject("Daily Point");
    auto& online = runner.engine().CreateObject("Online Point");
    auto& gift = runner.engine().CreateObject("Next Login Gift");
    // The red points start hidden and the gift button is left as created, so each check below
    // needs a real change made by a message.
    daily.SetActive(false);
    online.SetActive(false);
    widgets.redPoints.daily.push_back(&daily);
    widgets.redPoints.online.push_back(&online);
    widgets._nextLoginGift.push_back(&gift);
    hud->Attach(widgets);
    // Sent through the facade and not called on the display, so this also tests that the display
    // listens for these messages.
    Frame::Facade::Send(Frame::NotiConst::HUD_DAILYTASK_INFO, true);
    EXPECT_TRUE(daily.activeSelf());
    EXPECT_FALSE(online.activeSelf());
    Frame::Facade::Send(Frame::NotiConst::HUD_ONLINETASK_INFO, true);
    // Turning the daily points off while the online ones are on shows that neither kind touches
    // the other.
    Frame::Facade::Send(Frame::NotiConst::HUD_DAILYTASK_INFO, false);
    EXPECT_FALSE(daily.activeSelf());
    EXPECT_TRUE(online.activeSelf());
    // This message carries no flag: whether the gift button shows is settled by the display, not
    // by the sender.
    Frame::Facade::Send(Frame::NotiConst::HUD_NEXTLOGINGIFT_INFO);
    EXPECT_FALSE(gift.activeSelf());
}

// The calendar flag is looked at first: with both flags set the mode is DAILY. A deal number of 0
// means there is no number to show, and the label is then empty even when a difficulty is given.
TEST_F(HudFixture, ModeAndDealLabels) {
    struct Case {
        bool calendar, random;
        const char* text;
    };
    for (const Case c :
         {Case{true, true, "DAILY"}, Case{false, true, "RANDOM"}, Case{false, false, "WINNING"}}) {
        Shell::GameSettings::Instance().isCalendarGame = c.calendar;
        Shell::GameSettings::Instance().randomDeal = c.random;
        EXPECT_EQ(HUDController::GameModeText(), c.text);
    }
    EXPECT_EQ(HUDController::DealText(1385), "Deal 1385");
    EXPECT_EQ(HUDController::DealText(0), "");
    EXPECT_EQ(HUDController::DealText(12, "Hard"), "Deal 12 \u00b7 Hard");
    EXPECT_EQ(HUDController::DealText(0, "Hard"), "");
}

// The table's own words go through the catalogue: German shows German, with the plural the
// count asks for, and the pseudo language marks every one, so none is left in English.
TEST(HUDTexts, TheTableWordsFollowTheLanguage) {
    using Platform::Translate::Use;
    // There is no fixture to reset the settings here, so both flags that GameModeText reads are
    // set before each reading.
    auto& settings = Shell::GameSettings::Instance();
    // The shown text is held as a std::string because the functions return it by value; a pointer
    // into such a result would dangle by the time of the loop.
    struct Case {
        std::string shown;
        const char* german;
    };
    Use({"de"}, SOLITAIRE_PO_DIR);
    settings.isCalendarGame = false;
    settings.randomDeal = true;
    // The mode depends on the settings at the moment of the call, so each one is read out while
    // its flags are set and compared later with the rest.
    const std::string randomMode = HUDController::GameModeText();
    settings.isCalendarGame = true;
    const std::string dailyMode = HUDController::GameModeText();
    settings.isCalendarGame = false;
    settings.randomDeal = false;
    const std::string winningMode = HUDController::GameModeText();
    // The number picks the plural: 1 gives Zug, 3 gives Züge. DealText also translates the
    // difficulty it is handed, Hard to Schwer. The result line splits the total, 1234, into 1234 -
    // 200 = 1034 and the bonus.
    const Case german[] = {
        {StatusBar::MoveText(12), "Züge:12"},
        {StatusBar::TimeText(61), "Zeit:01:01"},
        {StatusBar::ScoreText(-5), "Punkte:-5"},
        {HUDController::DealText(12, "Hard"), "Spiel 12 \u00b7 Schwer"},
        {randomMode, "ZUFALL"},
        {dailyMode, "TÄGLICH"},
        {winningMode, "LÖSBAR"},
        {StageManager::UndosBackText(1), "1 Zug zurück"},
        {StageManager::UndosBackText(3), "3 Züge zurück"},
        {StageManager::ResultScoreText(1234, 200), "1234\n<size=26>1034 + 200 Bonus</size>"},
    };
    for (const Case& c : german)
        EXPECT_EQ(c.shown, c.german);

    Use({"pseudo"}, SOLITAIRE_PO_DIR);
    // The pseudo language puts brackets around what it translates, so a text without a '[' was put
    // together without the catalogue.
    for (const std::string& shown :
         {StatusBar::MoveText(12), StatusBar::TimeText(61), StatusBar::ScoreText(3),
          HUDController::DealText(12, "Hard"), HUDController::GameModeText(),
          StageManager::UndosBackText(2), StageManager::ResultScoreText(1234, 200)})
        EXPECT_NE(shown.find('['), std::string::npos)
            << shown << " did not go through the catalogue";

    // The language holds for the whole process, and other tests compare English texts. The checks
    // above don't stop the test when they fail, so this line is still reached.
    Platform::Translate::UseEnglish();
    EXPECT_EQ(StageManager::UndosBackText(1), "1 undo back");
    EXPECT_EQ(StageManager::UndosBackText(2), "2 undos back");
}

}  // namespace
