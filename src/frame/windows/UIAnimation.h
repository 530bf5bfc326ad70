#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Frame {

// A property animation a window element carries: one property from one value to another over
// a time, with an easing style and an optional loop. Elements set up in a window start it
// themselves (playOnStart); the static creators make one on demand.
class UIAnimation : public Platform::Component {
public:
    enum class Type {
        PositionX = 0,
        PositionY = 1,
        ScaleX = 2,
        ScaleY = 3,
        RotationZ = 4,
        Width = 5,
        Height = 6,
        Color = 7,
        Alpha = 8
    };
    enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 1;
    float startDelay = 0;
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    // The curve of Style::Custom, from 0..1 to the eased progress.
    std::function<float(float)> animationCurve;
    float elapsedTime = 0;
    float fromValue = 0, toValue = 1;
    Platform::Color fromColor{1, 1, 1, 1}, toColor{1, 1, 1, 1};
    bool destroyOnFinish = false;
    bool isDestroyed = false;
    // Called with the element when a non-looping animation ends.
    std::function<void(Platform::GameObject&)> OnAnimationFinished;

    // Finds the target part, reads the start value when useCurrentFrom is set and starts (after
    // startDelay). Logs an error and does not play when the element lacks the part the type
    // animates (its rectangle, drawable graphic or opacity group).
    void Play();
    void Stop() { isPlaying_ = false, waiting_ = false; }
    bool IsPlaying() const { return isPlaying_; }
    bool isWaiting() const { return waiting_; }
    bool canvasGroupAdded() const { return canvasGroupAdded_; }

    // The eased progress of `style` at t (0..1).
    static float Ease(Style style, float t, const std::function<float(float)>& curve = {});
    // The progress for `time` seconds into an animation of `duration` (1 when it is 0).
    float Progress(float time) const;
    // Applies the value for `time` seconds to the target.
    void ApplyAt(float time);

    static void PlayAllById(Platform::GameObject& target, const std::string& id);
    static void StopAllById(Platform::GameObject& target, const std::string& id);
    static UIAnimation* GetAnimation(Platform::GameObject& target, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(Platform::GameObject& target,
                                                       const std::string& id);
    static void DestroyAllAnimations(Platform::GameObject& target);

    // Creators: the element's live animation of the type (or a new one), set to run once and
    // remove itself when done; the caller plays it. The (to, duration) forms start from the
    // current value.
    static UIAnimation& PositionX(Platform::GameObject& t, float to, float duration);
    static UIAnimation& PositionX(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& PositionY(Platform::GameObject& t, float to, float duration);
    static UIAnimation& PositionY(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& ScaleX(Platform::GameObject& t, float to, float duration);
    static UIAnimation& ScaleX(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& ScaleY(Platform::GameObject& t, float to, float duration);
    static UIAnimation& ScaleY(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& RotationZ(Platform::GameObject& t, float to, float duration);
    static UIAnimation& RotationZ(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& Width(Platform::GameObject& t, float to, float duration);
    static UIAnimation& Width(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& Height(Platform::GameObject& t, float to, float duration);
    static UIAnimation& Height(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& Alpha(Platform::GameObject& t, float to, float duration);
    static UIAnimation& Alpha(Platform::GameObject& t, float from, float to, float duration);
    static UIAnimation& Color(Platform::GameObject& t, Platform::Color to, float duration);
    static UIAnimation& Color(Platform::GameObject& t, Platform::Color from, Platform::Color to,
                              float duration);

protected:
    void Start() override;
    void Update() override;

private:
    static UIAnimation& Make(Platform::GameObject& target, Type type, float duration, bool current);
    bool FindTarget();
    void ReadCurrent();
    void Begin();
    void Finish();

    Platform::Handle<Platform::UI::RectTransform> rectT;
    Platform::Handle<Platform::UI::Graphic> graphic;
    Platform::Handle<Platform::UI::CanvasGroup> canvasGroup;
    bool canvasGroupAdded_ = false;
    bool isPlaying_ = false;
    bool waiting_ = false;
    float delayLeft_ = 0;
};

}  // namespace Frame
