// The shell around the table on the booted game, through real taps: the main menu and the
// settings window, the display's restart and give-up controls, and the faults found by trying
// the game as a new player (a new deal that dealt the same cards, a menu that emptied the undo
// history, windows shown twice per press, a replay layout that outlived its replay, a daily
// offer that came back at every deal, a guide that forgot the online screen, special cards that
// paid nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BootedTable.h"
#include "RecordingSpeech.h"
#include "app/stage/SpokenTable.h"
#include "calendar/DealFile.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/OnlineTaskScreen.h"
#include "frame/core/AppConfig.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/GuideScreen.h"
#include "match/DealChoice.h"
#include "platform/input/Keys.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Resources.h"
#include "screens/SettingsScreen.h"
#include "services/MyMeridian.h"
#include "services/SDKManager.h"
#include "settings/Sound.h"
#include "settings/StatsSettings.h"
#include "view/CardItem.h"
#include "view/HideBottomPanelAnim.h"

namespace {

using E2ETest::BootedTable;

// Helpers that work the booted game as a player does: find a shown control by name, tap its
// middle, wait for the windows to rest. An assertion that fails in a helper leaves only that
// helper, so tests check HasFatalFailure() where going on would make no sense. Nearly all helpers
// reach into live singletons and so need a Boot() first.
class ShellTest : public BootedTable {
protected:
    // Not const, unlike a plain reader: several tests write into the record to set up a state,
    // such as a due daily box.
    static Economy::PlayerData& Player() {
        return *Economy::GameDataManager::Instance().mPlayerData;
    }
    static HUDController& Hud() { return *HUDController::instance; }
    static Frame::PopUpManager& PopUp() { return *Frame::PopUpManager::Instance(); }
    // The number of open windows the back key knows about. It has to return to 0 once everything
    // is closed, otherwise the next press of the key would be meant for a window that is gone.
    static std::size_t BackCount() { return Frame::BackScreen::instance()->count(); }
    // The cast is not checked at run time. It holds only while the booted game's video provider is
    // a LocalRewardedVideo.
    static Platform::LocalRewardedVideo& Video() {
        return static_cast<Platform::LocalRewardedVideo&>(
            Services::SDKManager::Instance()->myMeridian()->provider());
    }
    // The length of the video plus a margin of 0.7 s, in which the game can act on its end.
    void WatchVideo() { runner->RunFor(Video().seconds() + 0.7); }

    // The shown object called `name` under `root`, or null.
    static const Platform::GameObject* Shown(const Platform::GameObject* root,
                                             const std::string& name) {
        // An inactive object ends the search of its whole branch, so a control inside a closed
        // window is never found, even when its own flag is on.
        if (!root || !root->activeInHierarchy()) return nullptr;
        if (root->name() == name) return root;
        // Depth first and in child order: when several shown objects carry the name, the first one
        // met wins.
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (const auto* found = Shown(&root->child(i), name)) return found;
        return nullptr;
    }
    // Takes a pointer to the manager's member, so a test can name a window without holding on to
    // it. A window that does not exist counts as not open.
    static bool Open(Platform::Handle<Platform::GameObject> Frame::PopUpManager::*window) {
        const Platform::GameObject* w = (PopUp().*window).Get();
        return w && w->activeInHierarchy();
    }
    // Taps the shown control `name` of the display or of the open window `window`.
    void TapControl(const std::string& name,
                    Platform::Handle<Platform::GameObject> Frame::PopUpManager::*window = nullptr) {
        // With no window given the search starts at the display. A window that is missing gives a
        // null root, for which Shown() finds nothing.
        const Platform::GameObject* root = window ? (PopUp().*window).Get() : &Hud().gameObject();
        const auto at = Middle(Shown(root, name));
        ASSERT_TRUE(at) << "no shown \"" << name << "\" to tap";
        TapAt(*at);
    }
    void TapDialogButton(const std::string& label) {
        // Waits for the windows to rest as well as for the button, since a dialog that is still
        // flying in would carry the button away from the tapped point.
        ASSERT_TRUE(runner->RunUntil([&] { return ButtonPoint(label) && WindowsAtRest(); }, 3))
            << "no dialog button \"" << label << "\"";
        // The point is asked for again after the wait, so the tap goes to where the button finally
        // stands.
        TapAt(*ButtonPoint(label));
    }
    void AtRest() {
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        runner->RunFor(0.3);
    }
    void OpenMenu() {
        TapControl("Menu");
        AtRest();
        ASSERT_TRUE(Open(&Frame::PopUpManager::mainMenuScreen)) << "the menu button opened nothing";
    }
    void OpenSettings() {
        TapControl("Settings");
        AtRest();
        ASSERT_TRUE(Open(&Frame::PopUpManager::settingScreen))
            << "the settings button opened nothing";
    }
    void Back() {
        runner->Key(Platform::Keys::Back);
        // The key needs frames to be handled. Without them AtRest() could be satisfied by the
        // windows as they were before the press.
        runner->RunFrames(2);
        AtRest();
    }
    // The first stored string of the deal serves as its fingerprint: equal strings mean the same
    // cards. It is returned as a copy, so a value kept from before a new deal does not change with
    // it.
    static std::string DealPair() { return Shell::GameSettings::Instance().calendarData[0]; }
    void ExpectANewDeal(const std::string& before) {
        // Waits for the changed fingerprint and a quiet table together. Right after the command
        // the old deal may still lie there, ready and not busy.
        ASSERT_TRUE(runner->RunUntil(
            [&] { return DealPair() != before && Table().ready() && !Table().busy(); }, 10))
            << "the same cards were dealt again";
        // Every caller has booted pair 0, so a new deal must not be that pair again.
        EXPECT_NE(Stage().dealtPairIndex(), std::optional<int>(0));
        EXPECT_EQ(View().GetAllCards(), EngineListing());
    }

public:
    // The ways to a new deal, as a player takes them.
    void PressN() {
        // This and the next two are public because a test takes their addresses as
        // &ShellTest::PressN and so on. C++ does not allow that from a derived class for protected
        // members.
        runner->Key('n');
        runner->RunFrames(2);
    }
    void MenuNewGame() {
        OpenMenu();
        if (HasFatalFailure()) return;
        TapControl("Menu New Game", &Frame::PopUpManager::mainMenuScreen);
    }
    // The display's Restart control does not deal by itself. It opens the change-again window,
    // whose New Deal button is the one meant here.
    void ChangeAgainNewDeal() {
        TapControl("Restart");
        AtRest();
        TapControl("New Deal", &Frame::PopUpManager::_changeAgainScreen);
    }

protected:
    // Cards in a pile hang on each other as parent and child, so the waste is read by walking from
    // its root, -300, down the chain. The card drawn last comes last, and an empty waste gives an
    // empty list.
    static std::vector<int> Waste() {
        std::vector<int> ids;
        CardItem* root = View().FindCardItemObject(-300);
        for (CardItem* c = root ? root->childCard() : nullptr; c; c = c->childCard())
            ids.push_back(c->Id);
        return ids;
    }
};

// ----- faults ------------------------------------------------------------------------------------

TEST_F(ShellTest, ANewDealFromTheKeyTheMenuOrTheChangeAgainWindowDealsANewPair) {
    // One row for each way to a new deal. Every way gets its own boot, so none of them starts from
    // what the previous one left.
    struct Case {
        const char* way;
        void (ShellTest::*act)();
    };
    const Case cases[] = {
        {"key N", &ShellTest::PressN},
        {"menu New Game", &ShellTest::MenuNewGame},
        {"change-again New Deal", &ShellTest::ChangeAgainNewDeal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Boot(0, 1);
        Settle();
        const std::string before = DealPair();
        // An empty fingerprint would differ from any later one and let ExpectANewDeal() pass on
        // the old cards.
        ASSERT_FALSE(before.empty());
        (this->*c.act)();
        if (HasFatalFailure()) return;
        ExpectANewDeal(before);
        // The menu and change-again windows must be taken off the count when the deal closes them,
        // not only when the back key does.
        EXPECT_EQ(BackCount(), 0u) << "a window was left counted";
        Restart();
    }
}

TEST_F(ShellTest, TheMenuAndBackKeepTheDealItsCountersAndItsUndoSteps) {
    Boot(0, 1);
    Settle();
    // Two draws from the stock give the deal something to lose: undo steps, a move count and cards
    // on the waste.
    Tap(-100);
    Settle();
    Tap(-100);
    Settle();
    const auto listing = View().GetAllCards();
    const auto undoable = Stage().executor.executedCommands.size();
    const auto moves = Player().mMoves;
    ASSERT_GT(undoable, 0u);
    OpenMenu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(BackCount(), 1u);
    TapControl("Menu Play", &Frame::PopUpManager::mainMenuScreen);
    AtRest();
    EXPECT_FALSE(Open(&Frame::PopUpManager::mainMenuScreen));
    EXPECT_EQ(BackCount(), 0u);
    // The listing covers all cards in their piles, so a new deal or a restart of this one would
    // both show up as a difference.
    EXPECT_EQ(View().GetAllCards(), listing) << "Play dealt again";
    EXPECT_EQ(Stage().executor.executedCommands.size(), undoable) << "the undo steps are gone";
    EXPECT_EQ(Player().mMoves, moves);
    EXPECT_TRUE(Stage().CheckCanUndoCommands());
}

TEST_F(ShellTest, OnePressOpensOneWindowAndCountsOnceAndAMissingWindowCountsNothing) {
    Boot(0, 1);
    Settle();
    // Each window is opened once through its control and pressed a second time through the handler
    // itself, because an open window covers the control.
    struct Case {
        const char* control;
        void (HUDController::*press)();
        Platform::Handle<Platform::GameObject> Frame::PopUpManager::*window;
    };
    const Case cases[] = {
        {"Menu", &HUDController::OnBackToMenuPressed, &Frame::PopUpManager::mainMenuScreen},
        {"Settings", &HUDController::OnOptionsPressed, &Frame::PopUpManager::settingScreen},
        {"Restart", &HUDController::OnRestGame, &Frame::PopUpManager::_changeAgainScreen},
        {"Skin Shop", &HUDController::OnSkinShopPressed, &Frame::PopUpManager::SkinShopScreen},
        {"Wheel", &HUDController::OnLuckPanelPressed, &Frame::PopUpManager::LuckPanelScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // A window may be absent from the game. Then neither its control may be shown nor its
        // handler leave anything on the back count.
        if ((PopUp().*c.window).Get() == nullptr) {
            // A window this build has not got: its control is absent, a press counts nothing.
            EXPECT_FALSE(Shown(&Hud().gameObject(), c.control)) << "a control that opens nothing";
            (Hud().*c.press)();
            runner->RunFrames(2);
            EXPECT_EQ(BackCount(), 0u);
            continue;
        }
        TapControl(c.control);
        AtRest();
        ASSERT_TRUE(Open(c.window));
        EXPECT_EQ(PopUp().animator->windowsCount(), 1u) << "shown twice";
        EXPECT_EQ(BackCount(), 1u);
        // A second press (a double tap through the veil) changes nothing.
        (Hud().*c.press)();
        // The second press must neither add the window to the animator again nor raise the back
        // count. A count of 2 would need two presses of the back key to clear.
        AtRest();
        EXPECT_EQ(PopUp().animator->windowsCount(), 1u);
        EXPECT_EQ(BackCount(), 1u);
        Back();
        EXPECT_FALSE(Open(c.window)) << "the back key did not close it";
        EXPECT_EQ(BackCount(), 0u);
    }
    // With no window counted the back key asks whether to quit, and quits only when told.
    runner->Key(Platform::Keys::Back);
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Quit") && WindowsAtRest(); }, 3))
        << "the back key on the bare table did not ask";
    EXPECT_FALSE(runner->engine().quitRequested());
    TapAt(*ButtonPoint("Quit"));
    runner->RunFrames(2);
    // The two frames may already have carried the engine from the request to the shut-down, so
    // either state proves the quit.
    EXPECT_TRUE(runner->engine().quitRequested() || runner->engine().isShutDown());
}

// The parameter is the label of the button that answers the replay's dialog. Both answers have to
// bring the normal panels back.
class ReplayDialogTest : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReplayDialogTest, TheReplayLayoutEndsWithTheReplaysDialog) {
    Boot(2, 1);
    Settle();
    TapControl("Solution");
    ASSERT_TRUE(runner->RunUntil([] { return Stage().IsSolutionPlaying(); }, 3));
    runner->RunFor(0.5);
    EXPECT_FALSE(Hud().topPanelPortrait->activeSelf()) << "no replay layout";
    // The replay plays the whole stored solution before its dialog comes, hence the long limit.
    // "Restart" is waited for whichever answer is tested, as the dialog carries both buttons.
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Restart") && WindowsAtRest(); }, 120))
        << "the replay's dialog never came";
    TapAt(*ButtonPoint(GetParam()));
    ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 10));
    runner->RunFor(0.5);
    // During the replay the top panel is hidden and the solution buttons stand in for the main
    // ones. All three have to be switched back, each being a separate object.
    EXPECT_TRUE(Hud().topPanelPortrait->activeSelf()) << "the top panel stays hidden";
    EXPECT_TRUE(Hud().bottomPanel->mainButtonsContainer->activeSelf())
        << "the main buttons stay hidden";
    EXPECT_FALSE(Hud().bottomPanel->solutionButtonsContainer->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplayDialogTest, ::testing::Values("New Game", "Restart"),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "New Game" becomes "NewGame".
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ShellTest, ADueDailyBoxIsNotOfferedAgainAtEveryRestartOrNewDeal) {
    Boot(0, 1);
    Settle();
    // Progress made and no box recorded as taken: the state in which the daily box is due. It is
    // set after the first deal, so only the restart and the new deal below could offer it.
    Player().mDialyProgress = 3;
    Player().mDialyBox.clear();
    Stage().OnRestartPressed();
    Settle();
    // An offer would open a moment after the table comes to rest, so the check waits a second
    // before saying that there was none.
    runner->RunFor(1);
    EXPECT_FALSE(Open(&Frame::PopUpManager::ShowRewardScreen)) << "offered at the restart";
    Stage().OnNewGamePressed();
    Settle();
    runner->RunFor(1);
    EXPECT_FALSE(Open(&Frame::PopUpManager::ShowRewardScreen)) << "offered at the new deal";
}

TEST_F(ShellTest, ClosingTheGuideLetsTheOnlineScreenOpenAgain) {
    Boot(0, 1);
    Settle();
    // The day's gifts were seen earlier in the sitting.
    Player().mShowOnlieScreen = true;
    PopUp().ShowGuideScreen();
    AtRest();
    Platform::GameObject* guide = PopUp().guideScreen.Get();
    ASSERT_TRUE(guide && guide->activeInHierarchy());
    // Calls the guide's own close handler, which has to clear the seen mark set above. While that
    // mark stands, the online screen would stay closed.
    guide->GetComponent<Frame::GuideScreen>()->OnClose();
    AtRest();
    EXPECT_TRUE(Open(&Frame::PopUpManager::_onlineTaskScreen))
        << "the guide's close did not look for the gifts again";
}

// The first special card of `type` still face down in a column.
CardItem* FaceDownSpecial(eCardType type) {
    // Pile roots and cards already turned are passed over, because only turning a face-down card
    // brings its offer. Null means that no such card is left, which the callers assert against.
    for (const auto& [id, card] : SolitaireStageViewHelperClass::instance()->cardsOnStage)
        if (card && !card->isRoot && card->mCardType == type && !card->isOppened) return card;
    return nullptr;
}

TEST_F(ShellTest, SpecialCardsPayAndRedCardsShowCashOnlyInCashMode) {
    for (const bool cash : {false, true}) {
        SCOPED_TRACE(cash ? "cash mode" : "plain mode");
        // Set before Boot(), so the whole start, including the choice of the card backs, already
        // runs in the mode under test.
        config[Frame::AppConfig::kInstallStatus] = cash ? "Non-organic" : "Organic";
        Boot(0, 1);
        Settle();
        CardItem* red = FaceDownSpecial(eCardType::red);
        ASSERT_NE(red, nullptr) << "no red card dealt";
        // The back is checked while the card still lies face down: in plain mode a red card must
        // not be told from the others.
        EXPECT_EQ(red->backSpriteName(), cash ? CardItem::RED_BACK_SPRITE : CardItem::BACK_SPRITE);
        red->openCardAnim(true);
        runner->RunFor(0.5);
        EXPECT_EQ(Open(&Frame::PopUpManager::ShowRewardScreen), cash)
            << "a red card offers cash exactly in cash mode";
        // In cash mode the red card has left the reward screen open. It has to go first, or the
        // check of the gold card would pass on the red card's offer.
        CloseTheDailyOffer();
        CardItem* gold = FaceDownSpecial(eCardType::gold);
        ASSERT_NE(gold, nullptr) << "no gold card dealt";
        gold->openCardAnim(true);
        runner->RunFor(0.5);
        ASSERT_TRUE(Open(&Frame::PopUpManager::ShowRewardScreen)) << "a gold card paid nothing";
        const auto* offer =
            PopUp().ShowRewardScreen.Get()->GetComponent<Economy::ShowRewardScreen>();
        EXPECT_EQ(offer->kind(), std::optional(Economy::ResourceType::GOLD));
        // The gold amount varies, so it is held to its range: 25 and 75 are both allowed.
        EXPECT_GE(offer->value(), 25);
        EXPECT_LE(offer->value(), 75);
        Restart();
    }
}

// ----- the display's restart and give-up controls ------------------------------------------------

TEST_F(ShellTest, TheRestartButtonsVideoDealsTheSameCardsAgainFromTheirStart) {
    // The tests that go on to WatchVideo() boot with "available" as the third argument.
    Boot(0, 1, "available");
    Settle();
    // The drawn card is the mark of a deal in progress. The empty waste further down is what shows
    // that the same cards were dealt again from the start.
    Tap(-100);
    Settle();
    const std::string dealt = DealPair();
    TapControl("Restart");
    AtRest();
    TapControl("Yes", &Frame::PopUpManager::_changeAgainScreen);
    WatchVideo();
    ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 10));
    EXPECT_FALSE(Open(&Frame::PopUpManager::_changeAgainScreen));
    EXPECT_EQ(DealPair(), dealt);
    EXPECT_TRUE(Waste().empty()) << "the deal did not start over";
    EXPECT_FALSE(Stage().CheckCanUndoCommands());
    EXPECT_EQ(BackCount(), 0u);
}

TEST_F(ShellTest, TheNoHintBannerGivesTheDealUpAsPlayedNotWon) {
    Boot(0, 1);
    Settle();
    Platform::GameObject* banner = Hud().noHintsDetected.front();
    // The banner is switched on by hand, which spares the test from playing a deal into a dead
    // end.
    banner->SetActive(true);
    TapAt(*Middle(banner));
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("New Game") && WindowsAtRest(); }, 3))
        << "giving up brought no result window";
    // Giving up leads to the same kind of result window as a win, so the win counter and the win
    // flag are checked separately.
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(Stage().managerLogic.isGameWin);
    EXPECT_FALSE(banner->activeSelf());
}

// ----- the settings window ----------------------------------------------------------------------

TEST_F(ShellTest, EverySwitchActsOnTheRunningTable) {
    Boot(0, 1);
    Settle();
    auto& s = Shell::GameSettings::Instance();
    // Noted before the hand is switched. The stock is expected at another x afterwards, whichever
    // side it started on.
    const float stockX = PointOf(-100).x;
    ASSERT_TRUE(s.isSoundSet);
    OpenSettings();
    if (HasFatalFailure()) return;
    // One tap on each row flips it: left hand goes on, and tap to move, hints and sound go off.
    for (const char* row : {"Left Hand", "Tap To Move", "Auto Hints", "Sound"})
        TapControl(row, &Frame::PopUpManager::settingScreen);
    runner->RunFor(0.3);
    EXPECT_TRUE(s.isHandSet);
    EXPECT_FALSE(s.isAutoTapMoveSet);
    EXPECT_FALSE(s.isAutoHintSet);
    EXPECT_FALSE(s.isSoundSet);
    EXPECT_FALSE(Shell::Sound::Instance().IsMusicOn()) << "sound off left the music playing";
    TapControl("Settings Back", &Frame::PopUpManager::settingScreen);
    AtRest();
    EXPECT_FALSE(Open(&Frame::PopUpManager::settingScreen));
    EXPECT_EQ(BackCount(), 0u);
    Settle();
    // The piles move once the table has settled.
    runner->RunFor(1.5);
    EXPECT_NE(PointOf(-100).x, stockX) << "the left hand did not move the piles";
    // Tap to move off: a tap on the Ace of Hearts leaves it in its column.
    const int ace = 14;
    const int root = RootOf(ace);
    // The card has to lie in a column, roots -105 to -111, before the tap. Only there does an
    // unchanged root show that the tap did nothing.
    ASSERT_GE(root, -111);
    ASSERT_LE(root, -105);
    Tap(ace);
    Settle();
    EXPECT_EQ(RootOf(ace), root) << "a tap moved the card";
    // Hints off: no card blinks after the idle time.
    runner->RunFor(12);
    EXPECT_TRUE(View().blinkCards.empty()) << "a hint blinked";
}

// A kill (or a hang-up) right after a switch, with the settings window still open, lost it:
// a switch is stored when it changes.
TEST_F(ShellTest, EverySwitchIsStoredAsItChangesAndOutlivesAKill) {
    Boot(0, 1);
    Settle();
    auto& s = Shell::GameSettings::Instance();
    // Ties each row's label to the settings field it flips, so the same table drives the taps and
    // the check after the kill.
    const struct {
        const char* row;
        bool Shell::GameSettings::*field;
    } rows[] = {
        {"Left Hand", &Shell::GameSettings::isHandSet},
        {"Tap To Move", &Shell::GameSettings::isAutoTapMoveSet},
        {"Auto Hints", &Shell::GameSettings::isAutoHintSet},
        {"Sound", &Shell::GameSettings::isSoundSet},
    };
    std::vector<bool> before;
    for (const auto& r : rows)
        before.push_back(s.*r.field);
    OpenSettings();
    if (HasFatalFailure()) return;
    for (const auto& r : rows)
        TapControl(r.row, &Frame::PopUpManager::settingScreen);
    runner->RunFor(0.3);
    // The window is still open and the game gets no orderly end. Whatever the next boot knows of
    // the switches was written when they were tapped.
    KillKeepingTheDisk();
    Boot(std::nullopt, std::nullopt);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(Shell::GameSettings::Instance().*rows[i].field, !before[i]) << rows[i].row;
}

TEST_F(ShellTest, AConfirmedScoringChangeDealsAVegasDealAndCancelRestoresTheMode) {
    Boot(0, 1, "available");
    Settle();
    auto& s = Shell::GameSettings::Instance();
    OpenSettings();
    if (HasFatalFailure()) return;
    // The mode is tried twice. The first try is cancelled and must leave no trace, so that the
    // second starts from standard scoring again.
    TapControl("Scoring Vegas", &Frame::PopUpManager::settingScreen);
    TapDialogButton("Cancel");
    AtRest();
    EXPECT_TRUE(s.isStandardSet) << "cancel kept the new mode";
    EXPECT_FALSE(s.isVegasSet);
    const std::string before = DealPair();
    TapControl("Scoring Vegas", &Frame::PopUpManager::settingScreen);
    TapDialogButton("Play");
    WatchVideo();
    // Changing the scoring replaces the deal, unlike a change of the draw, because the old cards
    // were begun under the other rules.
    ExpectANewDeal(before);
    EXPECT_TRUE(s.isVegasSet);
    EXPECT_FALSE(Open(&Frame::PopUpManager::settingScreen)) << "the settings window stays open";
    EXPECT_EQ(BackCount(), 0u);
    // The deal is played and counted as a Vegas deal (draw one).
    EXPECT_EQ(ManagerLogic::GetSolitaireType(), 2);
    const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
    ASSERT_NE(stats, nullptr);
    // Read before the first move, since a deal is counted only once it is touched. The draw from
    // the stock below is what raises entry 2 by one.
    const auto played = stats->gamesPlayed[2];
    Tap(-100);
    Settle();
    EXPECT_EQ(stats->gamesPlayed[2], played + 1) << "the new deal is not counted as Vegas";
}

TEST_F(ShellTest, AConfirmedDrawChangeKeepsTheDealAndTheNextDealDrawsThree) {
    Boot(0, 1, "available");
    Settle();
    auto& s = Shell::GameSettings::Instance();
    const std::string dealt = DealPair();
    OpenSettings();
    if (HasFatalFailure()) return;
    TapControl("Draw Draw 3", &Frame::PopUpManager::settingScreen);
    TapDialogButton("Play");
    WatchVideo();
    // The setting changes at once, but the cards on the table stay. Only the deal asked for from
    // the menu afterwards draws three.
    EXPECT_FALSE(s.isOneCardSet);
    EXPECT_EQ(DealPair(), dealt) << "the deal on the table was replaced";
    TapControl("Settings Back", &Frame::PopUpManager::settingScreen);
    AtRest();
    OpenMenu();
    if (HasFatalFailure()) return;
    TapControl("Menu New Game", &Frame::PopUpManager::mainMenuScreen);
    ExpectANewDeal(dealt);
    Tap(-100);
    Settle();
    // A single tap on the stock, so three cards on the waste can only come from the draw-three
    // rule.
    EXPECT_EQ(Waste().size(), 3u) << "the new deal does not draw three";
}

}  // namespace

namespace {

TEST_F(ShellTest, TheChallengeLockKeepsTheDrawOfADailyChallenge) {
    Boot(0, 1, "available");
    Settle();
    auto& s = Shell::GameSettings::Instance();
    // Marks the running deal as a draw-one challenge by hand. The lock compares the current draw
    // with calendarIsOneCardSet, so no calendar has to be opened.
    s.isCalendarGame = true;
    s.calendarIsOneCardSet = true;
    OpenSettings();
    if (HasFatalFailure()) return;
    TapControl("Draw Draw 3", &Frame::PopUpManager::settingScreen);
    TapDialogButton("Close");
    AtRest();
    EXPECT_TRUE(s.isOneCardSet) << "the draw changed during a challenge";
    EXPECT_TRUE(Open(&Frame::PopUpManager::settingScreen));
    // A draw that differs all the same (changed elsewhere) holds the window until put back.
    s.isOneCardSet = false;
    TapControl("Settings Back", &Frame::PopUpManager::settingScreen);
    AtRest();
    EXPECT_TRUE(Open(&Frame::PopUpManager::settingScreen))
        << "left with the challenge's draw changed";
    // Closing this dialog puts the challenge's draw back but leaves the settings open. A second
    // tap on Settings Back then gets out, as nothing differs any more.
    TapDialogButton("Close");
    AtRest();
    EXPECT_TRUE(s.isOneCardSet);
    EXPECT_TRUE(Open(&Frame::PopUpManager::settingScreen));
    TapControl("Settings Back", &Frame::PopUpManager::settingScreen);
    AtRest();
    EXPECT_FALSE(Open(&Frame::PopUpManager::settingScreen));
    EXPECT_EQ(BackCount(), 0u);
}

TEST_F(ShellTest, TheCumulativeScoreIsResetOnlyAfterOk) {
    Boot(0, 1);
    Settle();
    auto& s = Shell::GameSettings::Instance();
    // Two different values other than 0, so a reset that touched only one of the draws would be
    // noticed.
    s.scoreComulativeVegasOne = 40;
    s.scoreComulativeVegasThree = 12;
    OpenSettings();
    if (HasFatalFailure()) return;
    TapControl("Reset Cumulative", &Frame::PopUpManager::settingScreen);
    TapDialogButton("Cancel");
    AtRest();
    EXPECT_EQ(s.scoreComulativeVegasOne, 40);
    TapControl("Reset Cumulative", &Frame::PopUpManager::settingScreen);
    TapDialogButton("Ok");
    AtRest();
    EXPECT_EQ(s.scoreComulativeVegasOne, 0);
    EXPECT_EQ(s.scoreComulativeVegasThree, 0);
    // The dialog lies on top of the settings window, and answering it must close the dialog alone.
    EXPECT_TRUE(Open(&Frame::PopUpManager::settingScreen)) << "the dialog took the window with it";
}

TEST_F(ShellTest, PortraitAndLandscapeTurnTheWindowAndAutomaticLeavesIt) {
    std::vector<bool> turns;
    // Stands in for the real window and records each request: true for portrait, false for
    // landscape.
    screen.turnWindow = [&turns](bool portrait) { turns.push_back(portrait); };
    Boot(0, 1);
    Settle();
    EXPECT_TRUE(turns.empty()) << "the start turned the window";
    OpenSettings();
    if (HasFatalFailure()) return;
    using O = Shell::GameSettings::OrientationType;
    auto& s = Shell::GameSettings::Instance();
    TapControl("Orientation Landscape", &Frame::PopUpManager::settingScreen);
    EXPECT_EQ(s.orientationType, O::LandSpace);
    TapControl("Orientation Auto", &Frame::PopUpManager::settingScreen);
    EXPECT_EQ(s.orientationType, O::Auto);
    TapControl("Orientation Portrait", &Frame::PopUpManager::settingScreen);
    EXPECT_EQ(s.orientationType, O::Portrait);
    // Landscape, then portrait. The choice of Auto in between must not have asked for a turn, so
    // there are two entries and not three.
    EXPECT_EQ(turns, (std::vector<bool>{false, true}));
    // The callback refers to the local vector, which ends with this body while the fixture's
    // screen lives on.
    screen.turnWindow = nullptr;
}

// The orientation marker tells the shape the window has: Auto until the player picks one, and
// the window's real shape when a picked one did not take (a window that cannot turn).
TEST_F(ShellTest, TheOrientationMarkerShowsWhatTheWindowIs) {
    // While this is false the window ignores every request, like one that cannot turn.
    bool turns = false;
    screen.turnWindow = [this, &turns](bool portrait) {
        const glm::ivec2 size = screen.size();
        // Swaps the sides only if the shape asked for is not the present one: 600 by 900 asked for
        // landscape becomes 900 by 600, asked for portrait it stays.
        if (turns && (size.y >= size.x) != portrait) screen.SetSize({size.y, size.x});
    };
    Boot(0, 1);
    Settle();
    OpenSettings();
    if (HasFatalFailure()) return;
    const auto* settings = PopUp().settingScreen.Get()->GetComponent<Shell::SettingsScreen>();
    // Joins the names of all markers that show, so two at once would read "PortraitAuto" and match
    // none of the expected values. The names follow the order of orientationObj.
    auto marked = [settings] {
        std::string on;
        const char* names[] = {"Portrait", "Landscape", "Auto"};
        for (std::size_t i = 0; i < 3; ++i)
            if (const auto* mark = settings->orientationObj[i].Get(); mark && mark->activeSelf())
                on += names[i];
        return on;
    };
    EXPECT_EQ(marked(), "Auto") << "a new player has chosen nothing";
    TapControl("Orientation Landscape", &Frame::PopUpManager::settingScreen);
    EXPECT_EQ(marked(), "Portrait") << "the window stayed portrait";
    turns = true;
    TapControl("Orientation Landscape", &Frame::PopUpManager::settingScreen);
    EXPECT_EQ(marked(), "Landscape");
    TapControl("Orientation Auto", &Frame::PopUpManager::settingScreen);
    EXPECT_EQ(marked(), "Auto");
    screen.turnWindow = nullptr;
    // The test has really turned the screen, so the fixture's size is put back.
    screen.SetSize({kWidth, kHeight});
}

TEST_F(ShellTest, TheDebugControlsComeOnlyWithTheDeveloperSwitchAndTheDeletionAsksFirst) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "developer" : "player");
        // Set before Boot(), so the menu is built with the switch already in its final state.
        developer = dev;
        Boot(0, 1);
        Settle();
        OpenMenu();
        if (HasFatalFailure()) return;
        const Platform::GameObject* menu = PopUp().mainMenuScreen.Get();
        EXPECT_EQ(Shown(menu, "Debug Clear") != nullptr, dev);
        EXPECT_EQ(Shown(menu, "Debug Calendar") != nullptr, dev);
        if (dev) {
            // An amount no fresh record would have, so a deletion in spite of Cancel could not go
            // unseen.
            Player().mGold = 1234;
            TapControl("Debug Clear", &Frame::PopUpManager::mainMenuScreen);
            TapDialogButton("Cancel");
            AtRest();
            EXPECT_EQ(Player().mGold, 1234);
            EXPECT_FALSE(runner->engine().quitRequested()) << "deleted without asking";
            TapControl("Debug Calendar", &Frame::PopUpManager::mainMenuScreen);
            EXPECT_EQ(Shell::GameSettings::Instance().startYear, 2016);
            EXPECT_EQ(Shell::GameSettings::Instance().startMonth, 11);
        }
        Restart();
    }
}

// The developer's deletion leaves a fresh install behind: the game closes and its shut-down
// writes nothing back (the player record, the tasks and the reminders came back from memory),
// and the deployment's solitaire.conf is kept.
TEST_F(ShellTest, DeletingEveryRecordLeavesNothingBehindButTheConfiguration) {
    developer = true;
    {
        // The inner block closes the file, and so writes it out, before the game boots and reads
        // it.
        std::ofstream conf(dir.path() / Frame::AppConfig::kFileName);
        conf << "install_status = Organic\n";
    }
    Boot(0, 1);
    Settle();
    // A move and some gold make sure there are match and player records in memory that the
    // shut-down could write back.
    Tap(-100);
    Settle();
    Player().mGold = 1234;
    OpenMenu();
    if (HasFatalFailure()) return;
    TapControl("Debug Clear", &Frame::PopUpManager::mainMenuScreen);
    TapDialogButton("Delete");
    runner->RunFrames(3);
    EXPECT_TRUE(runner->engine().quitRequested()) << "the game did not close";
    Restart();  // the shut-down, with every save it makes
    std::vector<std::string> left;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        // The folder's lock is no record: it keeps a second copy of the game out.
        if (f.path().filename() != Platform::FolderLock::kFileName)
            left.push_back(f.path().filename().string());
    // Exactly one name may be left. This catches a record that survived as well as a configuration
    // deleted with the rest.
    EXPECT_EQ(left, std::vector<std::string>{Frame::AppConfig::kFileName});
}

// ----- speaking the cards and the deal grade
// ------------------------------------------------------

class SettingsChoiceTest : public ShellTest {
protected:
    // Shared with every speech object the factory makes, so what was said can still be read after
    // the game that said it has ended.
    std::shared_ptr<PlatformTest::RecordingSpeech::Log> voice =
        std::make_shared<PlatformTest::RecordingSpeech::Log>();

    void SetUp() override {
        ShellTest::SetUp();
        // Set before any Boot(), because the booted game gets its voice from this factory.
        App::SpokenTable::speechFactory = [this] {
            return std::make_unique<PlatformTest::RecordingSpeech>(voice, true);
        };
    }
    void TearDown() override {
        // The factory is static and its lambda holds `this`, so it has to be cleared before the
        // fixture goes away.
        App::SpokenTable::speechFactory = nullptr;
        ShellTest::TearDown();
    }

    App::SpokenTable& Spoken() { return *runner->engine().FindComponentOfType<App::SpokenTable>(); }
    static const Shell::SwitchScript* SpeakSwitch() {
        const auto* screen = PopUp().settingScreen.Get()->GetComponent<Shell::SettingsScreen>();
        return screen ? screen->speakSwitch.Get() : nullptr;
    }
    // The deal grades whose marker shows on the open settings window.
    static std::vector<std::string> MarkedGrades() {
        std::vector<std::string> marked;
        for (const char* grade : {"Easy", "Medium", "Hard"})
            if (Shown(Shown(PopUp().settingScreen.Get(), std::string("Deals ") + grade), "Mark"))
                marked.emplace_back(grade);
        return marked;
    }
    void LeaveSettings() {
        TapControl("Settings Back", &Frame::PopUpManager::settingScreen);
        AtRest();
        ASSERT_FALSE(Open(&Frame::PopUpManager::settingScreen));
    }
    // Ends the game and starts it again on the stored records alone.
    void RestartTheGame() {
        Restart();
        // The settings object outlives the game inside the test process. Resetting it to its
        // defaults makes sure that whatever the boot shows was read from the disk.
        Shell::GameSettings::Instance() = Shell::GameSettings();
        Boot(0, 1);
        if (HasFatalFailure()) return;
        Settle();
    }
};

TEST_F(SettingsChoiceTest, TheSpeakSwitchTurnsSpeakingOnAndOffAndTheChoiceSurvivesARestart) {
    Boot(0, 1);
    Settle();
    ASSERT_FALSE(Spoken().turnedOn()) << "a new player starts with speaking off";
    OpenSettings();
    if (HasFatalFailure()) return;
    ASSERT_NE(SpeakSwitch(), nullptr);
    EXPECT_FALSE(SpeakSwitch()->isSwitchOn);
    TapControl("Speak Cards", &Frame::PopUpManager::settingScreen);
    EXPECT_TRUE(Spoken().speaking());
    EXPECT_TRUE(SpeakSwitch()->isSwitchOn);
    ASSERT_FALSE(voice->said.empty());
    EXPECT_EQ(voice->said.back(), "Speech on");
    TapControl("Speak Cards", &Frame::PopUpManager::settingScreen);
    EXPECT_FALSE(Spoken().turnedOn());
    EXPECT_FALSE(SpeakSwitch()->isSwitchOn);
    EXPECT_EQ(voice->said.back(), "Speech off");
    // The third tap leaves speaking on, which is what the first pass of the loop below expects to
    // find after its restart.
    TapControl("Speak Cards", &Frame::PopUpManager::settingScreen);
    LeaveSettings();
    if (HasFatalFailure()) return;

    // Each start reads the last choice, and the switch shows it.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "left on" : "left off");
        RestartTheGame();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Spoken().turnedOn(), on);
        OpenSettings();
        if (HasFatalFailure()) return;
        ASSERT_NE(SpeakSwitch(), nullptr);
        EXPECT_EQ(SpeakSwitch()->isSwitchOn, on);
        // Prepares the next pass: the first one finds speaking on and turns it off, the second
        // finds it off. So both choices are carried across a restart.
        TapControl("Speak Cards", &Frame::PopUpManager::settingScreen);
        EXPECT_EQ(Spoken().turnedOn(), !on);
        LeaveSettings();
        if (HasFatalFailure()) return;
    }
}

TEST_F(SettingsChoiceTest, HardMakesTheNextDealComeFromTheHardFileAndSurvivesARestart) {
    Boot(0, 1);
    Settle();
    auto& s = Shell::GameSettings::Instance();
    OpenSettings();
    if (HasFatalFailure()) return;
    EXPECT_EQ(MarkedGrades(), std::vector<std::string>{"Medium"});
    // Noted before the grade changes, to show first that the table keeps its deal and later that
    // the menu dealt another.
    const std::string onTable = DealPair();
    TapControl("Deals Hard", &Frame::PopUpManager::settingScreen);
    AtRest();
    EXPECT_EQ(s.GetDealGrade(), Shell::GameSettings::DealGrade::Hard);
    EXPECT_EQ(MarkedGrades(), std::vector<std::string>{"Hard"});
    EXPECT_EQ(DealPair(), onTable) << "the grade replaced the deal on the table";
    LeaveSettings();
    if (HasFatalFailure()) return;

    MenuNewGame();
    if (HasFatalFailure()) return;
    ExpectANewDeal(onTable);
    if (HasFatalFailure()) return;
    const std::string path = ManagerUtils::DealFilePath(s);
    // The expected path names Hard outright, so the comparison fails if the settings still led to
    // the file of another grade.
    EXPECT_EQ(path, ManagerUtils::DealFilePath(true, ManagerUtils::RecycleLimit(s),
                                               Shell::GameSettings::DealGrade::Hard));
    const Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
    const auto text = resources.LoadText(path);
    ASSERT_TRUE(text) << path;
    const auto pair = Stage().dealtPairIndex();
    ASSERT_TRUE(pair);
    // The pair on the table must equal the entry with the same index in the Hard file. A matching
    // path alone would not show that the cards came from it.
    EXPECT_EQ(s.calendarData, DealFile(*text).At(*pair)) << "not a deal of " << path;

    RestartTheGame();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Shell::GameSettings::Instance().GetDealGrade(), Shell::GameSettings::DealGrade::Hard);
    OpenSettings();
    if (HasFatalFailure()) return;
    EXPECT_EQ(MarkedGrades(), std::vector<std::string>{"Hard"});
    TapControl("Deals Easy", &Frame::PopUpManager::settingScreen);
    EXPECT_EQ(MarkedGrades(), std::vector<std::string>{"Easy"});
    EXPECT_EQ(Shell::GameSettings::Instance().GetDealGrade(), Shell::GameSettings::DealGrade::Easy);
}

}  // namespace
