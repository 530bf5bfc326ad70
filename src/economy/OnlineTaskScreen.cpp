/*
 * Drives the gift window, which has one row of gifts for play time and one for logins. A clock
 * event calls UpdateTime each second, and the play-time buttons are redrawn when the progress
 * reported by TaskDataManager moves on. A press on a gift passes through Claimable and opens a
 * reward window; the claim is recorded in that window's callback, which then updates the button.
 * OnAddListener and OnRemoveListener must stay paired, since the event handler holds a plain
 * `this`.
 */
#include "economy/OnlineTaskScreen.h"

#include "economy/EconomyPopUps.h"
#include "economy/PlayerData.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardTexts.h"
#include "economy/RewardWallet.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/TipPanel.h"
#include "services/TimeManager.h"
#include "settings/Sound.h"

namespace Economy {

namespace {
// Names the clock subscription; adding and removing must use the same key.
constexpr const char* kSecondKey = "OnlineTaskScreen.UpdateTime";

std::int64_t PlaySeconds() {
    return PlayerWallet::Player().mOnlineTimeCurDay;
}

// Progress is the highest index reached: with 2, gifts 0 to 2 are open and 3 is locked. With -1
// they are all locked, and a locked gift stays so whatever `claimed` says.
eTaskState GiftState(int index, int progress, bool claimed) {
    if (index > progress) return eTaskState::cantGet;
    return claimed ? eTaskState::getOver : eTaskState::canGet;
}

}  // namespace

OnlineTaskItem* OnlineTaskScreen::At(std::vector<Platform::Handle<OnlineTaskItem>>& group,
                                     int index) {
    // Null covers an index out of range as well as an empty handle, so callers need one check.
    if (index < 0 || index >= static_cast<int>(group.size())) return nullptr;
    return group[static_cast<std::size_t>(index)].Get();
}

void OnlineTaskScreen::RefreshOnline() {
    TaskDataManager& tasks = TaskDataManager::Instance();
    // Remembers the progress the buttons were last drawn for; UpdateTime compares against it.
    _curPrograss = tasks.GetOnlinePrograss();
    for (int i = 0; i < static_cast<int>(_onlineGiftItemGroup.size()); ++i)
        if (OnlineTaskItem* item = At(_onlineGiftItemGroup, i))
            item->SetState(GiftState(i, _curPrograss, tasks.OnlineRewardIsGeted(i)));
}

void OnlineTaskScreen::InitOnlieGiftTime() {
    RefreshOnline();
    if (Platform::UI::Slider* bar = timeBar.Get()) {
        bar->maxValue = kPlayMinutesMax;
        // The bar moves in whole minutes, so 125 seconds show as 2, while the clock text below
        // keeps the seconds.
        bar->SetValue(static_cast<float>(PlaySeconds() / 60), false);
    }
    if (Platform::UI::Text* t = timeText.Get()) t->text = ClockText(PlaySeconds());
}

void OnlineTaskScreen::InitLoginGift() {
    TaskDataManager& tasks = TaskDataManager::Instance();
    // Read afresh and not kept, because the per-second update follows only the play-time gifts.
    const int progress = tasks.GetLoginPrograss();
    for (int i = 0; i < static_cast<int>(_loginGiftItemGoup.size()); ++i)
        if (OnlineTaskItem* item = At(_loginGiftItemGoup, i))
            item->SetState(GiftState(i, progress, tasks.LoginRewardIsGeted(i)));
}

void OnlineTaskScreen::UpdateTime() {
    const std::int64_t seconds = PlaySeconds();
    const std::int64_t minutes = seconds / 60;
    Platform::UI::Text* text = timeText.Get();
    if (minutes >= kPlayMinutesMax) {
        if (text) text->text = kAllFinish;
        return;
    }
    if (Platform::UI::Slider* bar = timeBar.Get())
        bar->SetValue(static_cast<float>(minutes), false);
    if (text) text->text = ClockText(seconds);
    // Compared each second so that the row is redrawn on a change and not on every tick.
    if (TaskDataManager::Instance().GetOnlinePrograss() != _curPrograss) RefreshOnline();
}

// The checks both kinds of gift button make before their reward: the button, or null when
// there is nothing to offer.
OnlineTaskItem* OnlineTaskScreen::Claimable(std::vector<Platform::Handle<OnlineTaskItem>>& group,
                                            int index, bool claimed) {
    Shell::Sound::Instance().Up();
    OnlineTaskItem* item = At(group, index);
    if (item == nullptr) return nullptr;
    // Tested before the state, so a button whose face is out of date is corrected without the
    // not-ready tip.
    if (claimed) {
        item->SetState(eTaskState::getOver);
        return nullptr;
    }
    // The decision rests on the state last given to the button, so the row must have been
    // refreshed for a new gift to be claimable.
    if (item->mState != eTaskState::canGet) {
        Frame::TipPanel::Instance().ButtonOpen({std::string(kNotReady)});
        return nullptr;
    }
    return item;
}

void OnlineTaskScreen::OnLoginGiftTrigger(int index) {
    OnlineTaskItem* item =
        Claimable(_loginGiftItemGoup, index, TaskDataManager::Instance().LoginRewardIsGeted(index));
    if (item == nullptr) return;
    // The window may be gone when the reward completes. The callback therefore keeps a handle and
    // the index, not the item pointer.
    auto self = Platform::Handle<Platform::Component>(this);
    ShowReward(RewardCatalogue::LoginGift(static_cast<float>(item->mRewardCount)), [self, index] {
        TaskDataManager& t = TaskDataManager::Instance();
        // Recorded whether or not the window still exists; only the button update below needs it.
        t.GetLoginReward(index);
        t.AppendTaskInfo(eTaskType::getEveryReward, ResourceType::None, 1);
        auto* screen = static_cast<OnlineTaskScreen*>(self.Get());
        if (screen == nullptr) return;
        // Must be read after the claim above, which can itself end the cycle and so lock the whole
        // row.
        if (t.GetLoginPrograss() == -1) {
            // The seventh claim ended the cycle.
            for (auto& h : screen->_loginGiftItemGoup)
                if (OnlineTaskItem* i = h.Get()) i->SetState(eTaskState::cantGet);
        } else if (OnlineTaskItem* i = At(screen->_loginGiftItemGoup, index)) {
            i->SetState(eTaskState::getOver);
        }
    });
}

void OnlineTaskScreen::OnOnlineGiftTrigger(int index) {
    OnlineTaskItem* item = Claimable(_onlineGiftItemGroup, index,
                                     TaskDataManager::Instance().OnlineRewardIsGeted(index));
    if (item == nullptr) return;
    auto self = Platform::Handle<Platform::Component>(this);
    ShowReward(RewardCatalogue::OnlineGift(static_cast<float>(item->mRewardCount)), [self, index] {
        TaskDataManager& t = TaskDataManager::Instance();
        t.GetOnlineReward(index);
        t.AppendTaskInfo(eTaskType::onLineGift, ResourceType::None, 1);
        // There is no cycle to end here, so only the pressed button changes.
        if (auto* screen = static_cast<OnlineTaskScreen*>(self.Get()))
            if (OnlineTaskItem* i = At(screen->_onlineGiftItemGroup, index))
                i->SetState(eTaskState::getOver);
    });
}

void OnlineTaskScreen::OnCloseBtnTrigger() {
    Shell::Sound::Instance().Down();
    ClosePopUp();
}

void OnlineTaskScreen::OnAddListener() {
    // Without a clock nothing ticks, and the time stays as InitOnlieGiftTime wrote it.
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->AddEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey,
                        [this](const Frame::EventDispatcher::Args&) { UpdateTime(); });
}

void OnlineTaskScreen::OnRemoveListener() {
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->RemoveEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey);
}

}  // namespace Economy
