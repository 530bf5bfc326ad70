#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/core/EventDispatcher.h"

namespace Services {

class MyMeridian;

// The services hub: rewarded videos and analytics. Registered as "SDKManager".
class SDKManager : public Frame::ManagerBase<SDKManager> {
public:
    static SDKManager* Instance();
    SDKManager();
    ~SDKManager() override;

    // Starts analytics, then the ads wrapper.
    void Init();
    // Plays a rewarded video for the place `id`: `finish` when it was watched to the end (then
    // the "solitaire_ads" event), `error` when none could be shown or it was not completed.
    void PlayRewardVideo(const std::string& id, std::function<void()> finish,
                         std::function<void()> error);
    MyMeridian* myMeridian() { return myMeridian_.get(); }

private:
    std::unique_ptr<MyMeridian> myMeridian_;
};

}  // namespace Services
