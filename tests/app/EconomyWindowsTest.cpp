/*
 * Plays the economy's windows from end to end: a tap on a gallery button opens one, taps on its
 * children work it, and the test then reads the pop-up list, the player's data or the row's state
 * to see what happened. The path is the same throughout: TapDemo opens a window, LastWindow
 * fetches it from the animator's list, and Tap presses something inside it. Player data, tasks and
 * tables live in singletons and static members, so amounts are compared as differences from a
 * value noted before the tap, and the fixture's destructor clears the shared state for the next
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GalleryPageFixture.h"
#include "app/art/Art.h"
#include "app/stage/VideoOverlay.h"
#include "economy/CashOutItem.h"
#include "economy/DailyTaskItem.h"
#include "economy/DrawGoldToMoneyScreen.h"
#include "economy/FlyBoxGift.h"
#include "economy/GameDataManager.h"
#include "economy/RewardCatalogue.h"
#include "economy/ShowRewardScreen.h"
#include "economy/SkinShopScreen.h"
#include "economy/TableDataManager.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/DialogWindowScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Body2D.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/ui/RectTransform.h"
#include "settings/GameSettings.h"
#include "settings/ImageSettings.h"

namespace App {
namespace {

using namespace Platform;

// The economy's windows as the gallery's Windows page opens them, in a portrait frame in memory,
// played with taps on sample progress; a video is the local stand-in.
class EconomyWindowsTest : public AppTest::GalleryPageFixture {
protected:
    EconomyWindowsTest() : GalleryPageFixture("Windows") {}
    // The singletons and static tables outlive the fixture object, so coins earned or tasks
    // claimed in one test would otherwise show up in the next. This body runs before the base
    // class's destructor, so the base fixture's own members still exist while they are let go.
    ~EconomyWindowsTest() override {
        Shell::GameSettings::Release();
        Shell::ImageSettings::Release();
        Economy::TaskDataManager::Release();
        Economy::GameDataManager::Release();
        Economy::TableDataManager::mDialyTaskTableData.clear();
        Economy::TableDataManager::mAchievementTaskTableData.clear();
        Economy::TableDataManager::mCashoutSettingTableData.clear();
    }

    // The assertion returns from this helper only: a null object is recorded as a failure and
    // nothing is pressed, but the calling test goes on. Tests that need the result of a tap
    // therefore assert on it themselves.
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        TapObject(*o);
    }
    // The label is part of the object's path, so it must match the gallery's text exactly: "Skins"
    // looks for "Skins Button" under the Windows page.
    void TapDemo(const std::string& label) {
        Tap(engine.Find("Gallery Canvas/Safe Area/Page/Windows/" + label + " Button"));
    }
    Frame::PopUpAnimator& Animator() { return *Frame::PopUpManager::Instance()->animator; }
    // The newest window stands at the back of the list, so with a reward over the task list this
    // gives the reward, and once that closes, the task list again. Null when nothing is open.
    GameObject* LastWindow() {
        const auto& open = Animator().windows();
        return open.empty() ? nullptr : open.back().Obj.Get();
    }
    // A reference to the live data: writing through it changes the balance that an open window
    // works with.
    Economy::PlayerData& Player() { return *Economy::GameDataManager::Instance().mPlayerData; }
};

// Every pass has to end with no window open, because the next one takes whatever is last in the
// list as the window its button opened. Four of the buttons share ShowRewardScreen, so the name
// check tells windows apart by type, not by the reward offered.
TEST_F(EconomyWindowsTest, EachWindowOpensFromItsButtonAndClosesByItsCloseMark) {
    const std::pair<const char*, const char*> cases[] = {
        {"Reward", "ShowRewardScreen"},
        {"Cash reward", "ShowRewardScreen"},
        {"Undo shop", "ShowRewardScreen"},
        {"Offline gift", "ShowRewardScreen"},
        {"Daily tasks", "DailyTaskScreen"},
        {"Achievements", "AchievementTaskScreen"},
        {"Gifts", "OnlineTaskScreen"},
        {"Next-login gift", "NextLoginGiftScreen"},
        {"Restart deal", "ChangeAgainScreen"},
        {"Skins", "SkinShopScreen"},
        {"Lucky wheel", "LuckPanelScreen"},
        {"Cash out", "DrawCashToMoneyScreen"},
        {"Coin cash out", "DrawGoldToMoneyScreen"},
    };
    for (const auto& [button, window] : cases) {
        TapDemo(button);
        GameObject* w = LastWindow();
        ASSERT_NE(w, nullptr) << button;
        EXPECT_EQ(w->name(), window);
        EXPECT_TRUE(w->activeInHierarchy());
        // A window's title stands in the middle of its panel (the wheel and the shop draw
        // their heading inside their own art, with no title of the panel).
        const auto* panel = w->FindChild("Panel")->GetComponent<UI::RectTransform>();
        if (const GameObject* title = w->FindChild("Panel/Title")) {
            // Corners 0 and 2 lie diagonally opposite, so half the sum of their x is the centre
            // whatever the pivot: edges at 100 and 500 give 300. Comparing world corners also lets
            // title and panel have different parents.
            const auto middle = [](const UI::RectTransform& rt) {
                const auto c = rt.WorldCorners();
                return (c[0].x + c[2].x) / 2;
            };
            EXPECT_NEAR(middle(*title->GetComponent<UI::RectTransform>()), middle(*panel), 1)
                << button;
        }
        Tap(w->FindChild("Panel/Close"));
        EXPECT_EQ(Animator().windowsCount(), 0u) << button;
        // The window is still read after closing: closing deactivates the object and does not
        // destroy it.
        EXPECT_FALSE(w->activeSelf()) << button;
    }
}

// The shop sells every skin the art library draws, one row each, each with its picture.
TEST_F(EconomyWindowsTest, TheSkinShopHasARowWithAPictureForEverySkinOfTheArt) {
    TapDemo("Skins");
    GameObject* w = LastWindow();
    ASSERT_NE(w, nullptr);
    Frames(2);
    auto* shop = w->GetComponent<Economy::SkinShopScreen>();
    ASSERT_NE(shop, nullptr);
    // The expected counts come from the art library and not from fixed numbers, so a skin added to
    // the art without a row in the shop fails here.
    const std::pair<Economy::eSkinShopCurPage, int> pages[] = {
        {Economy::eSkinShopCurPage::cardBack, Art::CardBackCount()},
        {Economy::eSkinShopCurPage::cardFont, Art::FaceSetCount()},
        {Economy::eSkinShopCurPage::playBG, Art::BackgroundCount()},
    };
    for (const auto& [page, count] : pages) {
        const auto rows = shop->Rows(page);
        ASSERT_EQ(static_cast<int>(rows.size()), count);
        for (Economy::SkinItem* row : rows) {
            const auto* icon = row->gameObject().FindChild("Icon")->GetComponent<UI::Image>();
            // A native width of zero means the image has no sprite to take its size from.
            EXPECT_GT(icon->NativeSize().x, 0) << "no picture on row " << row->_index;
        }
    }
}

// The tripling button plays the stand-in video, which takes the presses meant for the window
// under it; watched to its end it turns the window into a take of three times the reward.
TEST_F(EconomyWindowsTest, TheTriplingVideoPlaysOverTheWindowAndItsTakePaysThreeTimes) {
    TapDemo("Reward");
    GameObject* w = LastWindow();
    ASSERT_NE(w, nullptr);
    // Noted before the video starts, so the final difference covers the whole sequence: a single
    // payment slipping through under the video would make it four times the reward instead of
    // three.
    const std::int64_t gold = Player().mGold;
    Tap(w->FindChild("Panel/Buttons/Multiple"));
    ASSERT_TRUE(VideoOverlay::Showing());
    Tap(w->FindChild("Panel/Buttons/Get"));
    EXPECT_TRUE(w->activeSelf()) << "a press reached the window under the video";
    EXPECT_EQ(Player().mGold, gold);
    const Platform::LocalRewardedVideo* video = VideoOverlay::StandIn();
    ASSERT_NE(video, nullptr);
    // Reckons 30 frames to a second and adds one second to spare, so the video has surely ended:
    // 15 seconds would give 480 frames.
    Frames(static_cast<int>((video->seconds() + 1) * 30));
    EXPECT_FALSE(VideoOverlay::Showing());
    Tap(w->FindChild("Panel/Buttons/Get"));
    EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(Player().mGold - gold, 3 * Economy::RewardCatalogue::kBoxGold);
}

TEST_F(EconomyWindowsTest, AClaimedDailyTaskPaysThroughTheRewardWindowAndGoesToTheBottom) {
    TapDemo("Daily tasks");
    GameObject* list = LastWindow();
    ASSERT_NE(list, nullptr);
    GameObject* content = list->FindChild("Panel/Rows/Content");
    ASSERT_NE(content, nullptr);
    // The reference stays with this object when the claim moves it down the list, which is what
    // lets the end of the test ask where it went.
    GameObject& first = content->child(0);
    auto* row = first.GetComponent<Economy::DailyTaskItem>();
    ASSERT_EQ(row->mState, Economy::eTaskState::canGet);
    int pays = 0;
    // The row is matched to its task by id to learn the amount due. Without a match `pays` stays
    // 0, and the assertion below stops the test before it could pass on a reward of nothing.
    for (const auto& e : Economy::TaskDataManager::Instance().GetAllDialyTaskList())
        if (e.mID == row->mID) pays = e.mBaseInfo->mRewardItemCount;
    ASSERT_GT(pays, 0);
    const std::int64_t gold = Player().mGold;
    Tap(first.FindChild("Body/Claim"));
    GameObject* reward = LastWindow();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->name(), "ShowRewardScreen");
    // The reward opens on top of the task list without closing it, so both are counted.
    EXPECT_EQ(Animator().windowsCount(), 2u);
    Tap(reward->FindChild("Panel/Buttons/Get"));
    EXPECT_EQ(Player().mGold - gold, pays);
    EXPECT_EQ(row->mState, Economy::eTaskState::getOver);
    // Addresses are compared, so the claimed row itself must have moved to the end; a new row with
    // the same contents would not do.
    EXPECT_EQ(&content->child(content->childCount() - 1), &first);
    EXPECT_EQ(LastWindow(), list);
}

TEST_F(EconomyWindowsTest, TheGiftBoxBouncesAboutAndATapOffersItsGift) {
    TapDemo("Gift box");
    GameObject* box = engine.Find("PopUpWindow/Top Root/GiftBox");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->activeSelf());
    auto* body = box->GetComponent<Body2D>();
    // The bounds are optional and the loop dereferences them, so their presence is asserted first.
    ASSERT_TRUE(body->bounds.has_value());
    auto* rt = box->GetComponent<UI::RectTransform>();
    // Checked after each single frame and not just at the end, so even one step outside the bounds
    // fails.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        ASSERT_TRUE(body->bounds->Contains(rt->anchoredPosition()) ||
                    rt->anchoredPosition() == body->bounds->min ||
                    rt->anchoredPosition() == body->bounds->max());
    }
    // Held still, so the tap lands on it.
    box->GetComponent<Economy::FlyBoxGift>()->Stop();
    TapObject(*box);
    EXPECT_FALSE(box->activeSelf());
    GameObject* w = LastWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name(), "ShowRewardScreen");
    // Several offers use ShowRewardScreen; the ad id shows that this one came from the box.
    EXPECT_EQ(w->GetComponent<Economy::ShowRewardScreen>()->adId(), "FlyGift");
}

TEST_F(EconomyWindowsTest, TheCashOutAnswersComeInADialogWithOneCloseButton) {
    // One balance on each side of the $200 limit. Both are answered with a dialog, and neither may
    // change the balance.
    const struct {
        float cash;
        const char* answer;
    } cases[] = {{150, "You have less than $200!"},
                 {230, "Cash-out is not available in this version of the game."}};
    for (const auto& c : cases) {
        TapDemo("Cash out");
        GameObject* w = LastWindow();
        ASSERT_NE(w, nullptr);
        // Set while the window is already open, so the answer must follow the balance at the
        // press, not the one at opening.
        Player().mCash = c.cash;
        Tap(w->FindChild("Panel/Buttons/Withdraw"));
        GameObject* dialog = LastWindow();
        // If no dialog opened, LastWindow would return the cash-out window itself, so a null check
        // alone would miss it.
        ASSERT_NE(dialog, w) << "no dialog opened";
        auto* screen = dialog->GetComponent<Frame::DialogWindowScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->headText->text, "Tips!");
        EXPECT_EQ(screen->infoText->text, c.answer);
        ASSERT_EQ(screen->buttonItems().size(), 1u);
        EXPECT_EQ(screen->buttonItems()[0]->data.Name, "Close");
        TapObject(screen->buttonItems()[0]->gameObject());
        EXPECT_EQ(LastWindow(), w) << "Close shuts the dialog only";
        EXPECT_FLOAT_EQ(Player().mCash, c.cash);
        // Leaves the list empty for the next case.
        Tap(w->FindChild("Panel/Close"));
    }
}

TEST_F(EconomyWindowsTest, ALongDialogTextGetsASmallerFontThatTheNextShortTextDoesNotKeep) {
    TapDemo("Coin cash out");
    GameObject* w = LastWindow();
    ASSERT_NE(w, nullptr);
    // Both messages are shown by this one shared dialog, so a font size set for the first could
    // linger into the second. It also means `screen` serves for both openings.
    auto* dialog = Frame::PopUpManager::Instance()->dialogScreen.Get();
    auto* screen = dialog->GetComponent<Frame::DialogWindowScreen>();
    // Below the $200 limit, so the later Withdraw brings the short refusal.
    Player().mCash = 10;
    Tap(w->FindChild("Panel/Tips"));
    ASSERT_EQ(LastWindow(), dialog);
    // Copied as a number, because the same text object is set again by the next message.
    const float tips = screen->infoText->fontSize;
    TapObject(screen->buttonItems()[0]->gameObject());
    Tap(w->FindChild("Panel/Close"));
    TapDemo("Cash out");
    GameObject* cash = LastWindow();
    ASSERT_NE(cash, nullptr);
    Tap(cash->FindChild("Panel/Buttons/Withdraw"));
    ASSERT_EQ(LastWindow(), dialog);
    // Strictly less catches both faults: a long text that never shrank and a short text that kept
    // the small size would each make the two sizes equal.
    EXPECT_LT(tips, screen->infoText->fontSize) << "the four paragraphs of tips need room";
}

TEST_F(EconomyWindowsTest, TheCoinCashOutShowsTheRowsOfTheCountryChosenInTheList) {
    TapDemo("Coin cash out");
    GameObject* w = LastWindow();
    ASSERT_NE(w, nullptr);
    auto* screen = w->GetComponent<Economy::DrawGoldToMoneyScreen>();
    // Counts the active rows only, since the screen's items may include hidden ones.
    auto shown = [&] {
        int n = 0;
        for (const auto& [index, item] : screen->items())
            n += item->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 2) << "the two rows of the first country";
    TapObject(screen->dropdown->gameObject());
    Frames(2);
    const auto entries = screen->dropdown->ItemObjects();
    // Collects each country once, in order of first appearance: rows of A, A, B give two names,
    // and the list must offer as many entries.
    std::vector<std::string> countries;
    for (const auto& r : Economy::TableDataManager::mCashoutSettingTableData)
        if (std::find(countries.begin(), countries.end(), r.mCountryName) == countries.end())
            countries.push_back(r.mCountryName);
    ASSERT_EQ(entries.size(), countries.size());
    ASSERT_GE(entries.size(), 2u);
    TapObject(*entries[1]);
    Frames(1);
    EXPECT_EQ(shown(), 1);
    // The value counts from 0, so the second entry is 1.
    EXPECT_EQ(screen->dropdown->value(), 1);
}

}  // namespace
}  // namespace App
