/*
 * Plays rewarded videos and interstitials through one shared request slot and answers through the
 * stored actions. Request either shows an ad or fails at once; after a show, the provider's
 * listeners set _rewardState and call StartInvokeReward, which starts HandOver on the host
 * component. The counter request_ names the current request and handedOver_ the last one whose
 * answer was started, and comparing them filters out repeated and outdated events. The listeners
 * capture this object, so it must stay at its address while the providers can call them.
 */
#include "services/MyMeridian.h"

#include "platform/log/Log.h"
#include "services/MyLantern.h"

namespace Services {

MyMeridian::MyMeridian(Platform::Component& host,
                       std::unique_ptr<Platform::IRewardedVideo> provider,
                       std::unique_ptr<Platform::IRewardedVideo> interstitial)
    : host_(host.handle()),
      provider_(std::move(provider)),
      interstitial_(std::move(interstitial)) {}

void MyMeridian::InitDataM(const std::string& appKey) {
    Platform::IRewardedVideo::Listener l;
    l.rewarded = [this] {
        Platform::Log::Debug("rewarded video rewarded");
        // Only noted here; HandOver reads it after its wait, so a reward reported shortly after
        // the close still counts.
        _rewardState = true;
    };
    l.showFailed = [this](const std::string& reason) {
        Platform::Log::Debug("rewarded video show failed: {}", reason);
        _rewardState = false;
        // A video that failed to show never closes: hand over now, or the caller would wait.
        StartInvokeReward();
    };
    l.closed = [this] { StartInvokeReward(); };
    l.availabilityChanged = [](bool available) {
        Platform::Log::Debug("rewarded video available: {}", available);
    };
    l.impression = [this](const std::string& raw, std::optional<double> revenue) {
        OnImpression(raw, revenue);
    };
    provider_->Init(appKey, std::move(l));

    if (!interstitial_) return;
    Platform::IRewardedVideo::Listener i;
    i.showFailed = [this](const std::string& reason) {
        Platform::Log::Debug("interstitial show failed: {}", reason);
        _rewardState = false;
        StartInvokeReward();
    };
    // An interstitial has no reward: closing it after it showed is its success.
    i.closed = [this] {
        _rewardState = true;
        StartInvokeReward();
        LoadInterstitial();
    };
    i.availabilityChanged = [](bool ready) {
        Platform::Log::Debug("interstitial ready: {}", ready);
    };
    i.impression = [this](const std::string& raw, std::optional<double> revenue) {
        OnImpression(raw, revenue);
    };
    interstitial_->Init(appKey, std::move(i));
    // The closed listener loads the next one after each showing; this call starts that cycle.
    if (!interstitial_->IsAvailable()) LoadInterstitial();
}

void MyMeridian::LoadInterstitial() {
    if (interstitial_) interstitial_->Load(kInterstitialUnit);
}

void MyMeridian::OnImpression(const std::string& raw, std::optional<double> revenue) {
    impressionDataStr_ = raw;
    // An impression without revenue keeps the last reported amount, so revenue() may belong to an
    // earlier impression than impressionDataStr().
    if (revenue) revenue_ = revenue;
    std::map<std::string, std::string> params{{"data", raw}};
    if (revenue) params["revenue"] = std::to_string(*revenue);
    MyLantern::LanternCostomEvent(kImpressionEvent, params);
}

void MyMeridian::PlayRewardAD(const std::string& id, std::function<void()> finish,
                              std::function<void()> error) {
    Request(provider_.get(), id, std::move(finish), std::move(error));
}

void MyMeridian::PlayInterstitialAD(const std::string& id, std::function<void()> finish,
                                    std::function<void()> error) {
    Request(interstitial_.get(), id, std::move(finish), std::move(error));
}

void MyMeridian::Request(Platform::IRewardedVideo* ads, const std::string& id,
                         std::function<void()> finish, std::function<void()> error) {
    _wheelID = id;
    finishDelegate = std::move(finish);
    errorDelegate = std::move(error);
    // Makes any hand-over still waiting for an earlier request outdated.
    ++request_;
    if (ads != nullptr && ads->IsAvailable()) {
        _rewardState = false;  // a reward heard for an earlier ad is not this one's
        // Set before the show: a provider that fails at once hands over inside Show.
        rewardInFlight_ = ads == provider_.get();
        ads->Show(id);
        return;
    }
    // Marks the request as answered before the action runs, so a late event from an earlier ad
    // cannot start a second answer.
    handedOver_ = request_;  // answered here, at once
    if (errorDelegate) errorDelegate();
    if (ads == provider_.get())
        provider_->Load(id);
    else
        LoadInterstitial();
}

void MyMeridian::StartInvokeReward() {
    // A failed show followed by a close gives one answer only. Both counters start at 0, so an
    // event before the first request is dropped as well.
    if (handedOver_ == request_) return;  // this request has had its answer
    handedOver_ = request_;
    Platform::Component* host = host_.Get();
    if (host == nullptr) {
        // Without a host no routine runs, and HandOver, which normally clears this flag, is never
        // reached.
        rewardInFlight_ = false;
        return;
    }
    host->StartRoutine(HandOver(this, request_));
}

// The coroutine keeps the raw pointer and the request number through its wait, so the object has
// to outlive it.
Platform::Routine MyMeridian::HandOver(MyMeridian* self, int request) {
    co_await Platform::WaitForSecondsRealtime{kHandOverSeconds};
    // If request 4 arrives while 3 waits, 3 ends here and leaves the flags and actions to 4.
    if (request != self->request_) co_return;  // a newer request took over
    self->rewardInFlight_ = false;
    const bool rewarded = self->_rewardState;
    // All state is settled before the action runs, because the action may ask for the next ad.
    self->_rewardState = false;
    // Copied, since a new request made inside the action replaces the stored delegates while this
    // one is still running.
    std::function<void()> action = rewarded ? self->finishDelegate : self->errorDelegate;
    if (action) action();
}

}  // namespace Services
