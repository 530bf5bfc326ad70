/*
 * Drives the flying gift box by a weightless body. Enabling it starts the glide and a timer that
 * hides it; a press freezes it and schedules a new glide, and a tap opens the reward and hides the
 * box. Disabling cancels both timers, so neither acts on a hidden box.
 */
#include "economy/FlyBoxGift.h"

#include <cmath>
#include <numbers>

#include "economy/CashMode.h"
#include "economy/CulcTools.h"
#include "economy/PlayerData.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardWallet.h"
#include "economy/ShowRewardScreen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "settings/Sound.h"

namespace Economy {

FlyBoxGift& FlyBoxGift::AddTo(Platform::GameObject& o) {
    auto& b = o.AddComponent<Platform::Body2D>();
    b.gravity = {0, 0};
    b.bounciness = 1;
    auto& box = o.AddComponent<FlyBoxGift>();
    box.body = Platform::Handle<Platform::Body2D>(&b);
    return box;
}

void FlyBoxGift::OnEnable() {
    // A box without its body handle looks for the body on its own object.
    if (!body)
        body = Platform::Handle<Platform::Body2D>(gameObject().GetComponent<Platform::Body2D>());
    Glide();
    Invoke(kHideCall, kLifeSeconds, [this] { Hide(); });
}

void FlyBoxGift::Glide() {
    Platform::Body2D* b = body.Get();
    if (b == nullptr) return;
    b->simulated = true;
    // The old velocity is cleared first, since an impulse adds to it and the speed would otherwise
    // grow.
    b->velocity = {0, 0};
    auto& rng = CulcTools::Rng();
    const float climb =
        std::uniform_real_distribution<float>(-kMaxClimbDegrees, kMaxClimbDegrees)(rng) *
        std::numbers::pi_v<float> / 180;
    const float side = std::bernoulli_distribution(0.5)(rng) ? 1.0f : -1.0f;
    // Multiplying by the mass makes the speed the same for any mass: at 30 degrees, 150 gives
    // about 130 across and 75 up.
    b->AddImpulse(glm::vec2{side * std::cos(climb), std::sin(climb)} * _speed * b->mass);
}

void FlyBoxGift::OnPointerDown(Platform::UI::PointerEventData&) {
    // A finger that comes down on it finds it there when it lifts.
    Stop();
    // Only the glide is rescheduled; the hide timer runs on, so holding the box does not lengthen
    // its life.
    Invoke(kGlideCall, kHoldSeconds, [this] { Glide(); });
}

void FlyBoxGift::OnDisable() {
    CancelInvoke(kHideCall);
    CancelInvoke(kGlideCall);
}

void FlyBoxGift::Stop() {
    if (Platform::Body2D* b = body.Get()) {
        b->velocity = {0, 0};
        b->simulated = false;
    }
}

void FlyBoxGift::Hide() {
    CancelInvoke(kHideCall);
    gameObject().SetActive(false);
}

void FlyBoxGift::OnClick() {
    Shell::Sound::Instance().Up();
    ShowReward(RewardCatalogue::FlyGift(CashMode::IsOn(), PlayerWallet::Player().mCash));
    Hide();
}

}  // namespace Economy
