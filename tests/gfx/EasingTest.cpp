/*
 * Checks Evaluate(ease, t) in two passes: a table of hand-worked points on chosen curves, then a
 * sweep over the Ease values for the shared endpoints 0 and 1.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Easing.h"

namespace Platform {
namespace {

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float want;
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and 0.75 mirrors it at 1 - 0.125. The last two
    // rows pass t outside 0..1 and expect the endpoint value, so input is clamped.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InBack, 0.5f, -0.08770f},
        {Ease::OutBack, 0.5f, 1.08770f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBack, 0.5f, 0.5f},    {Ease::Linear, -1.0f, 0.0f},
        {Ease::OutCubic, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-4)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on Ease values running without gaps from 0 to OutElastic; one added after it
    // would not be checked.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5) << e;
    }
    // Out-back overshoots its target before settling: what makes a window "pop".
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f)
        peak = std::max(peak, Evaluate(Ease::OutBack, t));
    EXPECT_GT(peak, 1.05f);
}

}  // namespace
}  // namespace Platform
