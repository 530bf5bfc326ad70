// The skin shop on the booted game: opened from the display, its rows against the player
// record, buying with gold, applying through the video, and the table drawn in the chosen
// skins at once and after a restart.
#include <gtest/gtest.h>

#include <string>

#include "BootedTable.h"
#include "economy/PlayerData.h"
#include "economy/SkinShopScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/TipPanel.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/MyMeridian.h"
#include "services/SDKManager.h"
#include "settings/ImageSettings.h"

namespace {

using E2ETest::BootedTable;
using Economy::eSkinShopCurPage;
using Economy::SkinItem;
using Economy::SkinShopScreen;

// Page order matters: the first test walks this array in step with its catalogue lists and applied
// indexes, and the same positions are used for the shop's tabs and pages, so entry 2 is playBG,
// tabs[2] and pages[2].
constexpr eSkinShopCurPage kPages[] = {eSkinShopCurPage::cardBack, eSkinShopCurPage::cardFont,
                                       eSkinShopCurPage::playBG};

// The helpers look everything up afresh on each call instead of keeping pointers, so they stay
// valid across a restart or a second boot in one test.
class SkinShopTest : public BootedTable {
protected:
    // May be null before the shop has first been opened, which is why OpenTheShop tests the
    // pointer before asking whether it is active.
    static Platform::GameObject* Window() {
        return Frame::PopUpManager::Instance()->SkinShopScreen.Get();
    }
    // Dereferences the window and its component unchecked, so call it, and Row with it, only after
    // OpenTheShop has succeeded.
    static SkinShopScreen& Shop() { return *Window()->GetComponent<SkinShopScreen>(); }
    // An empty string means that no tip is showing or that it has no text object, so a stale text
    // on a hidden panel doesn't count.
    static std::string Tip() {
        auto& tip = Frame::TipPanel::Instance();
        return tip.IsShow() && tip.cotents ? tip.cotents->text : "";
    }
    // A missing child or Text component reads as an empty string, so a comparison with a real
    // label fails as an ordinary expectation instead of crashing.
    static std::string Text(SkinItem* row, const char* path) {
        const Platform::GameObject* o = row->gameObject().FindChild(path);
        const auto* text = o ? o->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->text : "";
    }
    // Reads the child's own active flag, not its parents', so rows on a page hidden behind another
    // tab can be checked without switching to it.
    static bool Shown(SkinItem* row, const char* path) {
        const Platform::GameObject* o = row->gameObject().FindChild(path);
        return o && o->activeSelf();
    }
    // Looks up by position in the page's list and gives null past the end. The tests also treat
    // that position as the row's _index and as the skin number in the player record.
    static SkinItem* Row(eSkinShopCurPage page, int index) {
        const auto rows = Shop().Rows(page);
        return index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)]
                                                     : nullptr;
    }
    // Opens the shop by the display's button, as a player does.
    void OpenTheShop() {
        const auto at = Middle(runner->engine().Find("Skin Shop"));
        ASSERT_TRUE(at) << "no skin button on the display";
        TapAt(*at);
        // Waits for the window to be both active and at rest, since a tap aimed at a button that
        // is still moving could miss it.
        ASSERT_TRUE(runner->RunUntil(
            [] { return Window() && Window()->activeInHierarchy() && WindowsAtRest(); }, 3))
            << "the skin button opened nothing";
        runner->RunFrames(2);
    }
    // The picture of the screen now, as the canvases draw it.
    Platform::Image Frame() {
        // Changes made just before the call need frames to reach the canvases before the draw list
        // is built from them.
        runner->RunFrames(2);
        Platform::UI::DrawList list;
        Platform::UI::Canvas::BuildAll(list);
        // Clearing to opaque black gives pixels that no canvas covers the same value in every
        // picture, so leftovers of an earlier frame never count as a difference.
        renderer->Clear({0, 0, 0, 1});
        list.Execute(*renderer);
        return renderer->ReadPixels();
    }
    // How many pixels differ inside the card's middle half between two pictures.
    int ChangedPixels(const Platform::Image& a, const Platform::Image& b, int id) {
        // The point is asked for once and used for both pictures, so the card must lie in the same
        // place in each, and both pictures must have the same size. The box is 17 by 25 pixels,
        // 425 in all; callers ask for more than 20 changed, or for exactly 0.
        const glm::vec2 at = PointOf(id);
        int changed = 0;
        for (int y = static_cast<int>(at.y) - 12; y <= static_cast<int>(at.y) + 12; ++y)
            for (int x = static_cast<int>(at.x) - 8; x <= static_cast<int>(at.x) + 8; ++x) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                const std::uint8_t* p = a.Pixel(x, y);
                const std::uint8_t* q = b.Pixel(x, y);
                if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++changed;
            }
        return changed;
    }
    // A face-up card and a face-down one of the table.
    static std::pair<int, int> FaceUpAndDown() {
        // Zero stands for "none found", which is why callers assert on the ids before using them.
        // When several cards match, the last one visited wins.
        int up = 0, down = 0;
        for (const auto& [id, card] : View().cardsOnStage) {
            // Leaves out the pile roots themselves and cards in piles that are not part of the
            // tableau.
            if (card->isRoot || card->rootCard == nullptr || !card->rootCard->isTableu) continue;
            // An open card without a child is the end of its pile, so nothing lies over its face.
            if (card->isOppened && !card->hasChildCard()) up = id;
            // The closed card directly beneath an open one, the last face-down card of its pile.
            if (!card->isOppened && card->hasChildCard() && card->childCard()->isOppened) down = id;
        }
        return {up, down};
    }
};

TEST_F(SkinShopTest, ANewPlayerSeesTheirOwnSkinsAppliedAndEveryOtherRowPriced) {
    Boot(0, 1);
    OpenTheShop();
    const Shell::ImageSettings* catalogue = Shell::ImageSettings::Instance();
    ASSERT_TRUE(catalogue);
    const std::vector<Shell::SkinData>* lists[] = {
        &catalogue->cardbackHiResolurions, &catalogue->cardFacesIcons, &catalogue->backgrounds};
    // The skins a new player wears: back 6, face set 3, background 5. The other tests build on the
    // same numbers when they fill the player's lists or expect the old skin to stay on.
    const int applied[] = {6, 3, 5};
    for (int p = 0; p < 3; ++p) {
        const auto rows = Shop().Rows(kPages[p]);
        // Fatal on a mismatch, because the loop below uses each row's _index to reach into the
        // catalogue list.
        ASSERT_EQ(rows.size(), lists[p]->size()) << "page " << p;
        for (SkinItem* row : rows) {
            const auto& skin = (*lists[p])[static_cast<std::size_t>(row->_index)];
            EXPECT_EQ(Text(row, "Name"), skin.mName);
            if (row->_index == applied[p]) {
                EXPECT_TRUE(row->_isApplied && Shown(row, "ApplyBtn") && !Shown(row, "BuyBtn"));
                EXPECT_EQ(Text(row, "ApplyBtn/Number"), "Applied");
            } else {
                // Both must be false: the skin is not owned and no Apply button is offered for it.
                EXPECT_FALSE(row->_ifHave || Shown(row, "ApplyBtn")) << p << " " << row->_index;
                EXPECT_TRUE(Shown(row, "BuyBtn"));
                EXPECT_EQ(Text(row, "BuyBtn/Number"), std::to_string(skin.mPrice));
                EXPECT_GT(skin.mPrice, 0);
            }
        }
    }
    // Only the page of the chosen tab shows.
    EXPECT_TRUE(Shop().pages[0]->activeSelf());
    EXPECT_FALSE(Shop().pages[1]->activeSelf() || Shop().pages[2]->activeSelf());
    Shop().tabs[2]->SetIsOn(true);
    EXPECT_EQ(Shop()._curPage, eSkinShopCurPage::playBG);
    EXPECT_TRUE(Shop().pages[2]->activeSelf());
    EXPECT_FALSE(Shop().pages[0]->activeSelf());
}

TEST_F(SkinShopTest, BuyingTakesExactlyThePriceAndOneCoinShortBuysNothing) {
    Boot(0, 1);
    OpenTheShop();
    SkinItem* row = Row(eSkinShopCurPage::cardBack, 0);
    ASSERT_TRUE(row);
    auto* skinTask = Economy::TaskDataManager::Instance().GetAchivementTaskInfo(2701);
    ASSERT_TRUE(skinTask);
    // Copied as a number because skinTask is read again after the purchase. Taken before the
    // refused attempt too, so the later progress + 1 also shows that the refusal counted for
    // nothing.
    const int progress = skinTask->mProgress;

    // One coin under the price, the closest refusal: at a price of 500 the player would hold 499
    // and must still hold 499 afterwards.
    Player().mGold = row->_price - 1;
    TapAt(*Middle(row->gameObject().FindChild("BuyBtn")));
    EXPECT_EQ(Tip(), "Not enough coins");
    EXPECT_FALSE(row->_ifHave);
    EXPECT_EQ(Player().mGold, row->_price - 1);
    EXPECT_EQ(Player().mCardBack, std::vector<std::int32_t>{6});

    // Exactly the price is enough and leaves zero, which pins the comparison from the other side.
    Player().mGold = row->_price;
    TapAt(*Middle(row->gameObject().FindChild("BuyBtn")));
    EXPECT_EQ(Player().mGold, 0);
    EXPECT_TRUE(row->_ifHave && Shown(row, "ApplyBtn") && !Shown(row, "BuyBtn"));
    EXPECT_EQ(Text(row, "ApplyBtn/Number"), "Apply") << "a bought back waits to be applied";
    // The new skin is added behind the owned ones, while the worn back stays 6 until Apply is
    // used.
    EXPECT_EQ(Player().mCardBack, (std::vector<std::int32_t>{6, 0}));
    EXPECT_EQ(Player().mCardBackSet, 6);
    EXPECT_EQ(skinTask->mProgress, progress + 1) << "a purchase counts for the skin tasks";
}

TEST_F(SkinShopTest, ABoughtFaceSetIsPutOnAtOnceAndOnlyItsRowReadsApplied) {
    Boot(0, 1);
    OpenTheShop();
    Shop().tabs[1]->SetIsOn(true);
    SkinItem* row = Row(eSkinShopCurPage::cardFont, 0);
    ASSERT_TRUE(row);
    Player().mGold = row->_price;
    // Calls the handler directly instead of tapping. No video is watched before the check below:
    // unlike a back, a face set goes on as part of the purchase.
    row->OnBuyBtnTrigger();
    EXPECT_EQ(Player().mCardFrontSet, 0);
    for (SkinItem* r : Shop().Rows(eSkinShopCurPage::cardFont))
        EXPECT_EQ(r->_isApplied, r->_index == 0) << r->_index;
}

TEST_F(SkinShopTest, ApplyingWithoutAVideoChangesNothing) {
    Boot(0, 1, "none");
    // Ownership is written before the shop opens, so the row is already owned when it is first
    // looked at and offers Apply without a purchase.
    Player().mCardBack = {6, 0};
    OpenTheShop();
    SkinItem* row = Row(eSkinShopCurPage::cardBack, 0);
    ASSERT_TRUE(row && row->_ifHave);
    TapAt(*Middle(row->gameObject().FindChild("ApplyBtn")));
    EXPECT_EQ(Tip(), "No Ads Now!");
    // Gives a late video result time to arrive, so the checks below would catch a skin applied
    // after the tip.
    runner->RunFor(1);
    EXPECT_EQ(Player().mCardBackSet, 6);
    EXPECT_FALSE(row->_isApplied);
    EXPECT_TRUE(Row(eSkinShopCurPage::cardBack, 6)->_isApplied);
}

TEST_F(SkinShopTest, ApplyingABackgroundMarksOnlyItsRowAndRedrawsTheFelt) {
    Boot(0, 1, "available");
    Player().mDeskBG = {5, 2};
    Settle();
    // Taken before the shop opens and compared with one taken after it closes, so that the window
    // itself is in neither picture.
    const Platform::Image before = Frame();
    OpenTheShop();
    Shop().tabs[2]->SetIsOn(true);
    SkinItem* row = Row(eSkinShopCurPage::playBG, 2);
    ASSERT_TRUE(row);
    row->OnApplyBtnTrigger();
    WatchVideo();
    EXPECT_EQ(Player().mDeskBGSet, 2);
    // Exactly one row may read as applied: index 2 must be on and the former background, 5, must
    // be off.
    for (SkinItem* r : Shop().Rows(eSkinShopCurPage::playBG))
        EXPECT_EQ(r->_isApplied, r->_index == 2) << r->_index;
    Shop().tabs[0]->SetIsOn(true);
    EXPECT_TRUE(Row(eSkinShopCurPage::cardBack, 6)->_isApplied) << "another page is untouched";
    Shop().OnBack();
    ASSERT_TRUE(
        runner->RunUntil([] { return !Window()->activeInHierarchy() && WindowsAtRest(); }, 3));
    const Platform::Image after = Frame();
    // A corner of the felt, away from the cards and the display.
    const std::uint8_t* p = before.Pixel(kWidth / 2, kHeight * 3 / 4);
    const std::uint8_t* q = after.Pixel(kWidth / 2, kHeight * 3 / 4);
    EXPECT_TRUE(p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) << "the felt is the new table";
}

// Applying a face set and a back redraws the cards already on the table at once (their
// pixels change), and the choice is what the table shows after the program starts again.
TEST_F(SkinShopTest, ANewFaceSetAndBackRedrawTheTableAtOnceAndSurviveARestart) {
    Boot(0, 1, "available");
    Player().mCardFront = {3, 0};
    Player().mCardBack = {6, 1};
    Settle();
    // The ids are picked once, after the deal has settled, and reused for all three pictures.
    const auto [up, down] = FaceUpAndDown();
    ASSERT_TRUE(up && down);
    const Platform::Image before = Frame();
    OpenTheShop();
    Shop().tabs[1]->SetIsOn(true);
    Row(eSkinShopCurPage::cardFont, 0)->OnApplyBtnTrigger();
    WatchVideo();
    Shop().tabs[0]->SetIsOn(true);
    // The second Apply follows the first in the same visit, so the checks below also show that
    // putting on a back leaves the new face set in place.
    Row(eSkinShopCurPage::cardBack, 1)->OnApplyBtnTrigger();
    WatchVideo();
    EXPECT_EQ(Player().mCardFrontSet, 0);
    EXPECT_EQ(Player().mCardBackSet, 1);
    // Still under the open shop: the table behind it already shows the new cards.
    Shop().OnBack();
    ASSERT_TRUE(
        runner->RunUntil([] { return !Window()->activeInHierarchy() && WindowsAtRest(); }, 3));
    const Platform::Image after = Frame();
    EXPECT_GT(ChangedPixels(before, after, up), 20) << "the face-up card in the new face set";
    EXPECT_GT(ChangedPixels(before, after, down), 20) << "the face-down card with the new back";

    Restart();
    // No video setting is needed here, as nothing is applied after the restart; the skins must
    // come from the saved record.
    Boot(0, 1);
    Settle();
    EXPECT_EQ(Player().mCardFrontSet, 0);
    EXPECT_EQ(Player().mCardBackSet, 1);
    const Platform::Image again = Frame();
    // Zero tolerance works only if the same deal is resumed with this card in the same place, so
    // this checks the restored table as well as the skin.
    EXPECT_EQ(ChangedPixels(after, again, up), 0) << "the resumed table in the chosen skins";
    EXPECT_GT(ChangedPixels(before, again, down), 20) << "and the new back";
}

// A card back bought with gold and put on by its Apply is the back the table shows: on a
// default install (nothing configured about videos) after the Apply's video, which was once a
// dead "No Ads Now!"; with videos off at once, where the Apply was once hidden and the purchase
// could never be worn.
TEST_F(SkinShopTest, RegressionABackBoughtWithGoldIsWornOnTheTableWithVideosOnOrOff) {
    // The flag says both whether a video must be watched after Apply and whether the button should
    // carry its video mark.
    const struct {
        const char* video;
        bool watch;
    } cases[] = {{"", true}, {"off", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("rewarded_video = \"") + c.video + "\"");
        Boot(0, 1, c.video);
        Player().mGold = 5000;
        Settle();
        const auto [up, down] = FaceUpAndDown();
        ASSERT_TRUE(down);
        const Platform::Image before = Frame();
        OpenTheShop();
        // A fatal assertion inside OpenTheShop only leaves that helper, so the test has to stop by
        // itself before it touches a shop that isn't there.
        if (HasFatalFailure()) return;
        SkinItem* row = Row(eSkinShopCurPage::cardBack, 1);
        ASSERT_TRUE(row);
        const std::int64_t gold = Player().mGold;
        const auto buy = Middle(row->gameObject().FindChild("BuyBtn"));
        ASSERT_TRUE(buy);
        TapAt(*buy);
        EXPECT_EQ(Player().mGold, gold - row->_price);
        // Looked up only now, because the row shows Apply in place of Buy once the skin is owned.
        const auto apply = Middle(row->gameObject().FindChild("ApplyBtn"));
        ASSERT_TRUE(apply && Shown(row, "ApplyBtn")) << "no Apply after the purchase";
        EXPECT_EQ(Shown(row, "ApplyBtn/Mark"), c.watch) << "the Apply's video mark lies";
        TapAt(*apply);
        if (c.watch) WatchVideo();
        EXPECT_EQ(Player().mCardBackSet, 1);
        EXPECT_EQ(Text(row, "ApplyBtn/Number"), "Applied");
        EXPECT_FALSE(Row(eSkinShopCurPage::cardBack, 6)->_isApplied) << "two backs worn";
        Shop().OnBack();
        ASSERT_TRUE(
            runner->RunUntil([] { return !Window()->activeInHierarchy() && WindowsAtRest(); }, 3));
        EXPECT_GT(ChangedPixels(before, Frame(), down), 20) << "the table shows the old back";
        // The next pass needs a player who does not own back 1 and wears back 6, so nothing of
        // this one may carry over.
        Forget();
    }
}

// Left with a daily challenge's draw method changed (the shop opens from the settings window
// too), the shop holds like the settings window: the lock's dialog, whose button puts the
// challenge's draw back, and only then does the shop close.
TEST_F(SkinShopTest, LeavingDuringAChallengeWithItsDrawChangedShowsTheLockAndPutsTheDrawBack) {
    Boot(0, 1);
    Settle();
    auto& s = Shell::GameSettings::Instance();
    // Set after the table has settled. The challenge asks for one-card draw while the current
    // setting is false, and this disagreement is what holds the shop open.
    s.isCalendarGame = true;
    s.calendarIsOneCardSet = true;
    s.isOneCardSet = false;
    OpenTheShop();
    if (HasFatalFailure()) return;
    Shop().OnBack();
    // The dialog's Close button is the sign that the lock has come up.
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Close") && WindowsAtRest(); }, 3))
        << "no lock dialog";
    const Platform::GameObject* dialog = Frame::PopUpManager::Instance()->dialogScreen.Get();
    ASSERT_NE(dialog, nullptr);
    const auto* screen = dialog->GetComponent<Frame::DialogWindowScreen>();
    ASSERT_TRUE(screen && screen->headText.Get());
    EXPECT_EQ(screen->headText->text, "CAN NOT BE CHANGED!");
    EXPECT_TRUE(Window()->activeInHierarchy()) << "the shop closed under the lock";
    TapAt(*ButtonPoint("Close"));
    ASSERT_TRUE(runner->RunUntil([] { return !ButtonPoint("Close") && WindowsAtRest(); }, 3));
    // Closing the dialog turned isOneCardSet from false to true, matching calendarIsOneCardSet,
    // and left the shop open.
    EXPECT_TRUE(s.isOneCardSet) << "the challenge's draw was not put back";
    EXPECT_TRUE(Window()->activeInHierarchy());
    // The same call that was held before now closes the shop, since the two draw settings agree.
    Shop().OnBack();
    EXPECT_TRUE(
        runner->RunUntil([] { return !Window()->activeInHierarchy() && WindowsAtRest(); }, 3));
}

}  // namespace
