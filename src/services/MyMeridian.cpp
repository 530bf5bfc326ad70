#include "services/MyMeridian.h"

#include "platform/log/Log.h"

namespace Services {

MyMeridian::MyMeridian(Platform::Component& host,
                       std::unique_ptr<Platform::IRewardedVideo> provider)
    : host_(host.handle()), provider_(std::move(provider)) {}

void MyMeridian::InitDataM(const std::string& appKey) {
    Platform::IRewardedVideo::Listener l;
    l.rewarded = [this] {
        Platform::Log::Info("rewarded video rewarded");
        _rewardState = true;
    };
    l.showFailed = [this](const std::string& reason) {
        Platform::Log::Info("rewarded video show failed: {}", reason);
        _rewardState = false;
        // A video that failed to show never closes: hand over now, or the caller would wait.
        StartInvokeReward();
    };
    l.closed = [this] { StartInvokeReward(); };
    l.availabilityChanged = [](bool available) {
        Platform::Log::Info("rewarded video available: {}", available);
    };
    provider_->Init(appKey, std::move(l));
}

void MyMeridian::PlayRewardAD(const std::string& id, std::function<void()> finish,
                              std::function<void()> error) {
    _wheelID = id;
    finishDelegate = std::move(finish);
    errorDelegate = std::move(error);
    ++request_;
    if (provider_->IsAvailable()) {
        _rewardState = false;  // a reward heard for an earlier video is not this one's
        provider_->Show(id);
        return;
    }
    handedOver_ = request_;  // answered here, at once
    if (errorDelegate) errorDelegate();
    provider_->Load(id);
}

void MyMeridian::StartInvokeReward() {
    if (handedOver_ == request_) return;  // this request has had its answer
    handedOver_ = request_;
    Platform::Component* host = host_.Get();
    if (host == nullptr) return;
    host->StartRoutine(HandOver(this, request_));
}

Platform::Routine MyMeridian::HandOver(MyMeridian* self, int request) {
    co_await Platform::WaitForSecondsRealtime{kHandOverSeconds};
    if (request != self->request_) co_return;  // a newer request took over
    const bool rewarded = self->_rewardState;
    self->_rewardState = false;
    std::function<void()> action = rewarded ? self->finishDelegate : self->errorDelegate;
    if (action) action();
}

}  // namespace Services
