#include "economy/SkinItem.h"

#include <algorithm>

#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "economy/RewardWallet.h"
#include "economy/ShowRewardScreen.h"
#include "economy/SkinShopScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SDKManager.h"
#include "settings/ImageSettings.h"
#include "settings/Sound.h"

namespace Economy {

namespace {
void Tip(const char* text) {
    Frame::TipPanel::Instance().ButtonOpen({std::string(text)});
}

// Per page: the player record's list of owned skins and its selection.
struct PageFields {
    // Pointers to members are not tied to one record, so they are applied to whatever Player()
    // returns at the time of the call.
    std::vector<std::int32_t> PlayerData::*owned;
    std::int32_t PlayerData::*selected;
};
// A value outside the three pages falls back to the card backs.
PageFields Fields(eSkinShopCurPage page) {
    switch (page) {
        case eSkinShopCurPage::cardFont:
            return {&PlayerData::mCardFront, &PlayerData::mCardFrontSet};
        case eSkinShopCurPage::playBG:
            return {&PlayerData::mDeskBG, &PlayerData::mDeskBGSet};
        case eSkinShopCurPage::cardBack:
        default:
            return {&PlayerData::mCardBack, &PlayerData::mCardBackSet};
    }
}
std::vector<std::int32_t>& OwnedList(eSkinShopCurPage page) {
    return PlayerWallet::Player().*Fields(page).owned;
}
std::int32_t& Selection(eSkinShopCurPage page) {
    return PlayerWallet::Player().*Fields(page).selected;
}

// Gives an empty handle when the child or its component is absent, and the code using the parts
// skips those.
template <typename T>
Platform::Handle<T> Part(Platform::GameObject& row, const char* path) {
    Platform::GameObject* o = row.FindChild(path);
    return Platform::Handle<T>(o ? o->GetComponent<T>() : nullptr);
}
}  // namespace

std::int32_t SkinItem::Selected(eSkinShopCurPage page) {
    return Selection(page);
}

bool SkinItem::Owned(eSkinShopCurPage page, std::int32_t index) {
    const auto& list = OwnedList(page);
    return std::find(list.begin(), list.end(), index) != list.end();
}

void SkinItem::FindParts() {
    if (found_) return;
    found_ = true;
    Platform::GameObject& row = gameObject();
    icon_ = Part<Platform::UI::Image>(row, "Icon");
    detail_ = Part<Platform::UI::Text>(row, "Detail");
    name_ = Part<Platform::UI::Text>(row, "Name");
    price_ = Part<Platform::UI::Text>(row, "BuyBtn/Number");
    applyLabel_ = Part<Platform::UI::Text>(row, "ApplyBtn/Number");
    if (Platform::GameObject* o = row.FindChild("BuyBtn")) buyBtn_ = o->handle();
    if (Platform::GameObject* o = row.FindChild("ApplyBtn")) applyBtn_ = o->handle();
    if (Platform::GameObject* o = row.FindChild("ApplyBtn/Mark")) applyMark_ = o->handle();
    if (auto* t = applyLabel_.Get()) labelX_ = t->rectTransform().anchoredPosition().x;
}

void SkinItem::InitDataM(std::int32_t index, const Shell::SkinData& data, eSkinShopCurPage page) {
    FindParts();
    type = page;
    _index = index;
    _price = data.mPrice;
    if (auto* icon = icon_.Get()) icon->SetSprite(data.mIcon);
    // The skin table's words are English; they show in the player's language.
    if (auto* t = detail_.Get()) t->text = _(data.mDes);
    if (auto* t = name_.Get()) t->text = _(data.mName);
    _ifHave = Owned(page, index);
    if (!_ifHave) {
        if (auto* t = price_.Get()) t->text = std::to_string(_price);
        _isApplied = false;
    } else {
        _isApplied = index == Selected(page);
    }
    RefashDetail();
}

void SkinItem::RefashDetail() {
    if (auto* o = buyBtn_.Get()) o->SetActive(!_ifHave);
    if (auto* o = applyBtn_.Get()) o->SetActive(_ifHave);
    // The video mark promises a video; with videos off the Apply plays none, and its label
    // takes the middle of the button the mark leaves.
    const bool mark = VideosOffered();
    if (auto* o = applyMark_.Get()) o->SetActive(mark);
    auto* button = applyBtn_.Get();
    auto* buttonRt = button ? button->GetComponent<Platform::UI::RectTransform>() : nullptr;
    if (auto* t = applyLabel_.Get(); t && buttonRt) {
        Platform::UI::RectTransform& rt = t->rectTransform();
        const float middle = (buttonRt->sizeDelta().x - rt.sizeDelta().x) / 2;
        rt.SetAnchoredPosition({mark ? labelX_ : middle, rt.anchoredPosition().y});
    }
    if (auto* t = applyLabel_.Get()) t->text = _isApplied ? _("Applied") : _("Apply");
}

// The balance check comes before any change, so a refused purchase leaves the row and the record
// as they were.
void SkinItem::OnBuyBtnTrigger() {
    Shell::Sound::Instance().Up();
    if (_ifHave) {
        OnApplyBtnTrigger();
        return;
    }
    IRewardWallet& wallet = RewardWallet();
    if (!wallet.CheckGold(_price)) {
        Tip(kNotEnoughCoins);
        return;
    }
    _ifHave = true;
    wallet.CostGold(_price);
    auto& owned = OwnedList(type);
    // The list is searched first so that an index is not stored twice.
    if (std::find(owned.begin(), owned.end(), _index) == owned.end()) owned.push_back(_index);
    // A bought face set is put on at once; the rest of the page and the table follow it, so
    // no other row still reads "Applied".
    const bool putOn = type == eSkinShopCurPage::cardFont;
    if (putOn) {
        // Written before the event goes out, because the listeners compare with it. With 2
        // selected and row 5 bought, row 2 then finds 5 in the record and goes back to "Apply".
        Selection(type) = _index;
        _isApplied = true;
    }
    RefashDetail();
    TaskDataManager::Instance().AppendTaskInfo(eTaskType::getSkin, ResourceType::None, 1);
    if (putOn) SkinShopScreen::OnSkinChangeAction().Invoke(type);
    // Spent gold and an owned skin must outlive a crash.
    if (GameDataManager::Exists()) GameDataManager::Instance().Save();
    if (putOn) RefreshTableAndSave(true);
}

void SkinItem::OnApplyBtnTrigger() {
    Shell::Sound::Instance().Up();
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    auto noAds = [] { Tip(ShowRewardScreen::VIDEO_NO_PLAY); };
    if (sdk == nullptr) {
        noAds();
        return;
    }
    // With videos off the price of a change is gone, not the change: a skin bought with gold,
    // or owned from before, is still the player's to wear, and the shop looks as it always does.
    if (!VideosOffered()) {
        ChangeSkin();
        return;
    }
    sdk->PlayRewardVideo(
        kVideoId,
        [self = Platform::Handle<SkinItem>(this)] {
            if (SkinItem* row = self.Get()) row->ChangeSkin();
        },
        noAds);
}

// The selection is stored before the event for the same reason as in a purchase. The card faces
// are rebuilt only for a change on their own page.
void SkinItem::ChangeSkin() {
    Selection(type) = _index;
    _isApplied = true;
    RefashDetail();
    SkinShopScreen::OnSkinChangeAction().Invoke(type);
    if (GameDataManager::Exists()) GameDataManager::Instance().Save();
    RefreshTableAndSave(type == eSkinShopCurPage::cardFont);
}

// Indexes repeat from page to page, so without this test a change to card back 2 would also touch
// the row of background 2.
void SkinItem::CheckStage(eSkinShopCurPage page) {
    if (page != type) return;
    _isApplied = _ifHave && _index == Selected(type);
    RefashDetail();
}

// The subscription captures this row directly and therefore must end in OnDisable, before the row
// can go away. A row enabled before InitDataM skips the comparison, as its index and page are not
// set yet.
void SkinItem::OnEnable() {
    changeSub_ = SkinShopScreen::OnSkinChangeAction().Subscribe(
        [this](eSkinShopCurPage page) { CheckStage(page); });
    // A row on a hidden page heard nothing of a change made meanwhile (a face set bought on
    // another page): it reads the selection again when its page shows.
    if (found_) CheckStage(type);
}

void SkinItem::OnDisable() {
    SkinShopScreen::OnSkinChangeAction().Unsubscribe(changeSub_);
    changeSub_ = 0;
}

}  // namespace Economy
