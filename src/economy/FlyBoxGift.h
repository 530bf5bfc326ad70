#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Body2D.h"

namespace Economy {

// The flying gift box: a free body that, when shown, gets one push in a random direction and
// bounces about inside its bounds (the table); it hides itself after 20 s. A tap opens the
// "Special Gift" reward: cash (cash mode, one time in two) or gold.
class FlyBoxGift : public Platform::Component {
public:
    static constexpr double kLifeSeconds = 20;
    static constexpr const char* kHideCall = "FlyBoxGift.Hide";
    // The push is (position + a random unit direction) x _speed, in world units; the body moves
    // in canvas units, kUnitsPerWorld of them to a world unit.
    float _speed = 0.5f;
    static constexpr float kUnitsPerWorld = 1000;

    Platform::Handle<Platform::Body2D> body;

    // The box is tapped.
    void OnClick();
    // Freezes its motion.
    void Stop();
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// When the box flies: 30 s after the display starts it, 30 s after each flight and 30 s after a
// reset; never again once today's gold reaches the daily cap. The display owns one and calls
// these; it works with no display at all.
class FlyGiftSchedule : public Platform::Component {
public:
    static constexpr double kInterval = 30;
    static constexpr std::int64_t kDailyGoldCap = 10000;
    static constexpr const char* kShowCall = "FlyGiftSchedule.Show";

    Platform::Handle<FlyBoxGift> box;

    // Schedules the first flight (the display's start).
    void Begin();
    // Below today's cap: the box flies again now and the next flight is due in 30 s. At the
    // cap nothing flies and the schedule ends.
    void ShowFlyGift();
    // Hides the box and starts the 30 s over.
    void RestFlyGift();
    // Hides the box and ends the schedule.
    void HideFlyGift();
    bool scheduled() const { return IsInvoking(kShowCall); }

private:
    void HideBox();
};

}  // namespace Economy
