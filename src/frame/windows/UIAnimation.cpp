/*
 * Moves one property of an element from a start value to an end value over time. Play finds the
 * component to write to, may read the present value as the start, and then either waits out
 * startDelay or calls Begin. While playing, Update adds the frame time and ApplyAt turns the total
 * into a value through Progress and Ease. When duration is reached, Finish either loops by calling
 * Play again or ends the run. The creators only configure an animation through Make, so their
 * caller must call Play.
 */
#include "frame/windows/UIAnimation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Frame {

namespace {
// The enum value is the index, so the names must stay in the order of Type and a new type needs
// its name at the same position.
const char* TypeName(UIAnimation::Type t) {
    static const char* names[] = {"PositionX", "PositionY", "ScaleX", "ScaleY", "RotationZ",
                                  "Width",     "Height",    "Color",  "Alpha"};
    return names[static_cast<int>(t)];
}

// These four types need a rectangle because ReadCurrent dereferences it for them without a check.
// Scale and rotation are left out: they pass FindTarget without one, and reading and applying then
// do nothing.
bool NeedsRect(UIAnimation::Type t) {
    using T = UIAnimation::Type;
    return t == T::PositionX || t == T::PositionY || t == T::Width || t == T::Height;
}
}  // namespace

// Halfway through, at t = 0.5, EaseIn gives 0.125 and EaseOut 0.875. Custom without a curve
// behaves as Linear.
float UIAnimation::Ease(Style style, float t, const std::function<float(float)>& curve) {
    switch (style) {
        case Style::Linear:
            return t;
        case Style::EaseIn:
            return t * t * t;
        case Style::EaseOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Style::Custom:
            return curve ? curve(t) : t;
    }
    return t;
}

// Time past the end is cut to duration, so a late last frame still gives t = 1: 1.2 seconds into a
// 1 second animation counts as 1. The zero test avoids dividing by 0.
float UIAnimation::Progress(float time) const {
    const float t = duration == 0 ? 1.0f : std::min(time, duration) / duration;
    return Ease(style, t, animationCurve);
}

bool UIAnimation::FindTarget() {
    Platform::GameObject& o = gameObject();
    rectT = Platform::Handle<Platform::UI::RectTransform>(
        o.GetComponent<Platform::UI::RectTransform>());
    const char* missing = nullptr;
    if (NeedsRect(type) && !rectT) missing = "rectangle";
    if (type == Type::Color) {
        graphic = Platform::Handle<Platform::UI::Graphic>(o.GetComponent<Platform::UI::Graphic>());
        if (!graphic) missing = "drawable graphic";
    }
    if (type == Type::Alpha) {
        auto* group = o.GetComponent<Platform::UI::CanvasGroup>();
        if (group == nullptr) {
            group = &o.AddComponent<Platform::UI::CanvasGroup>();
            // Fading must not swallow the presses meant for what lies below.
            group->blocksRaycasts = false;
            // Remembered so that Finish removes only a group this animation added, not one the
            // element already had.
            canvasGroupAdded_ = true;
        }
        canvasGroup = Platform::Handle<Platform::UI::CanvasGroup>(group);
        if (!canvasGroup) missing = "opacity group";
    }
    if (missing != nullptr) {
        Platform::Log::Error("UIAnimation {} on {}: no {}", TypeName(type), o.name(), missing);
        return false;
    }
    return true;
}

// Call only after FindTarget has succeeded: the position, size, colour and alpha cases use their
// handles unchecked.
void UIAnimation::ReadCurrent() {
    auto* rt = rectT.Get();
    switch (type) {
        case Type::PositionX:
            fromValue = rt->anchoredPosition().x;
            break;
        case Type::PositionY:
            fromValue = rt->anchoredPosition().y;
            break;
        case Type::ScaleX:
            if (rt) fromValue = rt->localScale.x;
            break;
        case Type::ScaleY:
            if (rt) fromValue = rt->localScale.y;
            break;
        case Type::RotationZ:
            if (rt) fromValue = rt->localRotation;
            break;
        case Type::Width:
            fromValue = rt->sizeDelta().x;
            break;
        case Type::Height:
            fromValue = rt->sizeDelta().y;
            break;
        case Type::Color:
            fromColor = graphic->color;
            break;
        case Type::Alpha:
            fromValue = canvasGroup->alpha;
            break;
    }
}

void UIAnimation::Play() {
    if (!FindTarget()) return;
    if (useCurrentFrom) ReadCurrent();
    // Puts the element at its start before any delay; otherwise it would keep its present look
    // until the first playing Update.
    if (startOnFirstFrame) ApplyAt(0);
    // Finish restarts loops through Play, so the delay comes before every cycle, not just the
    // first.
    if (startDelay > 0) {
        isPlaying_ = false;
        waiting_ = true;
        delayLeft_ = startDelay;
        return;
    }
    Begin();
}

void UIAnimation::Begin() {
    waiting_ = false;
    isPlaying_ = true;
    elapsedTime = 0;
}

void UIAnimation::ApplyAt(float time) {
    const float t = Progress(time);
    // Linear from 20 to 100 at t = 0.25 gives 40. A custom curve may go above 1 and overshoot: at
    // 1.1 the same range gives 108.
    const float v = fromValue + (toValue - fromValue) * t;
    auto* rt = rectT.Get();
    switch (type) {
        case Type::PositionX:
            // Only one axis is written, so a PositionX and a PositionY animation can run on the
            // same element together.
            if (rt) rt->layout.anchoredPosition.x = v;
            break;
        case Type::PositionY:
            if (rt) rt->layout.anchoredPosition.y = v;
            break;
        case Type::ScaleX:
            if (rt) rt->localScale.x = v;
            break;
        case Type::ScaleY:
            if (rt) rt->localScale.y = v;
            break;
        case Type::RotationZ:
            if (rt) rt->localRotation = v;
            break;
        case Type::Width:
            if (rt) rt->layout.sizeDelta.x = v;
            break;
        case Type::Height:
            if (rt) rt->layout.sizeDelta.y = v;
            break;
        case Type::Color:
            if (auto* g = graphic.Get()) {
                // Clamped, unlike the scalar values, so an overshooting curve cannot push the
                // colour beyond its two ends.
                const float c = std::clamp(t, 0.0f, 1.0f);
                g->color = fromColor + (toColor - fromColor) * c;
            }
            break;
        case Type::Alpha:
            // Resolved on each call, since the group may have been destroyed after Play found it.
            if (auto* group = canvasGroup.Get())
                group->alpha = v;
            else
                Platform::Log::Error("UIAnimation Alpha on {}: no opacity group",
                                     gameObject().name());
            break;
    }
}

void UIAnimation::Start() {
    if (playOnStart) Play();
}

void UIAnimation::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (waiting_) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) {
            WakeIn(delayLeft_);
            return;
        }
        // The first value is applied on the next Update, and time beyond the delay is dropped:
        // with a 0.5 second delay and 0.3 second frames, the second frame ends the wait and its
        // extra 0.1 is not counted.
        Begin();
        return;
    }
    if (!isPlaying_) return;
    KeepAnimating();
    elapsedTime += dt;
    ApplyAt(elapsedTime);
    // Tested after ApplyAt, so the end value is on the element before Finish loops, removes the
    // animation or reports the end.
    if (elapsedTime >= duration) Finish();
}

void UIAnimation::Finish() {
    isPlaying_ = false;
    switch (loopType) {
        case LoopType::Repeat:
            // The start value was read on the first play; reading it again now would start
            // every later cycle at the end value.
            useCurrentFrom = false;
            Play();
            return;
        case LoopType::Reverse:
            useCurrentFrom = false;
            // The ends trade places each cycle: 0 to 100 is followed by 100 to 0, then 0 to 100
            // again. Both pairs are swapped whatever the type, as only the one in use matters.
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            return;
        case LoopType::None:
            break;
    }
    // Only LoopType::None gets here, because both looping cases return after Play; a looping
    // animation therefore neither removes itself nor calls OnAnimationFinished.
    Platform::GameObject& element = gameObject();
    if (destroyOnFinish) {
        isDestroyed = true;
        if (canvasGroupAdded_)
            if (auto* group = canvasGroup.Get()) engine().Destroy(*group);
        engine().Destroy(*this);
    }
    if (OnAnimationFinished) OnAnimationFinished(element);
}

// The matches are gathered before any is played, because Play may add an opacity group to the
// target and so change the component list during a walk over it.
void UIAnimation::PlayAllById(Platform::GameObject& target, const std::string& id) {
    for (UIAnimation* a : GetAnimationsById(target, id))
        a->Play();
}

void UIAnimation::StopAllById(Platform::GameObject& target, const std::string& id) {
    for (UIAnimation* a : GetAnimationsById(target, id))
        a->Stop();
}

// Returns the first match in component order, or null. Unlike Make, it does not pass over
// animations already marked as destroyed.
UIAnimation* UIAnimation::GetAnimation(Platform::GameObject& target, Type type) {
    for (const auto& c : target.components())
        if (auto* a = dynamic_cast<UIAnimation*>(c.get()); a && a->type == type) return a;
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(Platform::GameObject& target,
                                                         const std::string& id) {
    std::vector<UIAnimation*> found;
    for (const auto& c : target.components())
        if (auto* a = dynamic_cast<UIAnimation*>(c.get()); a && a->id == id) found.push_back(a);
    return found;
}

void UIAnimation::DestroyAllAnimations(Platform::GameObject& target) {
    // Collected first: between frames a destroy takes effect at once and would shift the list.
    std::vector<Platform::Handle<Platform::Component>> doomed;
    for (const auto& c : target.components())
        if (auto* a = dynamic_cast<UIAnimation*>(c.get()); a && !a->IsPendingDestroy()) {
            // Marked at once, so that Make does not hand out this animation while its removal is
            // pending.
            a->isDestroyed = true;
            doomed.emplace_back(a);
        }
    for (auto& h : doomed)
        if (Platform::Component* c = h.Get()) c->engine().Destroy(*c);
}

// Reuses a live animation of the same type, so that repeated creator calls do not leave two
// animations writing the same property. A reused one keeps settings not assigned below, such as
// style, startDelay and its callback.
UIAnimation& UIAnimation::Make(Platform::GameObject& target, Type type, float duration,
                               bool current) {
    UIAnimation* a = nullptr;
    for (const auto& c : target.components())
        if (auto* each = dynamic_cast<UIAnimation*>(c.get());
            each && each->type == type && !each->isDestroyed && !each->IsPendingDestroy()) {
            a = each;
            break;
        }
    if (a == nullptr) {
        a = &target.AddComponent<UIAnimation>();
        a->type = type;
    }
    a->duration = duration;
    a->useCurrentFrom = current;
    a->destroyOnFinish = true;
    return *a;
}

// Name serves both as the method and as the Type enumerator, so the two must be spelled alike. The
// first form passes true and has its start value read in Play, not here; the second passes false,
// so Play leaves the given start value alone.
#define FRAME_UIANIMATION_CREATORS(Name)                                                \
    UIAnimation& UIAnimation::Name(Platform::GameObject& t, float to, float duration) { \
        UIAnimation& a = Make(t, Type::Name, duration, true);                           \
        a.toValue = to;                                                                 \
        return a;                                                                       \
    }                                                                                   \
    UIAnimation& UIAnimation::Name(Platform::GameObject& t, float from, float to,       \
                                   float duration) {                                    \
        UIAnimation& a = Make(t, Type::Name, duration, false);                          \
        a.fromValue = from;                                                             \
        a.toValue = to;                                                                 \
        return a;                                                                       \
    }
FRAME_UIANIMATION_CREATORS(PositionX)
FRAME_UIANIMATION_CREATORS(PositionY)
FRAME_UIANIMATION_CREATORS(ScaleX)
FRAME_UIANIMATION_CREATORS(ScaleY)
FRAME_UIANIMATION_CREATORS(RotationZ)
FRAME_UIANIMATION_CREATORS(Width)
FRAME_UIANIMATION_CREATORS(Height)
FRAME_UIANIMATION_CREATORS(Alpha)
#undef FRAME_UIANIMATION_CREATORS

UIAnimation& UIAnimation::Color(Platform::GameObject& t, Platform::Color to, float duration) {
    // Written out by hand because colours go into fromColor and toColor, not the float pair the
    // macro fills.
    UIAnimation& a = Make(t, Type::Color, duration, true);
    a.toColor = to;
    return a;
}

UIAnimation& UIAnimation::Color(Platform::GameObject& t, Platform::Color from, Platform::Color to,
                                float duration) {
    // False keeps ReadCurrent from overwriting the start colour set below.
    UIAnimation& a = Make(t, Type::Color, duration, false);
    a.fromColor = from;
    a.toColor = to;
    return a;
}

}  // namespace Frame
