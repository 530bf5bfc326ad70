#pragma once

#include <functional>
#include <optional>
#include <string>

#include "economy/ResourceType.h"
#include "economy/eShowRewardType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "settings/ResSettings.h"

namespace Economy {

struct RewardOffer;

// The reward window every reward goes through: take it, watch a video to take it, watch a video
// for three times as much, or pay for it. A video watched to the end runs the completion action
// and turns the window into a plain take of the (possibly tripled) reward; that reward is then
// owed to the player and is granted however the window closes.
class ShowRewardScreen : public Platform::Component {
public:
    static constexpr int _multiple = 3;
    static constexpr const char* VIDEO_NO_PLAY = "No Ads Now!";
    static constexpr const char* TIP_NOTENOUGHCOINS = "Not enough coins.";

    // Set by the window's template.
    Platform::Handle<Platform::GameObject> closeBtn, buyBtn, playADBtn, multipleBtn, getBtn;
    Platform::Handle<Platform::UI::Image> bigIcon, smallIcon, costIcon;
    Platform::Handle<Platform::UI::Text> titleText, valueText, desText, costText, multipleText;
    Platform::Handle<Platform::GameObject> offlineDecoration, normalDecoration, costRoot;
    // Where the granted icon starts its flight (the top of the pop-up layer).
    Platform::Handle<Platform::UI::RectTransform> flyFrom;

    // The look's "IsNormal" switch: the plain take (true) or the tripling offer (false).
    bool IsNormal = true;

    // Fills the window for a reward: kind and amount, an optional cost (null: none), and the
    // action to run after a video (and after a plain take when SetNeedRefresh is called).
    void InitData(const std::string& titleName, eShowRewardType type, const Shell::ResData* getRes,
                  float getValue, const Shell::ResData* costRes, float costValue,
                  std::function<void()> call);
    void SetAdID(std::string id) { _tempADID = std::move(id); }
    void SetNeedRefresh() { _needRefresh = true; }
    // The shown reward was earned before the window opened: it is granted however the window
    // closes, and `paid` runs right after the grant (to store the payment with what earned it).
    void AlreadyOwed(std::function<void()> paid) {
        owed_ = true;
        paid_ = std::move(paid);
    }

    void OnExitBtnTrigger();
    void OnBuyBtnTrigger();
    void OnPlayADTrigger();
    void OnMultipleBtnTrigger();
    void OnGetBtnTrigger();
    // Grants the shown reward through the wallet and lets its icon fly to its counter.
    void GetReward();
    // The plain take of the current reward, with no cost and no completion action.
    void ShowGetReward();

    eShowRewardType curType() const { return _curType; }
    std::optional<ResourceType> kind() const;
    float value() const { return _getValue; }
    float costValue() const { return _costValue; }
    const std::string& adId() const { return _tempADID; }
    bool needRefresh() const { return _needRefresh; }
    bool hasCall() const { return static_cast<bool>(_call); }
    // A video paid for the reward and it has not been granted yet.
    bool rewardOwed() const { return owed_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void PlayVideo(const std::string& id, bool multiply);
    void CountVideoReward();
    void Close();

    eShowRewardType _curType = eShowRewardType::OnlyGet;
    std::optional<Shell::ResData> _getResData;
    float _getValue = 0;
    std::optional<Shell::ResData> _costResData;
    float _costValue = 0;
    std::function<void()> _call;
    bool _needRefresh = false;
    std::string _tempADID;
    bool owed_ = false;
    std::function<void()> paid_;
    // A video request in flight: a second press must not start another.
    bool playing_ = false;
};

// Opens the reward window (the pop-up manager's ShowRewardScreen) for `offer`, with its video
// id and refresh mark. Returns the window, or null when one is already open (the request is
// dropped) or the scene has none.
ShowRewardScreen* ShowShowRewardItem(const std::string& title, eShowRewardType showType,
                                     ResourceType getType, float getValue, ResourceType costType,
                                     float costValue, std::function<void()> onDone = {});
ShowRewardScreen* ShowReward(const RewardOffer& offer, std::function<void()> onDone = {});
// Whether the configuration offers videos at all (true without a services hub, where a video
// request is refused as no fill).
bool VideosOffered();
// Whether ShowReward would make `offer` at all: false for an offer only a video pays for while
// videos are off, so a caller can answer the player instead of opening nothing.
bool CanOffer(const RewardOffer& offer);

}  // namespace Economy
