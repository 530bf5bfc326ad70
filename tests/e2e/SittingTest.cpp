// A whole sitting on the booted game, played by taps: a deal won by its stored solution brings
// the day's third win, whose gold offer is taken plainly after its video fails; the first daily
// box is opened through the reward window's tripling video; a finished daily task is claimed
// from its screen. The balances, the task document left on disk and the analytics log follow
// every step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "BootedTable.h"
#include "economy/DailyTaskItem.h"
#include "economy/DailyTaskScreen.h"
#include "economy/DailyWinBoxes.h"
#include "economy/RewardCatalogue.h"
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
    static Economy::PlayerData& Player() {
        return *Economy::GameDataManager::Instance().mPlayerData;
    }
    static Platform::LocalRewardedVideo& Video() {
        return static_cast<Platform::LocalRewardedVideo&>(
            Services::SDKManager::Instance()->myMeridian()->provider());
    }
    void WatchVideo() { runner->RunFor(Video().seconds() + 0.7); }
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
        const Platform::GameObject* o =
            onReward ? Shown(RewardWindow(), name) : runner->engine().Find(name);
        const auto at = Middle(o);
        ASSERT_TRUE(at) << "no shown \"" << name << "\" to tap";
        TapAt(*at);
    }
    void ExpectRewardWindow() {
        ASSERT_TRUE(runner->RunUntil([] { return RewardOpen(); }, 3)) << "no reward window";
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
    Video().SetAvailable(false);
    Press("Multiple", true);
    EXPECT_EQ(Tip(), "No Ads Now!");
    runner->RunFor(1);
    EXPECT_TRUE(RewardOpen());
    EXPECT_EQ(Player().mGold, gold1);
    // The plain take pays the offer but leaves the first box to be opened.
    Press("Get", true);
    ExpectRewardClosed();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Player().mGold, gold1 + Economy::RewardCatalogue::kBoxGold);
    EXPECT_FALSE(Economy::DailyWinBoxes::Opened(3));
    EXPECT_EQ(Events("solitaire_ads").size(), adsBefore) << "a failed video counted as watched";

    // The first box through the tripling video, watched to its end.
    Video().SetAvailable(true);
    const std::int64_t gold2 = Player().mGold;
    Press("Box 3");
    ExpectRewardWindow();
    if (HasFatalFailure()) return;
    Press("Multiple", true);
    WatchVideo();
    ASSERT_TRUE(RewardOpen());
    EXPECT_EQ(Reward().value(), 3 * Economy::RewardCatalogue::kBoxGold);
    EXPECT_TRUE(Economy::DailyWinBoxes::Opened(3));
    Press("Get", true);
    ExpectRewardClosed();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Player().mGold, gold2 + 3 * Economy::RewardCatalogue::kBoxGold);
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

}  // namespace
