#include "frame/windows/PopUpAnimator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace Frame {

glm::vec2 PopUpAnimator::StartPosition(Direction direction) {
    switch (direction) {
        case Direction::FromLeft:
            return {-kDistance, 0};
        case Direction::FromRight:
            return {kDistance, 0};
        case Direction::FromDown:
            return {0, -kDistance};
        case Direction::FromUp:
            return {0, kDistance};
        case Direction::None:
        case Direction::Central:
            break;
    }
    return {0, 0};
}

void PopUpAnimator::Show(Platform::GameObject& obj, Direction direction,
                         std::function<void()> onClosed) {
    if (isAnimating) {
        isAnimating = false;
        if (isForvard) {
            // Dropping a window that is still on its way in would lose it before the player
            // saw it: it simply arrives now.
            if (auto* rt = window.back().RT.Get()) rt->SetAnchoredPosition({0, 0});
        } else {
            DestroyLastWindow();
        }
    }
    auto* rt = obj.GetComponent<Platform::UI::RectTransform>();
    if (rt == nullptr) rt = &obj.AddComponent<Platform::UI::RectTransform>();
    PopUpData data;
    data.Obj = obj.handle();
    data.RT = Platform::Handle<Platform::UI::RectTransform>(rt);
    data.Position = StartPosition(direction);
    data.Callback = std::move(onClosed);
    rt->SetAnchoredPosition(data.Position);
    rt->SetSizeDelta({0, 0});
    rt->localScale = {1, 1};
    // A window opened over another (a reward from a task list) is drawn and hit above it; a
    // window made earlier would otherwise stay under the later one and take no taps.
    obj.SetAsLastSibling();
    window.push_back(std::move(data));
    if (direction != Direction::Central) {
        animationTime = 0;
        isAnimating = true;
        isForvard = true;
    }
}

void PopUpAnimator::CloseLastWindow() {
    if (window.empty()) return;
    if (isAnimating) {
        const bool wasComingIn = isForvard;
        isAnimating = false;
        DestroyLastWindow();
        // One close takes one window: the one that was still arriving is the one closed.
        if (wasComingIn) return;
    }
    if (window.empty()) return;
    if (window.back().Position == glm::vec2(0, 0)) {
        DestroyLastWindow();
        return;
    }
    animationTime = 0;
    isAnimating = true;
    isForvard = false;
}

void PopUpAnimator::DestroyLastWindow() {
    if (window.empty()) return;
    PopUpData last = std::move(window.back());
    window.pop_back();
    if (Platform::GameObject* o = last.Obj.Get()) o->SetActive(false);
    if (last.Callback) last.Callback();
}

bool PopUpAnimator::IsPresentWindowInPopUp(const Platform::GameObject& obj) const {
    return std::any_of(window.begin(), window.end(), [&](const PopUpData& d) {
        const Platform::GameObject* o = d.Obj.Get();
        return o != nullptr && o->name() == obj.name();
    });
}

void PopUpAnimator::OnEnable() {
    // A press while a window slides in lands the window and is aimed at its final place: the
    // player presses where the button is arriving, and the release on the button that has
    // meanwhile slid under the pointer would otherwise end on another object than the press
    // and make no click (the first "New Game" of the result window was lost that way). A
    // press on one of the arriving window's own buttons stays with it: the player followed
    // the button, and a tap in place clicks it wherever it has slid.
    pressSubscription_ = Platform::UI::EventSystem::BeforePress().Subscribe(
        [this](Platform::GameObject* hit, bool takesPresses) {
            if (!isAnimating || !isForvard || window.empty()) return;
            const Platform::GameObject* arriving = window.back().Obj.Get();
            if (takesPresses && arriving)
                for (const Platform::GameObject* o = hit; o; o = o->parent())
                    if (o == arriving) return;
            Step(1.0f / SPEED);
        });
}

void PopUpAnimator::OnDisable() {
    Platform::UI::EventSystem::BeforePress().Unsubscribe(pressSubscription_);
    pressSubscription_ = 0;
}

void PopUpAnimator::Update() {
    Step(static_cast<float>(engine().time().deltaTime()));
}

void PopUpAnimator::Step(float deltaTime) {
    if (!isAnimating) return;
    KeepAnimating();
    animationTime += deltaTime * SPEED;
    if (animationTime >= 1) {
        animationTime = 1;
        isAnimating = false;
    }
    if (window.empty()) {
        isAnimating = false;
        return;
    }
    PopUpData& last = window.back();
    Platform::UI::RectTransform* rt = last.RT.Get();
    const glm::vec2 from = isForvard ? last.Position : glm::vec2(0, 0);
    const glm::vec2 to = isForvard ? glm::vec2(0, 0) : last.Position;
    if (rt != nullptr) rt->SetAnchoredPosition(from + (to - from) * animationTime);
    if (!isForvard && animationTime == 1) DestroyLastWindow();
}

}  // namespace Frame
