#include <gtest/gtest.h>

#include "GalleryPageFixture.h"
#include "economy/DailyTaskItem.h"
#include "economy/FlyBoxGift.h"
#include "economy/GameDataManager.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TableDataManager.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Body2D.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameSettings.h"

namespace App {
namespace {

using namespace Platform;

// The economy's windows as the gallery's Windows page opens them, in a portrait frame in memory,
// played with taps on sample progress (no game runs, so there is no video).
class EconomyWindowsTest : public AppTest::GalleryPageFixture {
protected:
    EconomyWindowsTest() : GalleryPageFixture("Windows") {}
    ~EconomyWindowsTest() override {
        Shell::GameSettings::Release();
        Economy::TaskDataManager::Release();
        Economy::GameDataManager::Release();
        Economy::TableDataManager::mDialyTaskTableData.clear();
        Economy::TableDataManager::mAchievementTaskTableData.clear();
    }

    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        TapObject(*o);
    }
    void TapDemo(const std::string& label) {
        Tap(engine.Find("Gallery Canvas/Safe Area/Page/Windows/" + label + " Button"));
    }
    Frame::PopUpAnimator& Animator() { return *Frame::PopUpManager::Instance()->animator; }
    GameObject* LastWindow() {
        const auto& open = Animator().windows();
        return open.empty() ? nullptr : open.back().Obj.Get();
    }
    Economy::PlayerData& Player() { return *Economy::GameDataManager::Instance().mPlayerData; }
};

TEST_F(EconomyWindowsTest, EachWindowOpensFromItsButtonAndClosesByItsCloseMark) {
    const std::pair<const char*, const char*> cases[] = {
        {"Reward", "ShowRewardScreen"},        {"Cash reward", "ShowRewardScreen"},
        {"Undo shop", "ShowRewardScreen"},     {"Offline gift", "ShowRewardScreen"},
        {"Daily tasks", "DailyTaskScreen"},    {"Achievements", "AchievementTaskScreen"},
        {"Gifts", "OnlineTaskScreen"},         {"Next-login gift", "NextLoginGiftScreen"},
        {"Restart deal", "ChangeAgainScreen"},
    };
    for (const auto& [button, window] : cases) {
        TapDemo(button);
        GameObject* w = LastWindow();
        ASSERT_NE(w, nullptr) << button;
        EXPECT_EQ(w->name(), window);
        EXPECT_TRUE(w->activeInHierarchy());
        // The title stands in the middle of the window.
        const auto* panel = w->FindChild("Panel")->GetComponent<UI::RectTransform>();
        const GameObject* title = w->FindChild("Panel/Title");
        ASSERT_NE(title, nullptr) << button;
        const auto middle = [](const UI::RectTransform& rt) {
            const auto c = rt.WorldCorners();
            return (c[0].x + c[2].x) / 2;
        };
        EXPECT_NEAR(middle(*title->GetComponent<UI::RectTransform>()), middle(*panel), 1)
            << button;
        Tap(w->FindChild("Panel/Close"));
        EXPECT_EQ(Animator().windowsCount(), 0u) << button;
        EXPECT_FALSE(w->activeSelf()) << button;
    }
}

TEST_F(EconomyWindowsTest, TheTakeButtonGrantsAndTheVideoButtonsSayThereIsNoVideo) {
    TapDemo("Reward");
    GameObject* w = LastWindow();
    ASSERT_NE(w, nullptr);
    const std::int64_t gold = Player().mGold;
    Tap(w->FindChild("Panel/Buttons/Multiple"));
    EXPECT_EQ(Frame::TipPanel::Instance().cotents->text, "No Ads Now!");
    EXPECT_TRUE(w->activeSelf());
    Tap(w->FindChild("Panel/Buttons/Get"));
    EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(Player().mGold - gold, 300);
}

TEST_F(EconomyWindowsTest, AClaimedDailyTaskPaysThroughTheRewardWindowAndGoesToTheBottom) {
    TapDemo("Daily tasks");
    GameObject* list = LastWindow();
    ASSERT_NE(list, nullptr);
    GameObject* content = list->FindChild("Panel/Rows/Content");
    ASSERT_NE(content, nullptr);
    GameObject& first = content->child(0);
    auto* row = first.GetComponent<Economy::DailyTaskItem>();
    ASSERT_EQ(row->mState, Economy::eTaskState::canGet);
    const std::int64_t gold = Player().mGold;
    Tap(first.FindChild("Body/Claim"));
    GameObject* reward = LastWindow();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->name(), "ShowRewardScreen");
    EXPECT_EQ(Animator().windowsCount(), 2u);
    Tap(reward->FindChild("Panel/Buttons/Get"));
    EXPECT_EQ(Player().mGold - gold, 300);
    EXPECT_EQ(row->mState, Economy::eTaskState::getOver);
    EXPECT_EQ(&content->child(content->childCount() - 1), &first);
    EXPECT_EQ(LastWindow(), list);
}

TEST_F(EconomyWindowsTest, TheGiftBoxBouncesAboutAndATapOffersItsGift) {
    TapDemo("Gift box");
    GameObject* box = engine.Find("PopUpWindow/Top Root/GiftBox");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->activeSelf());
    auto* body = box->GetComponent<Body2D>();
    ASSERT_TRUE(body->bounds.has_value());
    auto* rt = box->GetComponent<UI::RectTransform>();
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
    EXPECT_EQ(w->GetComponent<Economy::ShowRewardScreen>()->adId(), "FlyGift");
}

}  // namespace
}  // namespace App
