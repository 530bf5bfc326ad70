// A whole sitting on the booted game, played by taps: a deal won by its stored solution brings
// the day's third win, whose gold offer is taken plainly after its video fails; the first daily
// box is opened through the reward window's tripling video; a finished daily task is claimed
// from its screen; the first login and online gifts and the first achievement are claimed from
// their screens through the reward window, with its video failing and succeeding. The balances,
// the task document left on disk and the analytics log follow every step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "BootedTable.h"
#include "economy/AchievementTaskItem.h"
#include "economy/AchievementTaskScreen.h"
#include "economy/DailyTaskItem.h"
#include "economy/DailyTaskScreen.h"
#include "economy/DailyWinBoxes.h"
#include "economy/OnlineTaskItem.h"
#include "economy/OnlineTaskScreen.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardTexts.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Text.h"
#include "services/MyMeridian.h"
#include "services/SDKManager.h"

namespace {

using E2ETest::BootedTable;

class SittingTest : public BootedTable {
protected:
    std::string Stored(const std::string& file) {
        return Platform::DataFolder(dir.path()).ReadText(file);
    }
    // The analytics events named `event`, one JSON object a line.
    std::vector<nlohmann::json> Events(const std::string& event) {
        std::vector<nlohmann::json> found;
        std::istringstream lines(Stored("analytics.log"));
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("event", "") == event) found.push_back(j);
        }
        return found;
    }
    static std::string Tip() {
        auto& tip = Frame::TipPanel::Instance();
        return tip.IsShow() && tip.cotents ? tip.cotents->text : "";
    }

    static Platform::GameObject* RewardWindow() {
        Frame::PopUpManager* pop = Frame::PopUpManager::Instance();
        return pop ? pop->ShowRewardScreen.Get() : nullptr;
    }
    static bool RewardOpen() {
        Platform::GameObject* w = RewardWindow();
        return w && w->activeInHierarchy() && WindowsAtRest();
    }
    static Economy::ShowRewardScreen& Reward() {
        return *RewardWindow()->GetComponent<Economy::ShowRewardScreen>();
    }

    // The first shown object called `name` under `root`, depth first.
    static const Platform::GameObject* Shown(const Platform::GameObject* root,
                                             const std::string& name) {
        if (!root || !root->activeInHierarchy()) return nullptr;
        if (root->name() == name) return root;
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (const auto* o = Shown(&root->child(i), name)) return o;
        return nullptr;
    }
    // Taps the shown object called `name` (on the reward window when `onReward`), as a
    // script's "press" does.
    void Press(const std::string& name, bool onReward = false) {
        if (onReward)
            PressIn(RewardWindow(), name);
        else
            TapOn(runner->engine().Find(name), name);
    }
    // Taps the shown object called `name` on the window `root`.
    void PressIn(const Platform::GameObject* root, const std::string& name) {
        TapOn(Shown(root, name), name);
    }
    void TapOn(const Platform::GameObject* o, const std::string& what) {
        const auto at = Middle(o);
        ASSERT_TRUE(at) << "no shown \"" << what << "\" to tap";
        TapAt(*at);
    }
    void ExpectRewardWindow() {
        ASSERT_TRUE(runner->RunUntil([] { return RewardOpen(); }, 3)) << "no reward window";
    }
    // The pop-up manager's window kept in `field`, shown or not.
    static Platform::GameObject* Window(
        Platform::Handle<Platform::GameObject> Frame::PopUpManager::*field) {
        Frame::PopUpManager* pop = Frame::PopUpManager::Instance();
        return pop ? (pop->*field).Get() : nullptr;
    }
    static bool Open(const Platform::GameObject* window) {
        return window && window->activeInHierarchy() && WindowsAtRest();
    }
    // Taps the display's button `button` and waits for the window it opens.
    void OpenFromTheDisplay(const std::string& button, const Platform::GameObject* window) {
        Press(button);
        ASSERT_TRUE(runner->RunUntil([window] { return Open(window); }, 3))
            << "\"" << button << "\" opened nothing";
    }
    // Taps the close mark of `window`: it closes, and nothing else stays open.
    void CloseByItsMark(const Platform::GameObject* window) {
        PressIn(window, "Close");
        ASSERT_TRUE(runner->RunUntil(
            [window] {
                return !window->activeInHierarchy() && WindowsAtRest() &&
                       Frame::PopUpManager::Instance()->animator->windowsCount() == 0;
            },
            3))
            << window->name() << " did not close";
    }
    static bool Faces(const Platform::Handle<Platform::GameObject>& face) {
        const Platform::GameObject* o = face.Get();
        return o && o->activeInHierarchy();
    }
    static Economy::TaskDataManager& Tasks() { return Economy::TaskDataManager::Instance(); }
    // The stored task document, read once the game has ended.
    nlohmann::json StoredTasks() {
        auto doc = nlohmann::json::parse(Stored("TaskData.dat"), nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << Stored("TaskData.dat");
        return doc;
    }
    // The entry `id` of a stored task list; an empty object when it is missing.
    static nlohmann::json StoredEntry(const nlohmann::json& list, int id) {
        if (list.is_array())
            for (const auto& e : list)
                if (e.value("mID", -1) == id) return e;
        return nlohmann::json::object();
    }

    // The tripling video fails: a tip, the window stays and nothing is paid.
    void TheTriplingVideoFails() {
        const std::int64_t gold = Player().mGold;
        Video().SetAvailable(false);
        Press("Multiple", true);
        EXPECT_EQ(Tip(), "No Ads Now!");
        runner->RunFor(1);
        EXPECT_TRUE(RewardOpen());
        EXPECT_EQ(Player().mGold, gold);
    }
    // The tripling video watched to its end: the window becomes the plain take of three times
    // the offer, not yet paid.
    void WatchTheTriplingVideo() {
        const float offered = Reward().value();
        const std::int64_t gold = Player().mGold;
        Video().SetAvailable(true);
        Press("Multiple", true);
        WatchVideo();
        ASSERT_TRUE(RewardOpen());
        EXPECT_EQ(Reward().value(), 3 * offered);
        EXPECT_EQ(Player().mGold, gold);
    }

    void ExpectRewardClosed() {
        ASSERT_TRUE(runner->RunUntil(
            [] { return !RewardWindow()->activeInHierarchy() && WindowsAtRest(); }, 3))
            << "the reward window stays open: " << Reward().titleText.Get()->text;
    }
};

TEST_F(SittingTest, BoxesTasksAndTheRewardWindowThroughAWholeSitting) {
    Boot(0, 1, "available");
    // Two wins already today, so this deal's win is the third: the first box's threshold.
    Player().mDialyProgress = 2;
    Player().mDialyBox.clear();
    const std::int64_t gold0 = Player().mGold;

    PlayTheSolution();
    if (HasFatalFailure()) return;
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    ASSERT_TRUE(runner->RunUntil([] { return Stage().dealtPairIndex() == 1 && RewardOpen(); }, 15))
        << "no gold offer for the third win over the next deal";
    EXPECT_EQ(Player().mDialyProgress, 3);
    EXPECT_EQ(Reward().value(), Economy::RewardCatalogue::kBoxGold);
    const std::int64_t gold1 = Player().mGold;
    const std::size_t adsBefore = Events("solitaire_ads").size();

    // The tripling video fails: the window stays, nothing is paid, no box is marked.
    TheTriplingVideoFails();
    EXPECT_FALSE(Economy::DailyWinBoxes::Opened(3));
    EXPECT_EQ(Events("solitaire_ads").size(), adsBefore) << "a failed video counted as watched";
    // Watched to its end, it triples the offer; taking it opens the first box.
    WatchTheTriplingVideo();
    if (HasFatalFailure()) return;
    Press("Get", true);
    ExpectRewardClosed();
    if (HasFatalFailure()) return;
    const std::int64_t gold2 = gold1;
    EXPECT_EQ(Player().mGold, gold2 + 3 * Economy::RewardCatalogue::kBoxGold);
    EXPECT_TRUE(Economy::DailyWinBoxes::Opened(3));
    const auto ads = Events("solitaire_ads");
    ASSERT_EQ(ads.size(), adsBefore + 1);
    EXPECT_NE(ads.back().dump().find("WinningTimeBonus"), std::string::npos) << ads.back().dump();
    // Opened once only.
    Press("Box 3");
    runner->RunFor(0.5);
    EXPECT_EQ(Tip(), Economy::DailyWinBoxes::HUD_DIALYTIP);
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(Player().mGold, gold2 + 3 * Economy::RewardCatalogue::kBoxGold);
    EXPECT_GT(Player().mGold, gold0);

    // A finished daily task claimed from its screen.
    Press("Daily Tasks");
    runner->RunFor(1);
    auto* tasks = runner->engine().FindComponentOfType<Economy::DailyTaskScreen>();
    ASSERT_NE(tasks, nullptr) << "no daily task screen";
    Economy::DailyTaskItem* row = nullptr;
    for (const auto& h : tasks->rows) {
        Economy::DailyTaskItem* r = h.Get();
        if (r && r->canGetRoot.Get() && r->canGetRoot.Get()->activeInHierarchy()) row = r;
    }
    ASSERT_NE(row, nullptr) << "no daily task ready to claim after the sitting";
    const int id = row->mID;
    const Economy::DailyTaskInfo* entry = Economy::TaskDataManager::Instance().GetDailyTaskInfo(id);
    ASSERT_TRUE(entry && entry->mBaseInfo);
    ASSERT_FALSE(entry->mGetOver);
    const auto paid = entry->mBaseInfo->mRewardItemCount;
    const bool isGold = entry->mBaseInfo->mRewardItemType == Economy::ResourceType::GOLD;
    const std::int64_t gold3 = Player().mGold;
    const float cash3 = Player().mCash;
    const auto claim = Middle(&row->getBtn.Get()->gameObject());
    ASSERT_TRUE(claim);
    TapAt(*claim);
    ExpectRewardWindow();
    if (HasFatalFailure()) return;
    if (isGold) {
        Press("Get", true);
        ExpectRewardClosed();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Player().mGold, gold3 + paid);
    } else {
        Press("Play", true);
        WatchVideo();
        EXPECT_GT(Player().mCash, cash3);
    }
    EXPECT_TRUE(Economy::TaskDataManager::Instance().GetDailyTaskInfo(id)->mGetOver);
    // Closed by its mark and opened again, the list shows the claimed task last.
    Platform::GameObject* daily = Window(&Frame::PopUpManager::_dialyTaskScreen);
    ASSERT_EQ(&tasks->gameObject(), daily);
    CloseByItsMark(daily);
    if (HasFatalFailure()) return;
    OpenFromTheDisplay("Daily Tasks", daily);
    if (HasFatalFailure()) return;
    EXPECT_EQ(row->mState, Economy::eTaskState::getOver);
    EXPECT_EQ(row->gameObject().siblingIndex() + 1, row->gameObject().parent()->childCount());
    CloseByItsMark(daily);
    if (HasFatalFailure()) return;

    // Ending the game saves on the way out: the claim is in the task document, the balance in
    // the player record.
    const std::int64_t goldEnd = Player().mGold;
    game.reset();
    const auto doc = nlohmann::json::parse(Stored("TaskData.dat"), nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << Stored("TaskData.dat");
    bool claimed = false;
    for (const auto& e : doc["mDailyTaskList"])
        if (e.value("mID", -1) == id) claimed = e.value("mGetOver", false);
    EXPECT_TRUE(claimed) << doc.dump();
    EXPECT_NE(Stored("PlayerData.dat").find(std::to_string(goldEnd)), std::string::npos);
}

// The gift window on a new player's first day: the first login gift is taken plainly after its
// tripling video fails; the first online gift comes once ten minutes of play have been counted
// and is tripled by a video, then kept although the window is closed by its mark.
TEST_F(SittingTest, TheFirstLoginAndOnlineGiftsThroughTheRewardWindow) {
    networkTime = FrameTest::kMarchFirst;
    Boot(0, 1, "available");
    Platform::GameObject* gifts = Window(&Frame::PopUpManager::_onlineTaskScreen);
    ASSERT_NE(gifts, nullptr);
    auto& screen = *gifts->GetComponent<Economy::OnlineTaskScreen>();
    // A new player's first start reaches the first login gift, and nothing else.
    ASSERT_EQ(Tasks().GetLoginPrograss(), 0);
    ASSERT_EQ(Tasks().GetOnlinePrograss(), -1);
    OpenFromTheDisplay("Online Gifts", gifts);
    if (HasFatalFailure()) return;
    Economy::OnlineTaskItem& login0 = *screen._loginGiftItemGoup.at(0).Get();
    Economy::OnlineTaskItem& online0 = *screen._onlineGiftItemGroup.at(0).Get();
    EXPECT_EQ(login0.mState, Economy::eTaskState::canGet);
    EXPECT_EQ(screen._loginGiftItemGoup.at(1)->mState, Economy::eTaskState::cantGet);
    EXPECT_EQ(online0.mState, Economy::eTaskState::cantGet);
    const std::size_t adsBefore = Events("solitaire_ads").size();

    // Not reached yet: a tip, no reward.
    PressIn(gifts, "Online 0");
    EXPECT_EQ(Tip(), Economy::OnlineTaskScreen::kNotReady);
    runner->RunFor(0.5);
    EXPECT_FALSE(RewardOpen());

    // The login gift: the tripling video fails, the window stays and pays nothing until the
    // plain take.
    const std::int64_t gold0 = Player().mGold;
    PressIn(gifts, "Login 0");
    ExpectRewardWindow();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Reward().kind(), Economy::ResourceType::GOLD);
    EXPECT_EQ(Reward().value(), static_cast<float>(login0.mRewardCount));
    TheTriplingVideoFails();
    EXPECT_FALSE(Tasks().LoginRewardIsGeted(0)) << "claimed by a video that never played";
    Press("Get", true);
    ExpectRewardClosed();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Player().mGold, gold0 + login0.mRewardCount);
    EXPECT_TRUE(Tasks().LoginRewardIsGeted(0));
    EXPECT_EQ(login0.mState, Economy::eTaskState::getOver);
    EXPECT_TRUE(Faces(login0.getOverRoot));
    EXPECT_EQ(Events("solitaire_ads").size(), adsBefore) << "a failed video counted as watched";
    // A claimed gift's button no longer answers.
    const std::int64_t gold1 = Player().mGold;
    PressIn(gifts, "Login 0");
    runner->RunFor(0.5);
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(Player().mGold, gold1);

    // Nine minutes and fifty-seven seconds of play already today (set rather than played, to
    // keep the test short): the counted seconds reach ten minutes and the open window shows the
    // first online gift ready.
    Player().mOnlineTimeCurDay = 10 * 60 - 3;
    runner->RunFor(4);
    EXPECT_GE(Player().mOnlineTimeCurDay, 10 * 60);
    EXPECT_EQ(Tasks().GetOnlinePrograss(), 0);
    EXPECT_EQ(online0.mState, Economy::eTaskState::canGet);
    EXPECT_EQ(screen._onlineGiftItemGroup.at(1)->mState, Economy::eTaskState::cantGet);
    EXPECT_EQ(screen.timeText->text, Economy::ClockText(Player().mOnlineTimeCurDay));

    // The online gift through the tripling video, watched to its end; the player then closes
    // the window by its mark and keeps the tripled gift.
    PressIn(gifts, "Online 0");
    ExpectRewardWindow();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Reward().value(), static_cast<float>(online0.mRewardCount));
    WatchTheTriplingVideo();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Tasks().OnlineRewardIsGeted(0)) << "the watched video did not claim the gift";
    EXPECT_EQ(online0.mState, Economy::eTaskState::getOver);
    PressIn(RewardWindow(), "Close");
    ExpectRewardClosed();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Player().mGold, gold1 + 3 * online0.mRewardCount);
    const auto ads = Events("solitaire_ads");
    ASSERT_EQ(ads.size(), adsBefore + 1);
    EXPECT_NE(ads.back().dump().find("\"Multiple\""), std::string::npos) << ads.back().dump();

    // Each claim counts for the daily tasks of claiming gifts.
    const Economy::DailyTaskInfo* claimLogin = Tasks().GetDailyTaskInfo(1011);
    const Economy::DailyTaskInfo* claimOnline = Tasks().GetDailyTaskInfo(1010);
    ASSERT_TRUE(claimLogin && claimOnline);
    EXPECT_EQ(claimLogin->mProgress, 1);
    EXPECT_EQ(claimOnline->mProgress, 1);

    // Closed by its mark, the window stops following the play time.
    CloseByItsMark(gifts);
    if (HasFatalFailure()) return;
    const std::string shownTime = screen.timeText->text;
    runner->RunFor(2);
    EXPECT_EQ(screen.timeText->text, shownTime);
    // Opened again, it shows both gifts claimed and the play time of now.
    OpenFromTheDisplay("Online Gifts", gifts);
    if (HasFatalFailure()) return;
    EXPECT_EQ(login0.mState, Economy::eTaskState::getOver);
    EXPECT_EQ(online0.mState, Economy::eTaskState::getOver);
    EXPECT_EQ(screen.timeText->text, Economy::ClockText(Player().mOnlineTimeCurDay));
    CloseByItsMark(gifts);
    if (HasFatalFailure()) return;

    // Ending the game saves on the way out: both claims are in the task document.
    const std::int64_t goldEnd = Player().mGold;
    game.reset();
    const nlohmann::json doc = StoredTasks();
    EXPECT_EQ(doc["mLoginGiftInfo"]["mProgress"], 0) << doc.dump();
    EXPECT_EQ(doc["mLoginGiftInfo"]["mGetedReward"], nlohmann::json::array({0})) << doc.dump();
    EXPECT_EQ(doc["mOnlineGiftInfo"]["mProgress"], 0) << doc.dump();
    EXPECT_EQ(doc["mOnlineGiftInfo"]["mGetedReward"], nlohmann::json::array({0})) << doc.dump();
    EXPECT_EQ(StoredEntry(doc["mDailyTaskList"], 1011).value("mProgress", -1), 1);
    EXPECT_EQ(StoredEntry(doc["mDailyTaskList"], 1010).value("mProgress", -1), 1);
    EXPECT_NE(Stored("PlayerData.dat").find(std::to_string(goldEnd)), std::string::npos);
}

// An achievement claimed from its screen after the day's first win: the tripling video fails
// and the reward window is closed unpaid, leaving the achievement to claim; claimed again, the
// video triples it and the chain's row moves on to its next link.
TEST_F(SittingTest, TheFirstWinsAchievementThroughTheRewardWindow) {
    constexpr int kWinOne = 2001, kWinTen = 2002;  // the head of the wins chain and its next link
    Boot(0, 1, "available");
    PlayTheSolution();
    if (HasFatalFailure()) return;
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    ExpectTheNextDeal(1, 15);
    if (HasFatalFailure()) return;
    const Economy::AchievementTaskInfo* winOne = Tasks().GetAchivementTaskInfo(kWinOne);
    ASSERT_TRUE(winOne && winOne->mBaseInfo);
    ASSERT_TRUE(winOne->mIsFinish()) << "the win was not counted";

    Platform::GameObject* list = Window(&Frame::PopUpManager::_achivementTaskScreen);
    ASSERT_NE(list, nullptr);
    auto& screen = *list->GetComponent<Economy::AchievementTaskScreen>();
    OpenFromTheDisplay("Achievements", list);
    if (HasFatalFailure()) return;
    Economy::AchievementTaskItem* row = nullptr;
    for (const auto& h : screen.rows)
        if (Economy::AchievementTaskItem* r = h.Get(); r && r->mBaseTaskID == kWinOne) row = r;
    ASSERT_NE(row, nullptr) << "no row for the wins chain";
    EXPECT_EQ(row->mCurTaskID, kWinOne);
    EXPECT_EQ(row->mState, Economy::eTaskState::canGet);
    EXPECT_EQ(row->gameObject().siblingIndex(), 0u) << "the ready row is not listed first";
    const Platform::GameObject* claim = &row->getBtn.Get()->gameObject();
    const int reward = winOne->mBaseInfo->mRewardItemCount;
    const std::size_t adsBefore = Events("solitaire_ads").size();
    const std::int64_t gold0 = Player().mGold;

    // The video fails and the player closes the window: nothing paid, nothing claimed.
    TapOn(claim, "Claim");
    ExpectRewardWindow();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Reward().kind(), Economy::ResourceType::GOLD);
    EXPECT_EQ(Reward().value(), static_cast<float>(reward));
    TheTriplingVideoFails();
    PressIn(RewardWindow(), "Close");
    ASSERT_TRUE(runner->RunUntil([] { return !RewardWindow()->activeInHierarchy(); }, 3));
    EXPECT_TRUE(Open(list)) << "closing the reward window closed the achievements";
    EXPECT_EQ(Player().mGold, gold0);
    EXPECT_FALSE(winOne->mGetOver);
    EXPECT_EQ(row->mState, Economy::eTaskState::canGet);
    EXPECT_EQ(Events("solitaire_ads").size(), adsBefore) << "a failed video counted as watched";

    // Claimed again through the tripling video: claimed once watched, paid by the take.
    TapOn(claim, "Claim");
    ExpectRewardWindow();
    if (HasFatalFailure()) return;
    WatchTheTriplingVideo();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(winOne->mGetOver);
    // The row shows the next link, which has counted the same win.
    EXPECT_EQ(row->mCurTaskID, kWinTen);
    EXPECT_EQ(row->mState, Economy::eTaskState::cantGet);
    EXPECT_EQ(row->progressText->text, "1/10");
    Press("Get", true);
    ExpectRewardClosed();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Player().mGold, gold0 + 3 * reward);
    const auto ads = Events("solitaire_ads");
    ASSERT_EQ(ads.size(), adsBefore + 1);
    EXPECT_NE(ads.back().dump().find("Multiple_AchievementTask"), std::string::npos)
        << ads.back().dump();
    // The claim counts for the daily task and the achievement of claiming rewards.
    ASSERT_NE(Tasks().GetDailyTaskInfo(1013), nullptr);
    EXPECT_EQ(Tasks().GetDailyTaskInfo(1013)->mProgress, 1);
    ASSERT_NE(Tasks().GetAchivementTaskInfo(2801), nullptr);
    EXPECT_EQ(Tasks().GetAchivementTaskInfo(2801)->mProgress, 1);

    // The next link is not finished: a tip and no reward.
    TapOn(claim, "Claim");
    EXPECT_EQ(Tip(), Economy::AchievementTaskItem::kUncompleted);
    runner->RunFor(0.5);
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(Player().mGold, gold0 + 3 * reward);

    // Closed by its mark and opened again, the list is rebuilt on the same rows at the same link.
    const std::size_t rows = screen.rows.size();
    CloseByItsMark(list);
    if (HasFatalFailure()) return;
    OpenFromTheDisplay("Achievements", list);
    if (HasFatalFailure()) return;
    EXPECT_EQ(screen.rows.size(), rows);
    EXPECT_EQ(row->mCurTaskID, kWinTen);
    CloseByItsMark(list);
    if (HasFatalFailure()) return;

    // Ending the game saves on the way out: the claim and both links' progress are stored.
    const std::int64_t goldEnd = Player().mGold;
    game.reset();
    const nlohmann::json doc = StoredTasks();
    const nlohmann::json one = StoredEntry(doc["mAcheivementTaskList"], kWinOne);
    const nlohmann::json ten = StoredEntry(doc["mAcheivementTaskList"], kWinTen);
    EXPECT_TRUE(one.value("mGetOver", false)) << doc.dump();
    EXPECT_EQ(one.value("mProgress", -1), 1);
    EXPECT_FALSE(ten.value("mGetOver", true)) << doc.dump();
    EXPECT_EQ(ten.value("mProgress", -1), 1);
    EXPECT_EQ(StoredEntry(doc["mDailyTaskList"], 1013).value("mProgress", -1), 1);
    EXPECT_NE(Stored("PlayerData.dat").find(std::to_string(goldEnd)), std::string::npos);
}

}  // namespace
