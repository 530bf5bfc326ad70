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

SDKManager::SDKManager() = default;
SDKManager::~SDKManager() = default;

void SDKManager::Init() {
    Frame::StartupTrace::Step("SDKManager.Init");
    Platform::Log::Debug("SDK Init");
    MyLantern::Init();
    const Frame::AppConfig* config =
        Frame::AppContext::Installed() ? Frame::AppContext::Current().config : nullptr;
    const bool available =
        config && config->GetOr(Frame::AppConfig::kRewardedVideo, "") == "available";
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
    myMeridian_->PlayRewardAD(
        id,
        [id, finish] {
            if (finish) finish();
            MyLantern::LanternCostomEvent("solitaire_ads", id, "1");
        },
        std::move(error));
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
