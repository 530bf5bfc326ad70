/*
 * Runs the reward window from offer to grant. ShowReward checks the offer, ShowShowRewardItem
 * opens the window, and InitData resets its state and shows the buttons that suit the offer type.
 * A rewarded video or a gold payment turns the window into a plain take through ShowGetReward and
 * marks the reward owed. GetReward clears that mark, whether the take button or OnDisable calls
 * it, so closing after a take grants nothing more. InitData wipes the video id, refresh mark and
 * owed state, so those must be set after it.
 */
#include "economy/ShowRewardScreen.h"

#include <utility>

#include "economy/EconomyPopUps.h"
#include "economy/PlayerData.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardDisplay.h"
#include "economy/RewardTexts.h"
#include "economy/RewardWallet.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/log/Log.h"
#include "platform/text/Translate.h"
#include "services/SDKManager.h"
#include "settings/Sound.h"

namespace Economy {

namespace {

// A part the template did not set has an empty handle and is skipped; the other setters below do
// the same.
void SetShown(const Platform::Handle<Platform::GameObject>& h, bool shown) {
    if (Platform::GameObject* o = h.Get()) o->SetActive(shown);
}

template <typename T>
void SetShown(const Platform::Handle<T>& h, bool shown) {
    if (T* c = h.Get()) c->gameObject().SetActive(shown);
}

void SetText(const Platform::Handle<Platform::UI::Text>& h, std::string text) {
    if (Platform::UI::Text* t = h.Get()) t->text = std::move(text);
}

void SetSprite(const Platform::Handle<Platform::UI::Image>& h, const std::string& name) {
    // An empty name keeps the sprite already shown.
    if (Platform::UI::Image* i = h.Get(); i && !name.empty()) i->SetSprite(name);
}

void Tip(const char* text) {
    Frame::TipPanel::Instance().ButtonOpen({std::string(text)});
}

// These are the same four kinds GrantReward accepts; a kind added there has to be added here too,
// or ShowGetReward will not offer it.
bool Grantable(ResourceType kind) {
    return kind == ResourceType::GOLD || kind == ResourceType::MONEY ||
           kind == ResourceType::Undo || kind == ResourceType::Tips;
}

bool GoldOrCash(ResourceType kind) {
    return kind == ResourceType::GOLD || kind == ResourceType::MONEY;
}

}  // namespace

void ShowRewardScreen::Awake() {}

std::optional<ResourceType> ShowRewardScreen::kind() const {
    if (!_getResData) return std::nullopt;
    return static_cast<ResourceType>(_getResData->mID);
}

// Starts the window afresh for one reward, dropping the previous offer's action, video id and owed
// state. playing_ is deliberately untouched by the reset: a request still in flight keeps blocking
// a second one until its callback clears it.
void ShowRewardScreen::InitData(const std::string& titleName, eShowRewardType type,
                                const Shell::ResData* getRes, float getValue,
                                const Shell::ResData* costRes, float costValue,
                                std::function<void()> call) {
    _needRefresh = false;
    _curType = type;
    // Copied, so the caller's pointer need not outlive this call.
    _getResData = getRes ? std::optional<Shell::ResData>(*getRes) : std::nullopt;
    _getValue = getValue;
    _costResData = costRes ? std::optional<Shell::ResData>(*costRes) : std::nullopt;
    _costValue = costValue;
    _call = std::move(call);
    _tempADID.clear();
    owed_ = false;
    paid_ = nullptr;

    SetShown(buyBtn, false);
    SetShown(playADBtn, false);
    SetShown(getBtn, false);
    SetShown(multipleBtn, false);

    // kind() reads _getResData, so this has to follow the assignment above.
    const bool cash = kind() == ResourceType::MONEY;
    if (_getResData) {
        SetSprite(bigIcon, _getResData->mBigIcon);
        SetSprite(smallIcon, _getResData->mSmallIcon);
        SetText(desText, _(_getResData->mGetDes));
    }
    SetShown(smallIcon, !cash);
    // Only cash gets the money form; each other kind borrows the gold form, so 3 undos read "+3".
    SetText(valueText, RewardValueText(cash ? ResourceType::MONEY : ResourceType::GOLD, getValue));

    // Without videos on offer the video buttons are gone, not left to say "No Ads Now!".
    const bool videos = VideosOffered();
    switch (type) {
        case eShowRewardType::OnlyGet:
            SetShown(getBtn, true);
            IsNormal = true;
            break;
        case eShowRewardType::OnlyPlayAD:
            SetShown(playADBtn, videos);
            break;
        case eShowRewardType::OnlyBuy:
            SetShown(buyBtn, true);
            break;
        case eShowRewardType::PlayADAndBuy:
            SetShown(buyBtn, true);
            SetShown(playADBtn, videos);
            break;
        case eShowRewardType::GetAndADMultiple:
            SetShown(getBtn, true);
            SetShown(multipleBtn, videos);
            IsNormal = false;
            SetText(multipleText, Platform::Translate::Format(_("Get X {}"), _multiple));
            break;
    }

    SetShown(titleText, false);
    SetText(titleText, titleName);
    // The title doubles as a switch: exactly "Offline" selects the offline decoration, any other
    // text the normal one.
    const bool offline = titleName == "Offline";
    SetShown(offlineDecoration, offline);
    SetShown(normalDecoration, !offline);

    SetShown(costRoot, _costResData.has_value());
    if (_costResData) {
        SetSprite(costIcon, _costResData->mSmallIcon);
        SetText(costText, ShortNumber(costValue));
    }
}

void ShowRewardScreen::Close() {
    Shell::Sound::Instance().Down();
    if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance())
        popUps->Close();
    else
        gameObject().SetActive(false);
}

void ShowRewardScreen::OnExitBtnTrigger() {
    // A reward already paid for is granted on the way out (OnDisable), however it closes.
    Close();
}

void ShowRewardScreen::OnDisable() {
    // After a press on the take button owed_ is already false, so this grants only what was paid
    // for and not yet taken.
    if (owed_) GetReward();
}

void ShowRewardScreen::OnGetBtnTrigger() {
    Shell::Sound::Instance().Up();
    if (const auto k = kind(); k && GoldOrCash(*k)) PlayerWallet::Player().mGetGoldOrCashCount += 1;
    // The grant comes before Close, which may disable the window and run OnDisable; the other way
    // round an owed reward would be granted there first and then again here.
    GetReward();
    // The action may open another window, so it runs once this one is gone.
    std::function<void()> call = _needRefresh ? _call : nullptr;
    Close();
    // After a video this is empty: the action ran in the video callback, and ShowGetReward cleared
    // both _call and _needRefresh.
    if (call) call();
}

void ShowRewardScreen::GetReward() {
    // Cleared before anything else, so closing the window from within the grant cannot start a
    // second one.
    owed_ = false;
    const auto k = kind();
    if (!k) return;
    if (!GrantReward(*k, _getValue)) return;
    // Runs only after a successful grant, and paid_ is emptied before the call, so it cannot run
    // twice.
    if (paid_) std::exchange(paid_, nullptr)();
    if (IRewardDisplay* display = RewardDisplay())
        display->FlyReward(*k, _getResData->mBigIcon, flyFrom.Get());
}

// Refills the window through InitData, which also resets owed_; callers that owe the reward set
// the mark afterwards. For a kind that cannot be granted the window stays as it was.
void ShowRewardScreen::ShowGetReward() {
    const auto k = kind();
    if (!k || !Grantable(*k)) return;
    const Shell::ResData res = *_getResData;
    InitData("Surprise", eShowRewardType::OnlyGet, &res, _getValue, nullptr, 0, nullptr);
}

void ShowRewardScreen::CountVideoReward() {
    const auto k = kind();
    if (!k) return;
    PlayerData& p = PlayerWallet::Player();
    if (*k == ResourceType::MONEY) p.getMoneyCount += 1;
    // A cash video therefore raises both counters, a gold video only this one.
    if (GoldOrCash(*k)) p.mGetGoldOrCashCount += 1;
}

void ShowRewardScreen::PlayVideo(const std::string& id, bool multiply) {
    if (playing_) return;
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    if (sdk == nullptr) {
        Tip(VIDEO_NO_PLAY);
        return;
    }
    // Set before the request, so a callback that fires inside the call finds it set and clears it.
    playing_ = true;
    // The video can outlast the window, so the callbacks hold a handle and check it instead of
    // using a raw pointer.
    auto self = Platform::Handle<Platform::Component>(this);
    sdk->PlayRewardVideo(
        id,
        [self, multiply] {
            auto* screen = static_cast<ShowRewardScreen*>(self.Get());
            if (screen == nullptr) return;
            screen->playing_ = false;
            // Has to precede ShowGetReward, which rebuilds the window from _getValue: an offer of
            // 100 becomes a take of 300.
            if (multiply) screen->_getValue *= _multiple;
            // Taken out before it runs, so the action is spent even if it comes back to this
            // window. A moved-from std::function has an unspecified state, hence the explicit
            // null.
            std::function<void()> call = std::move(screen->_call);
            screen->_call = nullptr;
            if (call) call();
            screen->CountVideoReward();
            screen->ShowGetReward();
            if (multiply) screen->IsNormal = true;
            // Must follow ShowGetReward, whose InitData call sets owed_ to false.
            screen->owed_ = true;
            // Closed while the video played: nothing will take it, so grant it now.
            if (!screen->gameObject().activeInHierarchy()) screen->GetReward();
        },
        [self] {
            auto* screen = static_cast<ShowRewardScreen*>(self.Get());
            if (screen) screen->playing_ = false;
            Tip(VIDEO_NO_PLAY);
        });
}

void ShowRewardScreen::OnPlayADTrigger() {
    Shell::Sound::Instance().Up();
    // An id given through SetAdID wins; otherwise the reward's kind picks one, which is then kept
    // until the next InitData.
    if (_tempADID.empty()) {
        switch (kind().value_or(ResourceType::None)) {
            case ResourceType::GOLD:
                _tempADID = "GoldGift";
                break;
            case ResourceType::MONEY:
                _tempADID = "CashGift";
                break;
            case ResourceType::Undo:
                _tempADID = "BuyUndo";
                break;
            case ResourceType::Tips:
                _tempADID = "BuyMagicBan";
                break;
            default:
                break;
        }
    }
    PlayVideo(_tempADID, false);
}

void ShowRewardScreen::OnMultipleBtnTrigger() {
    Shell::Sound::Instance().Up();
    if (_tempADID.empty()) _tempADID = "Multiple";
    PlayVideo(_tempADID, true);
}

void ShowRewardScreen::OnBuyBtnTrigger() {
    Shell::Sound::Instance().Up();
    // Worked out up front: ShowGetReward drops _costResData, yet the owed mark at the end still
    // depends on it.
    const bool inGold =
        _costResData && static_cast<ResourceType>(_costResData->mID) == ResourceType::GOLD;
    if (inGold) {
        const auto cost = static_cast<std::int64_t>(_costValue);
        IRewardWallet& wallet = RewardWallet();
        if (!wallet.CheckGold(cost)) {
            Tip(TIP_NOTENOUGHCOINS);
            return;
        }
        // The wallet is charged before the window changes to a take, so a player short of coins
        // keeps seeing the offer.
        wallet.CostGold(cost);
    }
    ShowGetReward();
    // Paid for: closing the window now must not lose it.
    if (inGold) owed_ = true;
}

ShowRewardScreen* ShowShowRewardItem(const std::string& title, eShowRewardType showType,
                                     ResourceType getType, float getValue, ResourceType costType,
                                     float costValue, std::function<void()> onDone) {
    Frame::PopUpManager* popUps = Frame::PopUpManager::Instance();
    Platform::GameObject* window = popUps ? popUps->ShowRewardScreen.Get() : nullptr;
    auto* screen = window ? window->GetComponent<ShowRewardScreen>() : nullptr;
    if (screen == nullptr) {
        Platform::Log::Warning("rewards: the scene has no reward window");
        return nullptr;
    }
    // InitData is left to the opening callback; calling it beforehand would wipe the owed reward
    // and action of a window already open.
    const bool opened = OpenPopUp(window, false, [&](Platform::GameObject&) {
        const Shell::ResSettings& res = Shell::ResSettings::Instance();
        screen->InitData(title, showType, res.GetResouce(static_cast<int>(getType)), getValue,
                         res.GetResouce(static_cast<int>(costType)), costValue, std::move(onDone));
    });
    return opened ? screen : nullptr;
}

bool VideosOffered() {
    const Services::SDKManager* sdk = Services::SDKManager::Instance();
    return sdk == nullptr || sdk->VideosOffered();
}

bool CanOffer(const RewardOffer& offer) {
    // The other types survive without videos: a purchase or plain take remains, and InitData just
    // hides the video button.
    return offer.type != eShowRewardType::OnlyPlayAD || VideosOffered();
}

ShowRewardScreen* ShowReward(const RewardOffer& offer, std::function<void()> onDone) {
    // An offer only a video could pay for is not made while videos are off.
    if (!CanOffer(offer)) {
        Platform::Log::Info("rewards: \"{}\" needs a video and videos are off", offer.title);
        return nullptr;
    }
    ShowRewardScreen* screen = ShowShowRewardItem(offer.title, offer.type, offer.kind, offer.amount,
                                                  offer.costKind, offer.cost, std::move(onDone));
    if (screen == nullptr) return nullptr;
    // Both marks go on after opening, because InitData clears them.
    if (!offer.videoId.empty()) screen->SetAdID(offer.videoId);
    if (offer.refresh) screen->SetNeedRefresh();
    return screen;
}

}  // namespace Economy
