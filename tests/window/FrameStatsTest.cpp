#include <gtest/gtest.h>

#include "platform/window/FrameStats.h"

namespace Platform {
namespace {

// Nearest-rank percentiles, per state: a long tail shows in p95 and max, not in p50.
TEST(FrameStatsTest, PercentilesAreTakenPerStateByNearestRank) {
    FrameStats stats;
    for (int i = 1; i <= 100; ++i)
        stats.Add("rest", i, i % 10 == 0);
    stats.Add("drag", 3, true);
    const FrameStats::Summary rest = stats.Of("rest");
    EXPECT_EQ(rest.frames, 100u);
    EXPECT_EQ(rest.drawn, 10u);
    EXPECT_EQ(rest.p50, 50);
    EXPECT_EQ(rest.p95, 95);
    EXPECT_EQ(rest.max, 100);
    const FrameStats::Summary drag = stats.Of("drag");
    EXPECT_EQ(drag.frames, 1u);
    EXPECT_EQ(drag.p50, 3);
    EXPECT_EQ(drag.p95, 3);
    EXPECT_EQ(stats.Of("dance").frames, 0u) << "a state never seen";
}

}  // namespace
}  // namespace Platform
