/*
 * Animates UI properties by easing a four-component value from a start to an end and handing it to
 * a setter. The functions in Tweens build a Tween around a getter and a setter and pass it to Add,
 * which puts it in the runner's list; the runner's Update then steps it once a frame until it is
 * no longer alive. Completing, killing and losing the target all end in Finish, while only Update
 * and the runner's destruction take tweens out of the list.
 */
#include "platform/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
// Drives every tween once per frame, in its Update.
class TweenRunner final : public Component {
public:
    static TweenRunner* instance;
    std::vector<TweenPtr> tweens;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
        tweens.clear();
    }
    void Update() override {
        const Time& time = engine().time();
        const std::uint64_t frame = time.frameCount();
        // Tweens added while stepping (a completion action starting the next one) wait for the
        // next frame.
        const std::size_t count = tweens.size();
        // The second bound matters when a step empties the list, as OnDestroy does. The shared
        // pointer copied from the list keeps the tween alive through its step even if an added
        // tween makes the vector reallocate.
        for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
            TweenPtr t = tweens[i];
            // A tween created during frame 10 has bornFrame 10 and is passed over until frame 11.
            if (!t->isAlive() || t->bornFrame >= frame) continue;
            t->Step(time.deltaTime(), time.unscaledDeltaTime());
        }
        tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                    [](const TweenPtr& t) { return !t->isAlive(); }),
                     tweens.end());
        // A tween in its delay changes nothing on screen yet, but its frames are owed.
        if (!tweens.empty()) KeepAnimating();
    }
};
TweenRunner* TweenRunner::instance = nullptr;

TweenRunner& Runner() {
    if (TweenRunner::instance) return *TweenRunner::instance;
    Engine* engine = Engine::Instance();
    if (!engine) throw std::logic_error("tweens need a running engine");
    GameObject& host = engine->CreateObject("[Tweens]");
    host.DontDestroyOnLoad();
    return host.AddComponent<TweenRunner>();
}

TweenPtr Add(TweenPtr t) {
    TweenRunner& runner = Runner();
    t->bornFrame = Engine::Instance()->time().frameCount();
    // Created between frames (before the first one, say): it may run on the next frame.
    if (!Engine::Instance()->inFrame()) t->bornFrame = 0;
    runner.tweens.push_back(t);
    // Started after the runner's turn in this frame (by a routine, a delayed call): the loop
    // must not fall asleep before the tween's first step.
    runner.KeepAnimating();
    return t;
}

glm::vec4 V2(glm::vec2 v) {
    return {v.x, v.y, 0, 0};
}
}  // namespace

Tween::Tween(Handle<Object> target, Getter get, Setter set, glm::vec4 to, double duration)
    : target_(target),
      get_(std::move(get)),
      set_(std::move(set)),
      to_(to),
      duration_(std::max(0.0, duration)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}
Tween& Tween::SetLoops(int cycles, LoopType type) {
    cycles_ = cycles == 0 ? 1 : cycles;
    loopType_ = type;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::From(glm::vec4 value) {
    from_ = value;
    haveFrom_ = true;
    return *this;
}

// Cycle time becomes a fraction of the duration: 0.5 s of 2 s gives 0.25, or 0.75 on the way back.
// The flip comes before easing, so a backward cycle retraces the forward curve in reverse.
// Clamping takes up rounding error at the cycle's edges.
void Tween::Apply(double cycleTime, bool forward) {
    double t = duration_ > 0 ? std::clamp(cycleTime / duration_, 0.0, 1.0) : 1.0;
    if (!forward) t = 1.0 - t;
    const float e = Evaluate(ease_, static_cast<float>(t));
    set_(from_ + (to_ - from_) * e);
}

// alive_ is cleared before the action runs, so a Kill of this tween from inside it returns at
// once. The action is moved out first, so setting a new one from inside it does not destroy the
// function being run.
void Tween::Finish(bool runAction) {
    alive_ = false;
    complete_ = runAction;
    if (runAction && onComplete_) {
        auto action = std::move(onComplete_);
        onComplete_ = nullptr;
        action();
    }
}

void Tween::Kill(bool complete) {
    if (!alive_) return;
    if (complete && target_.IsAlive()) {
        // A tween killed during its delay has not read its start value yet, and a ping-pong that
        // ends back there needs it.
        if (!started_ && !haveFrom_) from_ = get_();
        // A ping-pong with an even number of cycles ends where it began.
        const bool endsBack = loopType_ == LoopType::PingPong && cycles_ > 0 && cycles_ % 2 == 0;
        set_(endsBack ? from_ : to_);
    }
    // Checked again because the setter may have destroyed the target.
    Finish(complete && target_.IsAlive());
}

bool Tween::Step(double scaledDt, double unscaledDt) {
    if (!alive_) return false;
    if (!target_.IsAlive()) {
        Finish(false);
        return false;
    }
    double dt = unscaled_ ? unscaledDt : scaledDt;
    if (!started_) {
        waited_ += dt;
        // With a 0.5 s delay and 0.2 s frames, waited_ reaches 0.6 on the third frame and the
        // tween starts with the 0.1 s left over. The tiny tolerance keeps rounding from costing an
        // extra frame.
        if (waited_ + 1e-9 < delay_) return true;
        dt = waited_ - delay_;  // the part of this frame after the delay
        started_ = true;
        if (!haveFrom_) from_ = get_();
    }
    elapsed_ += dt;
    if (duration_ <= 0) {
        set_(to_);
        Finish(true);
        return false;
    }
    // With a duration of 0.5 and elapsed_ at 1.2, cycle is 2 and inCycle 0.2: the third run, which
    // a ping-pong plays forward because 2 is even.
    const double cycle = std::floor(elapsed_ / duration_ + 1e-9);
    // A negative cycles_ never passes this test, so such a tween loops until it is killed or its
    // target goes.
    if (cycles_ > 0 && cycle >= cycles_) {
        const bool endsBack = loopType_ == LoopType::PingPong && cycles_ % 2 == 0;
        set_(endsBack ? from_ : to_);
        Finish(true);
        return false;
    }
    const double inCycle = elapsed_ - cycle * duration_;
    const bool forward = loopType_ == LoopType::Restart || static_cast<long long>(cycle) % 2 == 0;
    Apply(inCycle, forward);
    return true;
}

namespace Tweens {

// The lambdas hold a plain reference to rt, so the handle to the same object must go with them:
// Step and Kill check it before calling either. The other property tweens follow the same pattern.
TweenPtr Position(RectTransform& rt, glm::vec2 to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&rt), [&rt] { return V2(rt.position()); },
        [&rt](glm::vec4 v) {
            rt.SetPosition({v.x, v.y});
        },
        V2(to), duration));
}

TweenPtr AnchoredPosition(RectTransform& rt, glm::vec2 to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&rt), [&rt] { return V2(rt.anchoredPosition()); },
        [&rt](glm::vec4 v) {
            rt.SetAnchoredPosition({v.x, v.y});
        },
        V2(to), duration));
}

TweenPtr SizeDelta(RectTransform& rt, glm::vec2 to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&rt), [&rt] { return V2(rt.sizeDelta()); },
        [&rt](glm::vec4 v) {
            rt.SetSizeDelta({v.x, v.y});
        },
        V2(to), duration));
}

TweenPtr Scale(RectTransform& rt, glm::vec2 to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&rt), [&rt] { return V2(rt.localScale); },
        [&rt](glm::vec4 v) {
            rt.localScale = {v.x, v.y};
        },
        V2(to), duration));
}

TweenPtr Rotation(RectTransform& rt, float to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&rt), [&rt] { return glm::vec4(rt.localRotation, 0, 0, 0); },
        [&rt](glm::vec4 v) { rt.localRotation = v.x; }, glm::vec4(to, 0, 0, 0), duration));
}

TweenPtr Colour(Graphic& g, Color to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&g), [&g] { return g.color; }, [&g](glm::vec4 v) { g.color = v; }, to,
        duration));
}

// Writes the alpha alone and leaves red, green and blue as they are, whereas Colour writes the
// whole colour, alpha included.
TweenPtr Alpha(Graphic& g, float to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&g), [&g] { return glm::vec4(g.color.a, 0, 0, 0); },
        [&g](glm::vec4 v) { g.color.a = v.x; }, glm::vec4(to, 0, 0, 0), duration));
}

TweenPtr Alpha(CanvasGroup& group, float to, double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&group), [&group] { return glm::vec4(group.alpha, 0, 0, 0); },
        [&group](glm::vec4 v) { group.alpha = v.x; }, glm::vec4(to, 0, 0, 0), duration));
}

// owner only decides how long the tween lives and which Kill finds it; the value itself goes
// through get and set.
TweenPtr Float(Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
               double duration) {
    return Add(std::make_shared<Tween>(
        Handle<Object>(&owner), [get] { return glm::vec4(get(), 0, 0, 0); },
        [set](glm::vec4 v) { set(v.x); }, glm::vec4(to, 0, 0, 0), duration));
}

int Kill(const Object& target, bool complete) {
    if (!TweenRunner::instance) return 0;
    int n = 0;
    auto list = TweenRunner::instance->tweens;  // completion actions may add tweens
    for (const TweenPtr& t : list) {
        // An earlier completion action in this loop may have ended this tween already; it is then
        // not counted.
        if (t->isAlive() && t->target().Get() == &target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int KillById(std::string_view id, bool complete) {
    if (!TweenRunner::instance) return 0;
    int n = 0;
    auto list = TweenRunner::instance->tweens;
    for (const TweenPtr& t : list) {
        if (t->isAlive() && t->id() == id) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

void KillAll() {
    if (!TweenRunner::instance) return;
    auto list = TweenRunner::instance->tweens;
    for (const TweenPtr& t : list)
        t->Kill(false);
}

// Ended tweens stay in the list until the runner's next Update, so the list's size could count too
// many.
int ActiveCount() {
    if (!TweenRunner::instance) return 0;
    return static_cast<int>(std::count_if(TweenRunner::instance->tweens.begin(),
                                          TweenRunner::instance->tweens.end(),
                                          [](const TweenPtr& t) { return t->isAlive(); }));
}

}  // namespace Tweens
}  // namespace Platform::UI
