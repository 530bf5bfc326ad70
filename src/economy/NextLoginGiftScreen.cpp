#include "economy/NextLoginGiftScreen.h"

#include "economy/EconomyPopUps.h"
#include "economy/PlayerData.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardTexts.h"
#include "economy/RewardWallet.h"
#include "economy/ShowRewardScreen.h"
#include "frame/core/AppContext.h"
#include "frame/core/Facade.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/SystemDateTime.h"
#include "platform/text/Translate.h"
#include "services/TimeManager.h"
#include "settings/Sound.h"

namespace Economy {

namespace {
// Names both the clock event and the repeating call, so OnDisable can remove either one by the
// same key.
constexpr const char* kSecondKey = "NextLoginGiftScreen.UpdateTime";

std::int64_t NowMillis() {
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        return clock->GetTimeStamp();
    if (Frame::AppContext::Installed()) return Frame::AppContext::Current().device->NowUnixMillis();
    // No game around it (the gallery): the platform's wall clock.
    return Platform::SystemDateTime().NowUnixMillis();
}

std::string Left(std::int64_t ms) {
    // Part seconds are dropped: 1999 ms shows as one second.
    return ClockText(ms / 1000);
}
}  // namespace

std::int64_t NextLoginGiftScreen::Remaining() {
    // With creatTime at 1,000,000 the gift opens at 87,400,000; a minute earlier this gives
    // 60,000.
    return PlayerWallet::Player().creatTime + kDayMillis - NowMillis();
}

void NextLoginGiftScreen::UpdateTime() {
    Platform::UI::Text* text = timeText.Get();
    if (text == nullptr) return;
    const std::int64_t left = Remaining();
    const bool shown = !PlayerWallet::Player().mGetNextLoginGift && left > 0;
    text->gameObject().SetActive(shown);
    if (shown) text->text = Platform::Translate::Format(_("Claim it after {}"), Left(left));
}

void NextLoginGiftScreen::OnEnable() {
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->AddEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey,
                        [this](const Frame::EventDispatcher::Args&) { UpdateTime(); });
    else  // no game clock (the gallery): count the seconds here
        InvokeRepeating(kSecondKey, 1, 1, [this] { UpdateTime(); });
    // Fills the text at once, without waiting a second for the first tick.
    UpdateTime();
}

void NextLoginGiftScreen::OnDisable() {
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->RemoveEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey);
    // Done whether or not a clock exists, as the window may have been enabled without one.
    CancelInvoke(kSecondKey);
}

void NextLoginGiftScreen::OnOkBtnTrigger() {
    PlayerData& p = PlayerWallet::Player();
    const std::int64_t left = Remaining();
    if (p.mGetNextLoginGift || left > 0) {
        // OK is the player's answer: the window goes, and the toast over the table says when
        // to come back.
        ClosePopUp();
        Frame::TipPanel::Instance().ButtonOpen({_(TIP_NEXTLOGINGIFT) + Left(left > 0 ? left : 0)});
        return;
    }
    auto self = Platform::Handle<Platform::Component>(this);
    ShowRewardScreen* reward = ShowReward(RewardCatalogue::NextLoginGift(), [self] {
        // The video was watched: both windows go. The reward window grants the $10 it
        // showed as it closes, so adding it here as well would pay it twice.
        if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) {
            popUps->Close();
            if (self.Get()) popUps->Close();
        }
    });
    if (reward == nullptr) return;
    p.mGetNextLoginGift = true;
    Frame::Facade::Send("HUD_NextLoginGift_Info");
}

void NextLoginGiftScreen::OnExitBtnTrigger() {
    ClosePopUp();
}

}  // namespace Economy
