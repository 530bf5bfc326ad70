/*
 * Routes video and cash-out requests to whatever serves them. Init starts analytics and then
 * InitAds, which reads the configuration and builds the ads wrapper. The play methods hand their
 * callbacks to that wrapper and, before it exists, answer through the error callback. Cash-out
 * requests go past the ads side to an installed payout service.
 */
#include "services/SDKManager.h"

#include "frame/core/AppConfig.h"
#include "frame/core/AppContext.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "frame/core/StartupTrace.h"
#include "platform/log/Log.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "services/MyLantern.h"
#include "services/MyMeridian.h"

namespace Services {

SDKManager* SDKManager::Instance() {
    return Frame::Facade::GetManager<SDKManager>(Frame::ManagerName::SDK);
}

// Constructor and destructor are defined here because the header only forward-declares MyMeridian,
// and the unique_ptr needs the complete type to delete it.
SDKManager::SDKManager() = default;
SDKManager::~SDKManager() = default;

void SDKManager::Init() {
    Frame::StartupTrace::Step("SDKManager.Init");
    Platform::Log::Debug("SDK Init");
    MyLantern::Init();
    InitAds();
}

void SDKManager::InitAds() {
    const Frame::AppConfig* config =
        Frame::AppContext::Installed() ? Frame::AppContext::Current().config : nullptr;
    // The stand-in plays unless the configuration says otherwise: "off" offers no video at
    // all, "none" keeps the controls but has no video to show (an ad network without fill).
    const std::string video =
        config ? config->GetOr(Frame::AppConfig::kRewardedVideo, "available") : "available";
    // "off" makes both flags false, "none" keeps this one true and makes only `available` false,
    // and another value leaves both true.
    videosOffered_ = video != "off";
    const bool available = video != "off" && video != "none";
    // Opposite default to the rewarded video: without a configuration or an explicit "available"
    // there is no interstitial.
    const bool interstitial =
        config && config->GetOr(Frame::AppConfig::kInterstitial, "") == "available";
    myMeridian_ = std::make_unique<MyMeridian>(
        *this, std::make_unique<Platform::LocalRewardedVideo>(*this, available),
        std::make_unique<Platform::LocalRewardedVideo>(*this, interstitial));
    myMeridian_->InitDataM(config ? config->GetOr(Frame::AppConfig::kAdsAppKey, "") : "");
}

void SDKManager::PlayRewardVideo(const std::string& id, std::function<void()> finish,
                                 std::function<void()> error) {
    if (!myMeridian_) {
        if (error) error();
        return;
    }
    if (VideoInFlight()) {
        Platform::Log::Info("video {} refused: another video is on the screen", id);
        return;
    }
    // `finish` is copied into the lambda and runs before the event is logged; the event is logged
    // even when `finish` is empty.
    myMeridian_->PlayRewardAD(
        id,
        [id, finish] {
            if (finish) finish();
            MyLantern::LanternCostomEvent("solitaire_ads", id, "1");
        },
        std::move(error));
}

bool SDKManager::HasAdService() const {
    return myMeridian_ &&
           dynamic_cast<const Platform::LocalRewardedVideo*>(&myMeridian_->provider()) == nullptr;
}

bool SDKManager::VideoInFlight() const {
    return myMeridian_ && myMeridian_->RewardInFlight();
}

void SDKManager::PlayInterstitial(const std::string& id, std::function<void()> finish,
                                  std::function<void()> error) {
    if (!myMeridian_) {
        if (error) error();
        return;
    }
    myMeridian_->PlayInterstitialAD(id, std::move(finish), std::move(error));
}

void SDKManager::AppendCashOutData(const CashOutData& data) {
    for (CashOutData& listed : mCashOutDataList)
        if (listed.mIndex == data.mIndex) {
            // Overwriting in place keeps the table order: with indexes 1, 2, 3 listed, a new 2
            // stays second.
            listed = data;
            return;
        }
    mCashOutDataList.push_back(data);
}

CashOutAnswer SDKManager::BuyCashOut(const CashOutData& data, std::int64_t gold, std::int32_t days,
                                     std::int32_t watch, float amount) {
    if (payout_ != nullptr) return payout_->Request(data, gold, days, watch, amount);
    Platform::Log::Info("cash-out request not sent: no payout service");
    return {false, kCashOutUnavailable};
}

}  // namespace Services
