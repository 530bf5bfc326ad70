#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/gfx/Easing.h"
#include "platform/gfx/Renderer.h"

namespace Platform::UI {

class CanvasGroup;
class Graphic;
class RectTransform;

enum class LoopType {
    Restart,   // every cycle runs from the start value to the end value
    PingPong,  // cycles alternate direction
};

// One running animation of a property, made by the functions of Tweens below and driven by the
// engine's frames. It waits out its delay, reads its start value from the target (unless From
// gave one), and eases to the end value over its duration; loops repeat that. When its target
// is destroyed it ends silently (no completion). Setters return the tween so calls chain:
//     Tweens::Scale(rt, {1.2f, 1.2f}, 0.3)->SetEase(Ease::OutBack).OnComplete(done);
// Main thread only.
class Tween {
public:
    Tween& SetEase(Ease ease);
    // Seconds before it starts (the start value is read when the delay is over).
    Tween& SetDelay(double seconds);
    // `cycles` runs in all (-1: forever; 0 counts as 1).
    Tween& SetLoops(int cycles, LoopType type = LoopType::Restart);
    // Called once when the last cycle ends, or when it is killed with completion.
    Tween& OnComplete(std::function<void()> action);
    // Runs on unscaled time (a pause menu animating while the game is frozen).
    Tween& SetUnscaledTime(bool unscaled = true);
    // A name to cancel a group of tweens by (Tweens::KillById).
    Tween& SetId(std::string id);
    // The start value instead of the target's value at start.
    Tween& From(glm::vec4 value);

    const std::string& id() const { return id_; }
    double duration() const { return duration_; }
    // Seconds played since the delay ended (across loops).
    double elapsed() const { return elapsed_; }
    bool isAlive() const { return alive_; }
    bool isComplete() const { return complete_; }
    // Ends it: with `complete` the end value is applied and the completion action runs.
    void Kill(bool complete = false);

    // Internal: built by Tweens.
    using Getter = std::function<glm::vec4()>;
    using Setter = std::function<void(glm::vec4)>;
    Tween(Handle<Object> target, Getter get, Setter set, glm::vec4 to, double duration);
    // Advances by `dt` seconds; returns false once it is over.
    bool Step(double scaledDt, double unscaledDt);
    const Handle<Object>& target() const { return target_; }
    std::uint64_t bornFrame = 0;

private:
    void Apply(double cycleTime, bool forward);
    void Finish(bool runAction);

    Handle<Object> target_;
    Getter get_;
    Setter set_;
    glm::vec4 from_{0};
    glm::vec4 to_{0};
    bool haveFrom_ = false;
    bool started_ = false;
    double duration_;
    double delay_ = 0;
    double waited_ = 0;
    double elapsed_ = 0;
    int cycles_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool alive_ = true;
    bool complete_ = false;
    std::string id_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Tweens of the UI's properties. Each starts on the next frame and is driven by a runner that
// is created on first use on a hidden object surviving scene loads. Needs a live Engine.
namespace Tweens {
// The pivot's position in canvas space.
TweenPtr Position(RectTransform& target, glm::vec2 to, double duration);
TweenPtr AnchoredPosition(RectTransform& target, glm::vec2 to, double duration);
TweenPtr SizeDelta(RectTransform& target, glm::vec2 to, double duration);
TweenPtr Scale(RectTransform& target, glm::vec2 to, double duration);
// Degrees, counter-clockwise.
TweenPtr Rotation(RectTransform& target, float to, double duration);
TweenPtr Colour(Graphic& target, Color to, double duration);
TweenPtr Alpha(Graphic& target, float to, double duration);
TweenPtr Alpha(CanvasGroup& target, float to, double duration);
// Any float, through a getter and a setter; ends with `owner`.
TweenPtr Float(Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
               double duration);

// Ends every tween of `target` (with completion when asked); returns how many.
int Kill(const Object& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
void KillAll();
// Tweens running or waiting.
int ActiveCount();
}  // namespace Tweens

}  // namespace Platform::UI
