/*
 * Drives the daily, achievement and online gift screens with task data and checks the row states,
 * row order and payouts that follow. The fixture builds the screens by hand, hangs them on popUps
 * and lets the Show functions open them; a test then changes task progress, presses a row and
 * looks at the shared reward window or the tip. Gold is paid by the second press, in the reward
 * window, so a claim test triggers both buttons before it reads gold or the new state. Cash mode
 * is a flag of the fixture that TaskDataManager::showMoney reads back.
 */
#include <gtest/gtest.h>

#include "RewardFixture.h"
#include "economy/AchievementTaskScreen.h"
#include "economy/CashMode.h"
#include "economy/DailyTaskScreen.h"
#include "economy/EconomyPopUps.h"
#include "economy/OnlineTaskScreen.h"
#include "economy/TableDataManager.h"

using namespace Economy;

namespace {

constexpr const char* kDailyRow = "Test/DailyRow";
constexpr const char* kAchievementRow = "Test/AchievementRow";

// A row with its three faces, as the screens' row templates make them.
template <typename Row>
void RowLook(Platform::GameObject& o) {
    auto& row = o.AddComponent<Row>();
    // The loop holds the addresses of the row's three root fields, so each pass makes one child
    // object and stores its handle straight into the row. A further face needs an entry here, or
    // its handle stays unset when a test dereferences it.
    for (auto [name, root] :
         {std::pair{"CanGet", &row.canGetRoot}, std::pair{"GetOver", &row.getOverRoot},
          std::pair{"CantGet", &row.cantGetRoot}})
        *root = Platform::UI::CreateRect(o, name).gameObject().handle();
    row.progressText = Platform::Handle<Platform::UI::Text>(
        &Platform::UI::CreateRect(o, "Progress").gameObject().AddComponent<Platform::UI::Text>());
}

class TaskScreensTest : public EconomyTest::RewardFixture {
protected:
    // The showMoney callback reads this at the moment it is called, so a test can switch modes
    // after the screens are built.
    bool cash = false;
    DailyTaskScreen* daily = nullptr;
    AchievementTaskScreen* achievements = nullptr;
    OnlineTaskScreen* gifts = nullptr;
    // Copied while the fixture is constructed, which is before SetUp puts its own callback in
    // place. TearDown depends on that order to put back the earlier one.
    std::function<bool()> savedShowMoney = TaskDataManager::showMoney;

    void SetUp() override {
        Boot(true);
        // The callback captures this fixture, so it must not outlive it. TearDown replaces it for
        // that reason.
        TaskDataManager::showMoney = [this] { return cash; };
        // The templates are registered under the names that the screens get as rowTemplate below,
        // and before any test opens a screen and needs rows.
        Frame::UITemplates::Register(kDailyRow, RowLook<DailyTaskItem>);
        Frame::UITemplates::Register(kAchievementRow, RowLook<AchievementTaskItem>);
        Platform::GameObject& d = Window("DailyTaskScreen");
        daily = &d.AddComponent<DailyTaskScreen>();
        daily->rowTemplate = kDailyRow;
        daily->content = Platform::UI::CreateRect(d, "Content").gameObject().handle();
        popUps->_dialyTaskScreen = d.handle();
        Platform::GameObject& a = Window("AchievementTaskScreen");
        achievements = &a.AddComponent<AchievementTaskScreen>();
        achievements->rowTemplate = kAchievementRow;
        achievements->content = Platform::UI::CreateRect(a, "Content").gameObject().handle();
        popUps->_achivementTaskScreen = a.handle();
        Platform::GameObject& g = Window("OnlineTaskScreen");
        gifts = &g.AddComponent<OnlineTaskScreen>();
        // Eleven gifts share one numbering: 0 to 6 go to the login group and 7 to 10 to the online
        // group, which makes seven and four. Within the online group the index starts again at 0,
        // so online gift 0 is the object "Gift 7".
        for (int i = 0; i < 11; ++i) {
            Platform::GameObject& b = Window("Gift " + std::to_string(i), &g);
            auto& item = b.AddComponent<OnlineTaskItem>();
            item.getOverRoot = Window("Claimed", &b).handle();
            item.button =
                Platform::Handle<Platform::UI::Button>(&b.AddComponent<Platform::UI::Button>());
            // The amounts differ for every gift, so a claim that pays the wrong one shows up.
            // Login gifts pay 20, 40 and so on up to 140.
            item.mRewardCount = 20 * (i + 1);
            (i < 7 ? gifts->_loginGiftItemGoup : gifts->_onlineGiftItemGroup).emplace_back(&item);
        }
        gifts->timeText = Platform::Handle<Platform::UI::Text>(
            &Window("Time", &g).AddComponent<Platform::UI::Text>());
        popUps->_onlineTaskScreen = g.handle();
    }
    void TearDown() override {
        Frame::UITemplates::Unregister(kDailyRow);
        Frame::UITemplates::Unregister(kAchievementRow);
        // showMoney is static and outlives the test; left alone it would still point into the
        // destroyed fixture.
        TaskDataManager::showMoney = std::move(savedShowMoney);
    }

    DailyTaskInfo& DailyEntry(int id) { return *Tasks().GetDailyTaskInfo(id); }
    AchievementTaskInfo& Achievement(int id) { return *Tasks().GetAchivementTaskInfo(id); }
    // Takes the need count from the task's own table entry, so the tests need not repeat it. It
    // leaves mGetOver alone: the task is finished but not claimed.
    void Finish(DailyTaskInfo& e) { e.mProgress = e.mBaseInfo->mNeedCount; }
    template <typename Row>
    Row* RowOf(std::vector<Platform::Handle<Row>>& rows, int id) {
        // Tests the handle before reading through it, so an empty handle in the list is passed
        // over. An id without a row gives nullptr, which the tests dereference unchecked, so they
        // must ask for ids that are in the table.
        for (auto& h : rows)
            if (h && (h->mID == id)) return h.Get();
        return nullptr;
    }
    DailyTaskItem* DailyRow(int id) { return RowOf(daily->rows, id); }
    // The daily rows' ids from the top of the list.
    std::vector<int> DailyOrder() {
        // Reads the children of the content object and not daily->rows, because the position among
        // the children is the order this checks. Every child must carry a DailyTaskItem, since the
        // result of GetComponent is used at once.
        std::vector<int> ids;
        Platform::GameObject& content = *daily->content;
        for (std::size_t i = 0; i < content.childCount(); ++i)
            ids.push_back(content.child(i).GetComponent<DailyTaskItem>()->mID);
        return ids;
    }
    // Searches by the head of the chain, mBaseTaskID, which stays the same while mCurTaskID moves
    // along the links. After 2301 is claimed its row shows 2302 and is still found as Chain(2301).
    AchievementTaskItem* Chain(int head) {
        for (auto& h : achievements->rows)
            if (h && h->mBaseTaskID == head) return h.Get();
        return nullptr;
    }
};

TEST_F(TaskScreensTest, AFinishedDailyTaskIsListedFirstAndAClaimedOneLast) {
    // Clears every entry first, so that the two tasks finished below are the only ones that can
    // leave the cantGet state.
    for (auto& e : Tasks().GetAllDialyTaskList())
        e.mProgress = 0, e.mGetOver = false;
    Finish(DailyEntry(1006));
    Finish(DailyEntry(1003));
    // Finished and claimed together must read as getOver: the claimed flag outranks the full
    // progress, which alone would give canGet as for 1006.
    DailyEntry(1003).mGetOver = true;
    ShowDialyTaskScreen();
    ASSERT_TRUE(daily->gameObject().activeSelf());
    ASSERT_EQ(daily->rows.size(), Tasks().GetAllDialyTaskList().size());
    const std::vector<int> order = DailyOrder();
    EXPECT_EQ(order.front(), 1006);
    EXPECT_EQ(order.back(), 1003);
    EXPECT_EQ(DailyRow(1006)->mState, eTaskState::canGet);
    EXPECT_EQ(DailyRow(1003)->mState, eTaskState::getOver);
    EXPECT_EQ(DailyRow(1002)->mState, eTaskState::cantGet);
    EXPECT_TRUE(DailyRow(1006)->canGetRoot->activeSelf());
    EXPECT_FALSE(DailyRow(1006)->cantGetRoot->activeSelf());
    EXPECT_EQ(DailyRow(1006)->progressText->text, "3/3");

    // Reopened: the same rows, moved for their new state.
    ClosePopUp();
    DailyEntry(1006).mGetOver = true;
    ShowDialyTaskScreen();
    // An equal count shows that reopening reuses the rows and does not append a second set. Row
    // 1006 has to travel from the top to the very end, below 1003, which was claimed earlier.
    EXPECT_EQ(daily->rows.size(), Tasks().GetAllDialyTaskList().size());
    EXPECT_EQ(DailyOrder().back(), 1006);
}

TEST_F(TaskScreensTest, ADailyRowFollowsTheProgressWhileShown) {
    for (auto& e : Tasks().GetAllDialyTaskList())
        e.mProgress = 0, e.mGetOver = false;
    ShowDialyTaskScreen();
    // One win counts for several tasks at once: it completes 1001 and takes 1002 to one of three.
    // The screen is open, so both rows change without another Show call.
    Tasks().AppendTaskInfo(eTaskType::win, ResourceType::None, 1);
    EXPECT_EQ(DailyRow(1001)->mState, eTaskState::canGet);
    EXPECT_EQ(DailyOrder().front(), 1001);
    EXPECT_EQ(DailyRow(1002)->progressText->text, "1/3");
    ClosePopUp();
    Tasks().AppendTaskInfo(eTaskType::win, ResourceType::None, 1);
    EXPECT_EQ(DailyRow(1002)->progressText->text, "1/3");  // not listening while hidden
}

TEST_F(TaskScreensTest, ClaimingADailyTaskGoesThroughTheRewardWindow) {
    for (auto& e : Tasks().GetAllDialyTaskList())
        e.mProgress = 0, e.mGetOver = false;
    ShowDialyTaskScreen();
    // Pressing an unfinished row must stop at the tip. The reward window stays shut, so nothing
    // can be paid.
    DailyRow(1001)->OnGetBtnTrigger();
    EXPECT_EQ(Tip(), "Task is uncompleted!");
    EXPECT_FALSE(RewardOpen());

    Tasks().AppendTaskInfo(eTaskType::win, ResourceType::None, 1);
    // Read before either button is pressed, so the difference below is the payout alone.
    const std::int64_t gold = Player().mGold;
    DailyRow(1001)->OnGetBtnTrigger();
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(reward->curType(), eShowRewardType::GetAndADMultiple);
    EXPECT_EQ(reward->adId(), "Multiple_DailyTask");
    EXPECT_EQ(reward->value(), 100);
    // The window is of the kind that also offers a multiple for an ad; this button takes the plain
    // amount, so gold rises by exactly 100. The task is marked as claimed and its row sinks to the
    // end while the daily screen remains open.
    reward->OnGetBtnTrigger();
    EXPECT_EQ(Player().mGold - gold, 100);
    EXPECT_TRUE(Tasks().TaskIsGetOver(true, 1001));
    EXPECT_EQ(DailyRow(1001)->mState, eTaskState::getOver);
    EXPECT_EQ(DailyOrder().back(), 1001);
    EXPECT_TRUE(daily->gameObject().activeSelf());  // only the reward window closed
}

TEST_F(TaskScreensTest, LuckyWheelRowsShowOnlyInCashMode) {
    ShowDialyTaskScreen();
    ShowAchivementTaskScreen();
    // The rows exist even without cash mode and are merely inactive. A count of zero here would
    // leave the switch below with nothing to show.
    ASSERT_EQ(daily->luckTurnRows.size(), 1u);
    ASSERT_EQ(achievements->luckTurnRows.size(), 1u);
    EXPECT_FALSE(DailyRow(1009)->gameObject().activeSelf());
    EXPECT_FALSE(Chain(2601)->gameObject().activeSelf());
    // The flag is set before the event fires, so showMoney and the event's argument agree by the
    // time the screens react. No screen is reopened: the event alone has to bring the rows up.
    cash = true;
    CashMode::Changed().Invoke(true);
    EXPECT_TRUE(DailyRow(1009)->gameObject().activeSelf());
    EXPECT_TRUE(Chain(2601)->gameObject().activeSelf());
}

TEST_F(TaskScreensTest, AnAchievementChainShowsItsFirstLinkNotClaimed) {
    // Two links claimed and the third at 12, short of its need, so the row has to step over 2001
    // and 2002 and stop at 2003.
    Achievement(2001).mProgress = 1, Achievement(2001).mGetOver = true;
    Achievement(2002).mProgress = 10, Achievement(2002).mGetOver = true;
    Achievement(2003).mProgress = 12;
    // A chain claimed to its end has no open link left, so its row stays on the last one, 2103,
    // and shows it as getOver.
    for (int id : {2101, 2102, 2103}) {
        Achievement(id).mProgress = Achievement(id).mBaseInfo->mNeedCount;
        Achievement(id).mGetOver = true;
    }
    Achievement(2301).mProgress = 3;  // finished, not claimed
    ShowAchivementTaskScreen();
    EXPECT_EQ(achievements->rows.size(), 9u);  // one per chain head
    EXPECT_EQ(Chain(2001)->mCurTaskID, 2003);
    EXPECT_EQ(Chain(2001)->mState, eTaskState::cantGet);
    EXPECT_EQ(Chain(2101)->mCurTaskID, 2103);
    EXPECT_EQ(Chain(2101)->mState, eTaskState::getOver);
    EXPECT_EQ(Chain(2301)->mCurTaskID, 2301);
    EXPECT_EQ(Chain(2301)->mState, eTaskState::canGet);

    // Claimed through the window: the row moves on to the next link.
    Chain(2301)->OnGetBtnTrigger();
    EXPECT_EQ(reward->adId(), "Multiple_AchievementTask");
    reward->OnGetBtnTrigger();
    EXPECT_TRUE(Tasks().TaskIsGetOver(false, 2301));
    EXPECT_EQ(Chain(2301)->mCurTaskID, 2302);
    Chain(2001)->OnGetBtnTrigger();
    EXPECT_EQ(Tip(), "Achievement is uncompleted!");
}

TEST_F(TaskScreensTest, AChainThatLoopsBackStillEnds) {
    // A table whose last link names the first as its next.
    auto& rows = Economy::TableDataManager::mAchievementTaskTableData;
    // Both links are claimed below, so neither gives the walk a reason to stop: 2501 leads to 2502
    // and back to 2501. Without a guard LinkToShow would never return, and which of the two it
    // settles on is left open.
    for (auto& r : rows)
        if (r.mBaseID == 2502) r.mNextID = 2501;
    for (int id : {2501, 2502}) {
        Achievement(id).mProgress = Achievement(id).mBaseInfo->mNeedCount;
        Achievement(id).mGetOver = true;
    }
    const int shown = AchievementTaskItem::LinkToShow(2501);
    EXPECT_TRUE(shown == 2501 || shown == 2502);
    // The table is static and shared with other tests, so the loop must be undone; 0 makes 2502
    // the last link again. The check above is an EXPECT, which lets the test carry on to this
    // point even if it fails.
    for (auto& r : rows)
        if (r.mBaseID == 2502) r.mNextID = 0;
}

TEST_F(TaskScreensTest, TheGiftScreenShowsReachedGiftsAndTheSeventhLoginClaimEndsTheCycle) {
    // The first start reached login gift 0; six more days reach the rest.
    for (int i = 0; i < 6; ++i)
        Tasks().AddLoginTaskProgress();
    ShowOnlineTaskScreen();
    for (auto& h : gifts->_loginGiftItemGoup)
        EXPECT_EQ(h->mState, eTaskState::canGet);
    for (auto& h : gifts->_onlineGiftItemGroup)
        EXPECT_EQ(h->mState, eTaskState::cantGet);
    gifts->OnOnlineGiftTrigger(0);
    EXPECT_EQ(Tip(), "The bonus is not ready.Please claim it later.");

    const std::int64_t gold = Player().mGold;
    for (int i = 0; i < 7; ++i) {
        gifts->OnLoginGiftTrigger(i);
        ASSERT_TRUE(RewardOpen()) << i;
        EXPECT_EQ(reward->value(), 20 * (i + 1));
        reward->OnGetBtnTrigger();
        // The seventh claim is left out here because it ends the cycle and sets all seven gifts
        // back to cantGet, so gift 6 is not seen as getOver afterwards.
        if (i < 6) {
            EXPECT_EQ(gifts->_loginGiftItemGoup[i]->mState, eTaskState::getOver);
        }
    }
    EXPECT_EQ(Player().mGold - gold, 20 * (1 + 2 + 3 + 4 + 5 + 6 + 7));
    // Progress counts from gift index 0, so -1 means that no login gift is reached. The gold above
    // comes to 20 * 28 = 560.
    EXPECT_EQ(Tasks().GetLoginPrograss(), -1);
    for (auto& h : gifts->_loginGiftItemGoup)
        EXPECT_EQ(h->mState, eTaskState::cantGet);
}

TEST_F(TaskScreensTest, ThePlayTimeMovesTheOnlineGiftsAndReadsAllFinishAtNinetyMinutes) {
    ShowOnlineTaskScreen();
    // The time is in seconds: 605 reads as 00:10:05. That reaches the first online gift but not
    // the second.
    Player().mOnlineTimeCurDay = 10 * 60 + 5;
    Tasks().UpdateOnlineTaskInfo(Player().mOnlineTimeCurDay);
    gifts->UpdateTime();
    EXPECT_EQ(gifts->timeText->text, "00:10:05");
    EXPECT_EQ(gifts->_onlineGiftItemGroup[0]->mState, eTaskState::canGet);
    EXPECT_EQ(gifts->_onlineGiftItemGroup[1]->mState, eTaskState::cantGet);
    gifts->OnOnlineGiftTrigger(0);
    reward->OnGetBtnTrigger();
    EXPECT_EQ(gifts->_onlineGiftItemGroup[0]->mState, eTaskState::getOver);
    // Claiming disables the button, whereas a gift not yet reached keeps a live one, so that
    // pressing it can answer with the "not ready" tip.
    EXPECT_FALSE(gifts->_onlineGiftItemGroup[0]->button->interactable);
    EXPECT_TRUE(gifts->_onlineGiftItemGroup[1]->button->interactable);

    // Only online gift 0 has been claimed by now, so the closing text goes by the play time, 5400
    // seconds, and not by the claims.
    Player().mOnlineTimeCurDay = 90 * 60;
    gifts->UpdateTime();
    EXPECT_EQ(gifts->timeText->text, "All Finish!");
}

}  // namespace
