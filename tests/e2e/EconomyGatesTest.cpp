// The economy's gates on the booted game: the rewarded-video stand-in plays by default and is
// seen, pays only a video watched to its end, ignores a second request while it plays and,
// turned off, takes every control whose only price is a video with it; a special card pays
// once per deal whatever undo or restart does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "KeyboardFixture.h"
#include "app/stage/VideoOverlay.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/GameData.h"
#include "economy/ShowRewardScreen.h"
#include "frame/windows/TipPanel.h"
#include "platform/input/Keys.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SDKManager.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"

namespace E2ETest {
namespace {

namespace Keys = Platform::Keys;

class EconomyGatesTest : public KeyboardFixture {
protected:
    static Platform::GameObject* RewardWindow() {
        return Frame::PopUpManager::Instance()->ShowRewardScreen.Get();
    }
    static Economy::ShowRewardScreen& Reward() {
        return *RewardWindow()->GetComponent<Economy::ShowRewardScreen>();
    }
    static bool Shown(const Platform::Handle<Platform::GameObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    }
    const Platform::GameObject* OverlayRoot() {
        auto* overlay = runner->engine().FindComponentOfType<App::VideoOverlay>();
        return overlay ? &overlay->gameObject() : nullptr;
    }
    // The wand with no charge left opens "Buy Tips", whose only price is a video.
    void OpenBuyTips() {
        Player().mMagicBanTime = 0;
        Press('w');
        ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
        ASSERT_TRUE(RewardWindow()->activeInHierarchy()) << "no Buy Tips";
    }
    void PressTheVideoButton() {
        const auto at = Middle(Reward().playADBtn.Get());
        ASSERT_TRUE(at);
        TapAt(*at);
    }
};

TEST_F(EconomyGatesTest, TheStandInVideoIsSeenAndPaysOnlyWhenWatchedToItsEnd) {
    Boot(0, 1, "");  // a default install: nothing said about videos
    Settle();
    // Watched to the end: the three wand charges are the player's.
    OpenBuyTips();
    if (HasFatalFailure()) return;
    PressTheVideoButton();
    ASSERT_TRUE(App::VideoOverlay::Showing());
    EXPECT_TRUE(ShownUnder(OverlayRoot(), "Video")) << "the video plays unseen";
    EXPECT_TRUE(ShownUnder(OverlayRoot(), "Close")) << "the video has no close mark";
    // Presses and keys during the video reach nothing under it.
    Press('u');
    TapAt(*Middle(Reward().playADBtn.Get()));
    WatchVideo();
    EXPECT_FALSE(App::VideoOverlay::Showing());
    Reward().OnExitBtnTrigger();
    runner->RunFor(1);
    EXPECT_EQ(Player().mMagicBanTime, 3) << "a watched video did not pay";

    // Closed before its end by its close mark: nothing.
    OpenBuyTips();
    if (HasFatalFailure()) return;
    PressTheVideoButton();
    ASSERT_TRUE(App::VideoOverlay::Showing());
    runner->RunFor(1);
    TapAt(*Middle(ShownUnder(OverlayRoot(), "Close")));
    runner->RunFor(1);
    EXPECT_FALSE(App::VideoOverlay::Showing());
    EXPECT_FALSE(Reward().rewardOwed());
    Reward().OnExitBtnTrigger();
    runner->RunFor(1);
    EXPECT_EQ(Player().mMagicBanTime, 0) << "a video closed early paid";

    // The window turned under a video: its close mark is still in its corner.
    OpenBuyTips();
    if (HasFatalFailure()) return;
    PressTheVideoButton();
    screen.SetSize({kHeight, kWidth});
    runner->RunFrames(3);
    const auto mark = Middle(ShownUnder(OverlayRoot(), "Close"));
    ASSERT_TRUE(mark);
    EXPECT_GT(mark->x, kHeight * 0.8f) << "the close mark left the corner";
    EXPECT_LT(mark->y, kWidth * 0.2f) << "the close mark left the corner";
    TapAt(*mark);
    runner->RunFor(1);
    EXPECT_FALSE(App::VideoOverlay::Showing());
    Reward().OnExitBtnTrigger();
    screen.SetSize({kWidth, kHeight});
    runner->RunFor(1);

    // Closed by Escape: nothing either, and the Escape closes nothing under the video.
    OpenBuyTips();
    if (HasFatalFailure()) return;
    PressTheVideoButton();
    runner->RunFor(1);
    Press(Keys::Escape);
    runner->RunFor(1);
    EXPECT_FALSE(App::VideoOverlay::Showing());
    EXPECT_TRUE(RewardWindow()->activeInHierarchy()) << "the Escape also closed the offer";
    EXPECT_FALSE(runner->engine().quitRequested());
}

TEST_F(EconomyGatesTest, ASecondPressWhileAVideoPlaysChangesNothing) {
    Boot(0, 1, "available");
    Settle();
    Tap(-100);
    Settle();
    // "Restart this deal?": Yes plays its video; Yes again (by the ring's Enter, which no
    // veil stops) must not replace it.
    Press('r');
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    Platform::GameObject* changeAgain = Frame::PopUpManager::Instance()->_changeAgainScreen.Get();
    ASSERT_TRUE(changeAgain && changeAgain->activeInHierarchy());
    auto* screen = changeAgain->GetComponent<Economy::ChangeAgainScreen>();
    screen->OnYesBtnTrigger();
    ASSERT_TRUE(App::VideoOverlay::Showing());
    runner->RunFor(1);
    screen->OnYesBtnTrigger();
    Services::SDKManager::Instance()->PlayRewardVideo("BuyUndo", nullptr, nullptr);
    WatchVideo();
    runner->RunFor(1);
    EXPECT_FALSE(changeAgain->activeInHierarchy()) << "the first video's restart was lost";
    Settle();
    EXPECT_EQ(Player().mMoves, 0) << "the deal did not start over";
    EXPECT_FALSE(App::VideoOverlay::Showing()) << "the second press played a second video";
}

TEST_F(EconomyGatesTest, VideosTurnedOffHideEveryControlWhoseOnlyPriceIsAVideo) {
    Boot(0, 1, "off");
    Settle();
    // A gold offer keeps its take and loses its tripling.
    Economy::ShowReward(Economy::RewardCatalogue::GoldCard());
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    ASSERT_TRUE(RewardWindow()->activeInHierarchy());
    EXPECT_TRUE(Shown(Reward().getBtn));
    EXPECT_FALSE(Shown(Reward().multipleBtn)) << "a \"Get X 3\" with no video behind it";
    Reward().OnExitBtnTrigger();
    ASSERT_TRUE(runner->RunUntil([] { return !RewardWindow()->activeInHierarchy(); }, 3));
    // The Undo Shop keeps its gold price only.
    Tap(-100);
    Settle();
    Player().mUnDoTime = 0;
    Press('u');
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    ASSERT_TRUE(RewardWindow()->activeInHierarchy());
    EXPECT_TRUE(Shown(Reward().buyBtn));
    EXPECT_FALSE(Shown(Reward().playADBtn));
    Reward().OnExitBtnTrigger();
    ASSERT_TRUE(runner->RunUntil([] { return !RewardWindow()->activeInHierarchy(); }, 3));
    // An offer only a video pays for is not made at all.
    Player().mMagicBanTime = 0;
    Press('w');
    runner->RunFor(0.5);
    EXPECT_FALSE(RewardWindow()->activeInHierarchy()) << "Buy Tips opened with no video";
    // "Restart this deal?" keeps its free New Deal only.
    Press('r');
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    const Platform::GameObject* changeAgain =
        Frame::PopUpManager::Instance()->_changeAgainScreen.Get();
    ASSERT_TRUE(changeAgain && changeAgain->activeInHierarchy());
    EXPECT_FALSE(ShownUnder(changeAgain, "Yes"));
    EXPECT_TRUE(ShownUnder(changeAgain, "New Deal"));
    EXPECT_EQ(changeAgain->GetComponent<Economy::ChangeAgainScreen>()->note.Get()->text,
              Economy::ChangeAgainScreen::kNoVideoNote)
        << "the window still speaks of a video";
    Press(Keys::Escape);
    ASSERT_TRUE(runner->RunUntil([changeAgain] { return !changeAgain->activeInHierarchy(); }, 3));
    // The settings' draw and scoring choices, confirmed by a video, only show what is in force.
    const auto gear = Middle(ShownUnder(&HUDController::instance->gameObject(), "Settings"));
    ASSERT_TRUE(gear);
    TapAt(*gear);
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    const Platform::GameObject* settings = Frame::PopUpManager::Instance()->settingScreen.Get();
    ASSERT_TRUE(settings && settings->activeInHierarchy());
    for (const char* choice : {"Draw Draw 3", "Scoring Vegas"}) {
        SCOPED_TRACE(choice);
        const Platform::GameObject* o = ShownUnder(settings, choice);
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->GetComponent<Platform::UI::Button>()->IsInteractable());
        TapAt(*Middle(o));
        runner->RunFor(0.5);
        EXPECT_FALSE(ButtonPoint("Play")) << "a change asked for a video that is off";
    }
    EXPECT_TRUE(Shell::GameSettings::Instance().isStandardSet);
}

// The fault: with videos off and the wand spent, its button, its key and the ring pressed a
// control that opened nothing and said nothing. Each way in now gets the toast and the wobble.
TEST_F(EconomyGatesTest, RegressionTheSpentWandWithVideosOffAnswersEveryWayIn) {
    Boot(0, 1, "off");
    Settle();
    Player().mMagicBanTime = 0;
    auto& tip = Frame::TipPanel::Instance();
    const struct {
        const char* way;
        std::function<void()> press;
    } ways[] = {
        {"the button", [this] { Button("Magic Wand"); }},
        {"the key", [this] { Press('w'); }},
        {"the ring", [this] { Ring("Magic Wand"); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        tip.ButtonClose();
        w.press();
        if (HasFatalFailure()) return;
        float widest = 0;
        for (int frame = 0; frame < 6; ++frame) {
            for (const Platform::UI::RectTransform* icon : HUDController::instance->_magicWandRect)
                if (icon) widest = std::max(widest, std::abs(icon->localRotation));
            runner->RunFrames(1);
        }
        EXPECT_GT(widest, 5) << "the button did not wobble";
        EXPECT_TRUE(tip.IsShow() && tip.cotents &&
                    tip.cotents->text == Economy::GameData::NO_MAGICBAN_LEFT)
            << "the press said nothing";
        EXPECT_FALSE(RewardWindow()->activeInHierarchy()) << "Buy Tips opened with no video";
        EXPECT_FALSE(App::VideoOverlay::Showing());
        runner->RunFor(HUDController::kWandShakeSeconds + 0.1);
    }
    EXPECT_EQ(Player().mMagicBanTime, 0);
}

TEST_F(EconomyGatesTest, ASpecialCardPaysOncePerDealWhateverUndoOrRestartDoes) {
    Boot(0, 1, "available");
    Settle();
    // A move that turns a card up: the card under it is made the deal's gold card.
    std::int32_t mover = 0, under = 0;
    for (const auto& hint : Stage().GetHints()) {
        const CardItem* card = View().FindCardItemObject(hint.idFrom);
        if (hint.action != State::Move || !card || !card->parentCard || card->parentCard->isRoot ||
            card->parentCard->isOppened)
            continue;
        mover = hint.idFrom;
        under = card->parentCard->Id;
        break;
    }
    ASSERT_NE(mover, 0) << "no move of deal 1 turns a card up";
    for (auto& [id, card] : View().cardsOnStage)
        if (!card->isRoot) card->Rest();
    View().FindCardItemObject(under)->SetSpecialCard(eCardType::gold);
    Player().mSpecialCard = {{static_cast<std::int32_t>(eCardType::gold), under}};

    auto turnItUp = [&] {
        Tap(mover);
        Settle();
        ASSERT_TRUE(View().FindCardItemObject(under)->isOppened) << "the move turned nothing up";
        runner->RunUntil([] { return WindowsAtRest(); }, 3);
    };
    turnItUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RewardWindow()->activeInHierarchy()) << "the gold card offered nothing";
    const std::int64_t gold = Player().mGold;
    Reward().OnGetBtnTrigger();
    runner->RunFor(1);
    EXPECT_GT(Player().mGold, gold);

    // Undone and turned again: no second offer.
    Press('u');
    Settle();
    ASSERT_FALSE(View().FindCardItemObject(under)->isOppened);
    turnItUp();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(RewardWindow()->activeInHierarchy()) << "the gold card paid twice after an undo";

    // The same deal again after its video: the card is an ordinary one now.
    Press('r');
    ASSERT_TRUE(runner->RunUntil([] { return WindowsAtRest(); }, 3));
    Frame::PopUpManager::Instance()
        ->_changeAgainScreen.Get()
        ->GetComponent<Economy::ChangeAgainScreen>()
        ->OnYesBtnTrigger();
    WatchVideo();
    Settle();
    runner->RunFor(1);
    EXPECT_EQ(View().FindCardItemObject(under)->mCardType, eCardType::none);
    turnItUp();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(RewardWindow()->activeInHierarchy()) << "the gold card paid again after a restart";
}

}  // namespace
}  // namespace E2ETest
