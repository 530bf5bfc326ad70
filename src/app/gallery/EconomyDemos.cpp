/*
 * Gives the gallery buttons that open the economy's windows with something to show. Nearly all
 * entries first go through Player(), which fills the task lists and the player record if the daily
 * list is empty; some then adjust the fields their window needs before opening it. The samples go
 * into the same shared managers and tables that the windows' own code uses, so what one button
 * changes is still there for the next. Entries that open their window through the pop-up manager
 * show nothing while there is none.
 */
#include "app/gallery/EconomyDemos.h"

#include <chrono>

#include "app/ui/UiKit.h"
#include "app/windows/EconomyWindows.h"
#include "app/windows/WindowTemplates.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/EconomyPopUps.h"
#include "economy/FlyBoxGift.h"
#include "economy/GameDataManager.h"
#include "economy/RewardCatalogue.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TableDataManager.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Body2D.h"
#include "platform/storage/Resources.h"
#include "settings/ImageSettings.h"

namespace App {

using namespace Economy;

namespace {

DailyTaskTableData DailyRow(int id, eTaskType type, int need, const char* icon, ResourceType kind,
                            int count, const char* desc) {
    DailyTaskTableData d;
    d.mBaseID = id, d.mTaskType = type, d.mNeedCount = need, d.mIcon = icon;
    d.mRewardItemType = kind, d.mRewardItemCount = count, d.mDesc = desc;
    return d;
}

// `first` is 1 on the row that starts a chain, and `next` is the id of the row that follows, with
// 0 at the end: 21 leads to 22, then to 23, which stops.
AchievementTaskTableData AchievementRow(int id, int need, const char* icon, int count,
                                        const char* desc, int first, int next) {
    AchievementTaskTableData a;
    a.mBaseID = id, a.mTaskType = eTaskType::win, a.mNeedCount = need, a.mIcon = icon;
    a.mRewardItemType = ResourceType::GOLD, a.mRewardItemCount = count, a.mDesc = desc;
    a.mFirst = first, a.mNextID = next;
    return a;
}

// Without a running game the lists are empty: a few tasks part done, some finished, one claimed,
// so each state shows.
void SampleProgress() {
    TaskDataManager& tasks = TaskDataManager::Instance();
    // A list with entries was filled by a running game or an earlier press, so nothing is sampled
    // twice. The player record further down is not created in that case either.
    if (!tasks.GetAllDialyTaskList().empty()) return;
    auto& daily = TableDataManager::mDialyTaskTableData;
    auto& achievements = TableDataManager::mAchievementTaskTableData;
    // The game's own tables where they can be read: the page shows the texts players see.
    if (daily.empty() && achievements.empty())
        TableDataManager::Instance().Load(
            Platform::Resources(Platform::Resources::Locate(SOLITAIRE_ASSETS_DIR)));
    // Each table falls back on its own: if the load filled only one of them, the other still gets
    // its built-in rows.
    if (daily.empty())
        daily = {
            DailyRow(1, eTaskType::win, 3, "task_win", ResourceType::GOLD, 300, "Win 3 games"),
            DailyRow(2, eTaskType::get, 500, "task_gold", ResourceType::GOLD, 150,
                     "Collect 500 coins"),
            DailyRow(3, eTaskType::cost, 3, "task_undo", ResourceType::GOLD, 100, "Use 3 undos"),
            DailyRow(4, eTaskType::loginDays, 1, "task_login", ResourceType::MONEY, 1, "Log in"),
            DailyRow(5, eTaskType::useLuckTurn, 1, "task_wheel", ResourceType::GOLD, 100,
                     "Spin the lucky wheel"),
            DailyRow(6, eTaskType::finishAllDailyTask, 1, "task_all", ResourceType::GOLD, 500,
                     "Finish every task"),
        };
    if (achievements.empty())
        achievements = {
            AchievementRow(21, 1, "ach_win", 200, "Win your first game", 1, 22),
            AchievementRow(22, 10, "ach_win", 500, "Win 10 games", 0, 23),
            AchievementRow(23, 50, "ach_win", 1500, "Win 50 games", 0, 0),
            AchievementRow(31, 3, "ach_login", 300, "Play on 3 days", 1, 32),
            AchievementRow(32, 7, "ach_login", 700, "Play on 7 days", 0, 0),
        };
    // Done, nearly done (the widest counts, 932/1000) and not begun, in turn; the second one
    // done is claimed.
    auto progress = [](std::size_t i, int need) {
        // Multiplying before the integer division keeps the fraction: 500 gives 466, where 932 /
        // 1000 on its own would be 0. Small needs round down, so 3 gives 2 and 1 gives 0. A need
        // above about 2.3 million would overflow int.
        return i % 3 == 0 ? need : i % 3 == 1 ? need * 932 / 1000 : 0;
    };
    for (std::size_t i = 0; i < daily.size(); ++i) {
        DailyTaskInfo e;
        // mBaseInfo points at the row inside the table, so the tables must be complete before this
        // loop and must not be resized or reassigned while the task lists are in use.
        e.mID = daily[i].mBaseID, e.mBaseInfo = &daily[i];
        e.mProgress = progress(i, daily[i].mNeedCount);
        // Index 3 has i % 3 == 0, so the claimed task is also a finished one.
        e.mGetOver = i == 3;
        tasks.GetAllDialyTaskList().push_back(e);
    }
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        AchievementTaskInfo e;
        e.mID = achievements[i].mBaseID, e.mBaseInfo = &achievements[i];
        e.mProgress = progress(i, achievements[i].mNeedCount);
        e.mGetOver = i == 3;
        tasks.GetAllAchivementTaskList().push_back(e);
    }
    // Login progress is advanced three times before the reward at index 0 is claimed below.
    for (int i = 0; i < 3; ++i)
        tasks.AddLoginTaskProgress();
    tasks.GetLoginReward(0);
    auto& player = GameDataManager::Instance().mPlayerData;
    // An existing player record is kept; a new one is made only where there is none, so the writes
    // below have a target.
    if (!player) player = std::make_unique<PlayerData>();
    player->mOnlineTimeCurDay = 23 * 60 + 12;
    // The task list is given the same value as the player record (23 * 60 + 12 = 1392), so the two
    // agree.
    tasks.UpdateOnlineTaskInfo(player->mOnlineTimeCurDay);
}

// Cash-out options of three countries, two of them under one country.
void SampleCashOutRows() {
    auto& rows = TableDataManager::mCashoutSettingTableData;
    // Rows already in the table are kept, which also stops a second press from adding the samples
    // again.
    if (!rows.empty()) return;
    const struct {
        const char* country;
        const char* abbr;
        int cash, gold;
    } sample[] = {{"United States", "USD", 200, 1000000},
                  {"United States", "USD", 500, 2200000},
                  {"United Kingdom", "GBP", 200, 1000000},
                  {"Brazil", "BRL", 1000, 1000000}};
    for (const auto& r : sample) {
        CashoutSettingTableData row;
        // Taken before the row is added, so the ids run 0, 1, 2, 3.
        row.mBaseID = static_cast<int>(rows.size());
        row.mCountryName = r.country, row.mAbbr = r.abbr, row.mCash = r.cash, row.mGold = r.gold;
        rows.push_back(row);
    }
}

// Sampling comes first because it creates the player record when the lists are empty. If the daily
// list already has entries, the record must exist too, as the pointer is dereferenced unchecked.
PlayerData& Player() {
    SampleProgress();
    return *GameDataManager::Instance().mPlayerData;
}

void Toast(const char* text) {
    Frame::TipPanel::Instance().ButtonOpen({std::string(text)});
}

// A gift box flying about the pop-up layer for twenty seconds.
void FlyBox() {
    Frame::PopUpManager* popUps = Frame::PopUpManager::Instance();
    Platform::GameObject* top = popUps ? popUps->GetTopRoot() : nullptr;
    if (top == nullptr) return;
    // A box already under the top root is used again, so repeated presses need not pile up new
    // ones.
    Platform::GameObject* box = top->FindChild("GiftBox");
    if (box == nullptr) box = Frame::UITemplates::Instantiate(EconomyWindows::kGiftBox, top);
    if (box == nullptr) return;
    if (auto* body = box->GetComponent<Platform::Body2D>()) {
        auto* rt = top->GetComponent<Platform::UI::RectTransform>();
        // Without a RectTransform on the root, a portrait area of 1080 by 1920 is assumed.
        const glm::vec2 size = rt ? rt->rect().size : glm::vec2(1080, 1920);
        // The area is centred on the origin and drawn in by 90 on each side, which takes 180 off
        // each dimension: 1080 by 1920 gives a corner at (-450, -870) and a size of 900 by 1740.
        body->bounds = Platform::UiRect{-size / 2.0f + 90.0f, size - 180.0f};
    }
    // Switched off and on again so that a reused box that is still active goes through activation
    // as a new one does.
    box->SetActive(false);
    box->SetActive(true);
}

const std::vector<EconomyDemo> kDemos = {
    {"Reward", Palette::Green,
     [] {
         Player();
         ShowReward(RewardCatalogue::WinCountReached());
     }},
    {"Cash reward", Palette::Green, [] { ShowReward(RewardCatalogue::RedCard(Player().mCash)); }},
    {"Undo shop", Palette::Blue,
     [] {
         // Raises the gold to at least 2000 and leaves a larger amount as it is.
         Player().mGold = std::max<std::int64_t>(Player().mGold, 2000);
         ShowReward(RewardCatalogue::UndoShop());
     }},
    {"Offline gift", Palette::Blue,
     [] {
         Player();
         ShowReward(RewardCatalogue::OfflineGift(250));
     }},
    {"Daily tasks", Palette::Gold,
     [] {
         Player();
         ShowDialyTaskScreen();
     }},
    {"Achievements", Palette::Gold,
     [] {
         Player();
         ShowAchivementTaskScreen();
     }},
    {"Gifts", Palette::Gold,
     [] {
         Player();
         ShowOnlineTaskScreen();
     }},
    {"Next-login gift", Palette::Green,
     [] {
         // Started five hours ago: the countdown runs.
         const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
         // creatTime is written in milliseconds since the clock's epoch, so five hours are 5 *
         // 3600 * 1000 = 18,000,000. It is set on each press, which starts the countdown at the
         // same point every time.
         Player().creatTime = now - 5LL * 3600 * 1000;
         // Cleared as well, so the gift counts as not yet taken when the window opens.
         Player().mGetNextLoginGift = false;
         ShowNextLoginScreen();
     }},
    {"Restart deal", Palette::Blue,
     [] {
         // The callback is static and stays set after the press. Here it only shows a message, as
         // the gallery has no deal to restart.
         ChangeAgainScreen::restartThisGame = [] { Toast("The deal starts again."); };
         if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance())
             popUps->ShowChangeAgainScreen();
     }},
    {"Skins", Palette::Green,
     [] {
         Player();
         // The image settings are loaded before the shop is opened, and again on each press.
         Shell::ImageSettings::Load(
             Platform::Resources(Platform::Resources::Locate(SOLITAIRE_ASSETS_DIR)));
         if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) popUps->ShowSkinShop();
     }},
    {"Gift box", Palette::Red,
     [] {
         Player();
         FlyBox();
     }},
    {"Lucky wheel", Palette::Red,
     [] {
         Player();
         if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) popUps->ShowLuckPanel();
     }},
    {"Cash out", Palette::Green,
     [] {
         // Lifts the balance to at least 42.5 before the window opens; a higher balance stays.
         Player().mCash = std::max(Player().mCash, 42.5f);
         if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance())
             popUps->ShowDrawCashToMoneyScreen();
     }},
    {"Coin cash out", Palette::Gold,
     [] {
         Player();
         // The rows have to be in the table before the screen is shown.
         SampleCashOutRows();
         if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance())
             popUps->ShowDrawGoldToMoneyScreen();
     }},
};

}  // namespace

// Hands out the table itself, not a copy. It is built during this file's static initialisation, so
// other static initialisers must not rely on it.
const std::vector<EconomyDemo>& EconomyDemos() {
    return kDemos;
}

}  // namespace App
