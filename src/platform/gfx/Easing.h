#pragma once

namespace Platform {

// The easing curves of tweens. Every curve maps 0 to 0 and 1 to 1; the "back" and "elastic"
// curves overshoot in between.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The eased progress for t in 0..1 (t outside is clamped).
float Evaluate(Ease ease, float t);

}  // namespace Platform
