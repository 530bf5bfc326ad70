/*
 * Launches the gift box when it is enabled and hides it after its lifetime or on a tap. OnEnable
 * restarts the motion and the hide timer together, and disabling the object cancels the timer, so
 * an old timer cannot cut a later showing short. Stop freezes only the body; the timer runs on.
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
#include "shell/Sound.h"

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
    // AddTo attaches the body before the box, so this lookup finds it even if the handle has not
    // been set yet.
    if (!body)
        body = Platform::Handle<Platform::Body2D>(gameObject().GetComponent<Platform::Body2D>());
    if (Platform::Body2D* b = body.Get()) {
        // Turns simulation back on after Stop, and the zeroed velocity keeps pushes from adding up
        // over several showings.
        b->simulated = true;
        b->velocity = {0, 0};
        const float angle = std::uniform_real_distribution<float>(0, 360)(CulcTools::Rng()) *
                            std::numbers::pi_v<float> / 180;
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        glm::vec2 pos{0, 0};
        if (auto* rt = gameObject().GetComponent<Platform::UI::RectTransform>())
            pos = rt->anchoredPosition() / kUnitsPerWorld;
        // At anchored position (500, 0), pos is (0.5, 0); with direction (0, 1) and _speed 0.5 the
        // push is (250, 500) canvas units.
        b->AddImpulse((pos + dir) * _speed * kUnitsPerWorld);
    }
    Invoke(kHideCall, kLifeSeconds, [this] { Hide(); });
}

void FlyBoxGift::OnDisable() {
    CancelInvoke(kHideCall);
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
