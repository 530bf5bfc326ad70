/*
 * Runs the prize wheel from the press of a button to the payment of the prize. Run charges a free
 * spin at once, while a video spin is charged only when its video has been watched; both then go
 * through LuckPlay, which draws the prize, notes it in the player record and starts the turn.
 * LuckTrunFinish shows the result panel, and Receive, DoubleReceive or CloseRewardPanel settles
 * the prize. isPlay_ and waitingVideo_ keep a second spin from starting, and trunRewardId_ stays
 * set until the prize is taken or turned down. The same debt is kept in luckTurnPrize and
 * luckTurnPrizeValue, so the panel's state and the record must be changed together.
 */
#include "economy/LuckTrunPanel.h"

#include <algorithm>
#include <random>

#include "economy/CulcTools.h"
#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardPanel.h"
#include "economy/RewardTexts.h"
#include "economy/RewardWallet.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/log/Log.h"
#include "services/SDKManager.h"
#include "services/TimeManager.h"
#include "settings/ResSettings.h"
#include "settings/Sound.h"

namespace Economy {

// Static, so one hook serves every panel and stays set after a panel is gone.
std::function<ResourceType()> LuckTrunPanel::drawPrize;

namespace {
// The ranges are inclusive and cover 0 to 999 without gaps, in ascending order, which PrizeOf
// depends on. Their widths are the odds: item1 has 151 draws in 1000, item3 has 50 and item8 has
// 49. The zero amount of item7 is replaced by LuckPlay with a computed cash sum.
const std::array<LuckPrize, LuckTrunPanel::kSectors> kPrizes = {{
    {ResourceType::item1, 0, 150, ResourceType::Undo, 3, " Undo"},
    {ResourceType::item2, 151, 300, ResourceType::GOLD, 50, " Gold"},
    {ResourceType::item3, 301, 350, ResourceType::Tips, 5, " Wands"},
    {ResourceType::item4, 351, 500, ResourceType::GOLD, 65, " Gold"},
    {ResourceType::item5, 501, 650, ResourceType::Tips, 1, " Wand"},
    {ResourceType::item6, 651, 800, ResourceType::GOLD, 90, " Gold"},
    {ResourceType::item7, 801, 950, ResourceType::MONEY, 0, ""},
    {ResourceType::item8, 951, 999, ResourceType::GOLD, 150, " Gold"},
}};

// Null means the id is not on the wheel, as with None; callers read that as no prize.
const LuckPrize* Find(ResourceType prize) {
    for (const LuckPrize& p : kPrizes)
        if (p.id == prize) return &p;
    return nullptr;
}

void NoAds() {
    Frame::TipPanel::Instance().ButtonOpen({std::string(ShowRewardScreen::VIDEO_NO_PLAY)});
}

// Without a clock the spin is stamped with time 0.
std::int64_t Now() {
    if (const Services::TimeManager* clock = Services::TimeManager::Instance())
        return clock->NowMillis();
    return 0;
}

// The spin and its prize are worth something only once stored: the record is written now.
void StoreRecord() {
    if (GameDataManager::Exists()) GameDataManager::Instance().Save();
}

}  // namespace

const std::array<LuckPrize, LuckTrunPanel::kSectors>& LuckTrunPanel::Prizes() {
    return kPrizes;
}

// Takes the first sector whose last draw is not below `a`: 320 passes 150 and 300 and stops at
// 350, which is item3. Only `last` is compared, so a sector moved out of order would change the
// odds.
ResourceType LuckTrunPanel::PrizeOf(int a) {
    a = std::clamp(a, 0, 999);
    for (const LuckPrize& p : kPrizes)
        if (a <= p.last) return p.id;
    return kPrizes.back().id;
}

ResourceType LuckTrunPanel::GetRandomItemId() {
    return PrizeOf(std::uniform_int_distribution<int>(0, 999)(CulcTools::Rng()));
}

// The suffix brings its own leading space. Cash is marked by a prefix instead, and an id that is
// not on the wheel gives the bare number.
std::string LuckTrunPanel::PrizeText(ResourceType prize, float amount) {
    const LuckPrize* p = Find(prize);
    if (p == nullptr) return ShortNumber(amount);
    if (p->grants == ResourceType::MONEY) return "$ " + ShortNumber(amount);
    return ShortNumber(amount) + p->suffix;
}

ResourceType LuckTrunPanel::GrantKind(ResourceType prize) {
    const LuckPrize* p = Find(prize);
    return p ? p->grants : ResourceType::GOLD;
}

void LuckTrunPanel::CostLuckTrun(PlayerData& player, std::int64_t nowMillis) {
    // A video spin takes the count from 0 to -1, so code that reads it must test for zero or less,
    // not for zero.
    --player.freeLuckTurn;
    ++player.luckTurnClickCount;
    player.mLastLuckTrunTriggerTime = nowMillis;
    // A running cool-down is not restarted: with 80 left, another spin leaves it at 80.
    if (player.mLuckTurnCD <= 0) player.mLuckTurnCD = kLuckTurnCDTime;
}

bool LuckTrunPanel::PayOwedPrize(PlayerData& player) {
    const LuckPrize* prize = Find(static_cast<ResourceType>(player.luckTurnPrize));
    const float amount = player.luckTurnPrizeValue;
    // Both fields are copied and then cleared before anything is granted, so a second call finds
    // nothing to pay.
    player.luckTurnPrize = 0;
    player.luckTurnPrizeValue = 0;
    // Written as a negated comparison so that a NaN amount is refused along with zero and negative
    // ones.
    if (prize == nullptr || !(amount > 0)) return false;
    Platform::Log::Info("lucky wheel: the prize of a spin left unpaid is paid now ({})",
                        PrizeText(prize->id, amount));
    GrantReward(prize->grants, amount);
    return true;
}

void LuckTrunPanel::OnEnable() {
    // The window is made active and filled in afterwards: it is set up on its first showing
    // with its parts in place.
    if (!inited_) {
        // Leaving before inited_ is set means the setup is tried again the next time the window is
        // enabled.
        if (!zhuanpan) return;
        Init();
        inited_ = true;
    }
    ButtonOpen();
}

void LuckTrunPanel::Init() {
    if (RewardPanel* panel = rewardPanel.Get()) panel->gameObject().SetActive(false);
    // Only the count's visibility is turned off; Refresh goes on writing its text.
    if (Platform::GameObject* count = goCount ? &goCount->gameObject() : nullptr)
        count->SetActive(false);
    Refresh();
    SetEffects(false);
}

void LuckTrunPanel::ButtonOpen() {
    // A spin is paid for before its prize is known: a prize not yet taken or dismissed (the
    // window was closed over it) is still there when the wheel opens again.
    if (trunRewardId_ == ResourceType::None)
        if (RewardPanel* panel = rewardPanel.Get()) panel->gameObject().SetActive(false);
    Refresh();
}

void LuckTrunPanel::OnDisable() {
    // Closed in the middle of a spin (the back key): the delayed finish goes with the window, so
    // the spin ends here, on its sector, with its prize waiting on the result panel.
    if (!isPlay_) return;
    // Cancelled before LuckTrunFinish is called directly below, so that the finish cannot run a
    // second time.
    CancelInvoke("LuckTrunFinish");
    if (spin_ && spin_->isAlive()) spin_->Kill(false);
    // The tween is stopped short, so its end angle is set by hand and the wheel agrees with the
    // prize shown.
    if (Platform::UI::RectTransform* wheel = zhuanpan.Get()) wheel->localRotation = spinTarget_;
    SetEffects(false);
    LuckTrunFinish();
}

void LuckTrunPanel::Refresh() {
    const int free = PlayerWallet::Player().freeLuckTurn;
    if (Platform::UI::Text* count = goCount.Get()) count->text = std::to_string(free);
    if (Platform::GameObject* start = _startBtn.Get()) start->SetActive(free > 0);
    // A spin after the free ones costs a video: without videos on offer there is none.
    const Services::SDKManager* sdk = Services::SDKManager::Instance();
    // A missing SDK counts as having videos, so the button stays visible and a press is answered
    // with the no-ads tip from PlayVideo.
    const bool videos = sdk == nullptr || sdk->VideosOffered();
    if (Platform::GameObject* video = _freeBtn.Get()) video->SetActive(free <= 0 && videos);
}

void LuckTrunPanel::Run() {
    Shell::Sound::Instance().Up();
    // isPlay_ holds through the turn and the pause after it, and waitingVideo_ from the request
    // until either callback.
    if (isPlay_ || waitingVideo_) return;
    if (PlayerWallet::Player().freeLuckTurn <= 0) {
        VideoSpin();
        return;
    }
    // The cost must come before LuckPlay, whose single write stores it along with the prize.
    CostLuckTrun(PlayerWallet::Player(), Now());
    Refresh();
    LuckPlay();
}

void LuckTrunPanel::RunVideo() {
    Shell::Sound::Instance().Up();
    if (!isPlay_ && !waitingVideo_) VideoSpin();
}

void LuckTrunPanel::VideoSpin() {
    Shell::Sound::Instance().Up();
    // Charged in the callback, so a video that fails or is cut short costs no spin.
    PlayVideo(kVideoSpin, [](LuckTrunPanel& panel) {
        CostLuckTrun(PlayerWallet::Player(), Now());
        panel.Refresh();
        panel.LuckPlay();
    });
}

void LuckTrunPanel::PlayVideo(const char* id, std::function<void(LuckTrunPanel&)> watched) {
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    if (sdk == nullptr) {
        NoAds();
        return;
    }
    // Set before the request: a callback that came back at once would otherwise clear the flag
    // first and leave it stuck on.
    waitingVideo_ = true;
    // The window may be destroyed while the video plays, so the callbacks hold a handle and look
    // the panel up again instead of keeping `this`.
    auto self = handle();
    sdk->PlayRewardVideo(
        id,
        [self, watched = std::move(watched)] {
            auto* panel = static_cast<LuckTrunPanel*>(self.Get());
            if (panel == nullptr) return;
            panel->waitingVideo_ = false;
            watched(*panel);
        },
        [self] {
            if (auto* panel = static_cast<LuckTrunPanel*>(self.Get())) panel->waitingVideo_ = false;
            NoAds();
        });
}

void LuckTrunPanel::SetEffects(bool spinning) {
    if (Platform::GameObject* e = spinEffect.Get()) e->SetActive(spinning);
    if (Platform::GameObject* e = idleEffect.Get()) e->SetActive(!spinning);
}

void LuckTrunPanel::LuckPlay() {
    SetEffects(true);
    isPlay_ = true;
    trunRewardId_ = drawPrize ? drawPrize() : GetRandomItemId();
    // Sector number from the prize id: 103 gives 3, the index SpinAngle expects.
    index_ = static_cast<int>(trunRewardId_) - 100;
    // The whole prize is settled before the wheel turns (the cash amount too) and stored with
    // the spin's cost in one write: whatever ends the game from here, this prize is the one paid.
    if (const LuckPrize* prize = Find(trunRewardId_)) {
        _tempSaveValue = prize->grants == ResourceType::MONEY
                             ? CulcTools::CulcCash(PlayerWallet::Player().mCash)
                             : prize->amount;
        PlayerData& player = PlayerWallet::Player();
        player.luckTurnPrize = static_cast<std::int32_t>(trunRewardId_);
        player.luckTurnPrizeValue = _tempSaveValue;
    }
    // Half a sector is 22.5 degrees, so an offset from -20 to 19 never carries the pointer into a
    // neighbouring sector.
    const int j = std::uniform_int_distribution<int>(kJitterMin, kJitterMax)(CulcTools::Rng());
    if (Platform::UI::RectTransform* wheel = zhuanpan.Get()) {
        if (spin_ && spin_->isAlive()) spin_->Kill(false);
        // The target is an absolute angle, so each spin starts from zero to travel its full ten
        // turns or so.
        wheel->localRotation = 0;
        auto self = handle();
        // Sector 3 with offset 10 gives 10 + 135 - 3600 = -3455 degrees, which comes to rest at
        // 145.
        spinTarget_ = SpinAngle(index_, j);
        spin_ = Platform::UI::Tweens::Rotation(*wheel, spinTarget_, kSpinSeconds);
        spin_->OnComplete([self] {
            auto* panel = static_cast<LuckTrunPanel*>(self.Get());
            if (panel == nullptr) return;
            panel->SetEffects(false);
            // The name given here is the one OnDisable cancels; the two must stay the same.
            panel->Invoke("LuckTrunFinish", kFinishDelay, [self] {
                if (auto* p = static_cast<LuckTrunPanel*>(self.Get())) p->LuckTrunFinish();
            });
        });
    } else {
        Platform::Log::Warning("lucky wheel: no wheel to turn");
    }
    TaskDataManager::Instance().AppendTaskInfo(eTaskType::useLuckTurn, ResourceType::None, 1);
    StoreRecord();
    // With no wheel there is no tween to call the finish, and isPlay_ would stay true and block
    // every later spin.
    if (!zhuanpan) LuckTrunFinish();
}

void LuckTrunPanel::LuckTrunFinish() {
    ShowReward();
    isPlay_ = false;
}

void LuckTrunPanel::ShowReward() {
    RewardPanel* panel = rewardPanel.Get();
    IsNormal = false;
    const LuckPrize* prize = Find(trunRewardId_);
    if (prize == nullptr) return;
    // The amount was drawn with the spin.
    if (prize->grants == ResourceType::MONEY) IsNormal = true;
    // IsNormal is settled before this return, so it is right even without a result panel.
    if (panel == nullptr) return;
    panel->gameObject().SetActive(true);
    if (Platform::UI::Image* image = panel->kindImage.Get()) {
        image->gameObject().SetActive(true);
        // The icon is that of the granted kind, not of the sector. Two sectors grant Tips, and
        // item3, the larger one, gets the big icon.
        if (const Shell::ResData* res =
                Shell::ResSettings::Instance().GetResouce(static_cast<int>(prize->grants)))
            image->SetSprite(trunRewardId_ == ResourceType::item3 ? res->mBigIcon
                                                                  : res->mSmallIcon);
    }
    if (Platform::UI::Text* text = panel->contentText.Get())
        text->text = PrizeText(trunRewardId_, _tempSaveValue);
    if (Platform::GameObject* get = panel->mGetBtn.Get()) get->SetActive(true);
    const Services::SDKManager* sdk = Services::SDKManager::Instance();
    if (Platform::GameObject* multiple = panel->mMultipleBtn.Get())
        multiple->SetActive(trunRewardId_ != ResourceType::item7 &&
                            (sdk == nullptr || sdk->VideosOffered()));
}

void LuckTrunPanel::Receive(int mul) {
    Shell::Sound::Instance().Up();
    if (mul == 0) mul = 1;
    const int id = static_cast<int>(trunRewardId_);
    // None falls outside this range, so a second press grants nothing and only hides the panel.
    if (id >= 101 && id <= 108) {
        const ResourceType kind = GrantKind(trunRewardId_);
        // For item4 a multiplier of 3 gives 65 x 3 = 195 gold.
        const float amount = _tempSaveValue * mul;
        RewardOffer offer = RewardCatalogue::LuckyWheelPrize(kind, amount);
        offer.title = kRewardTitle;
        // The prize is the player's already: the window pays it however it closes, and the
        // payment and the end of the owed prize are stored together.
        auto paid = [] {
            PlayerData& player = PlayerWallet::Player();
            player.luckTurnPrize = 0;
            player.luckTurnPrizeValue = 0;
            StoreRecord();
        };
        // Qualified because the member ShowReward would otherwise hide the function of the same
        // name.
        if (ShowRewardScreen* screen = Economy::ShowReward(offer)) {
            screen->AlreadyOwed(paid);
        } else {
            // With no window to pay the prize it is granted here, before paid(), so that the write
            // includes it.
            GrantReward(kind, amount);
            paid();
        }
        // A prize is taken once.
        trunRewardId_ = ResourceType::None;
    }
    if (RewardPanel* panel = rewardPanel.Get()) panel->gameObject().SetActive(false);
    Refresh();
}

void LuckTrunPanel::DoubleReceive() {
    Shell::Sound::Instance().Up();
    if (waitingVideo_) return;
    // If the video fails, the prize is still waiting and can be taken as drawn.
    PlayVideo(kVideoDouble, [](LuckTrunPanel& panel) {
        panel.Receive(kMultiple);
        if (RewardPanel* p = panel.rewardPanel.Get())
            if (Platform::GameObject* multiple = p->mMultipleBtn.Get()) multiple->SetActive(false);
        ++PlayerWallet::Player().mDoubleAddCount;
    });
}

void LuckTrunPanel::CloseRewardPanel() {
    Shell::Sound::Instance().Down();
    if (RewardPanel* panel = rewardPanel.Get()) panel->gameObject().SetActive(false);
    // None here means the prize was already taken or settled; the record is then left to the
    // payment callback in Receive.
    if (trunRewardId_ == ResourceType::None) return;
    // Dismissed: the player turned the prize down.
    trunRewardId_ = ResourceType::None;
    PlayerData& player = PlayerWallet::Player();
    player.luckTurnPrize = 0;
    player.luckTurnPrizeValue = 0;
    StoreRecord();
}

void LuckTrunPanel::CloseSelf(Platform::GameObject& target) {
    Shell::Sound::Instance().Down();
    // Hides the object without turning a prize down, unlike CloseRewardPanel.
    target.SetActive(false);
}

void LuckTrunPanel::ButtonClose() {
    Shell::Sound::Instance().Down();
    if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) popUps->Close();
}

}  // namespace Economy
