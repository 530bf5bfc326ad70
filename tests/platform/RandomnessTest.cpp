// The game's randomness: one seed decides every stream, each stream its own sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Randomness.h"

namespace {

using Platform::Randomness;

// The stream comes in by reference, so the n draws move the caller's own stream on; a second Take
// from it continues where this one stopped.
std::vector<std::uint32_t> Take(std::mt19937& stream, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(stream());
    return out;
}

TEST(RandomnessTest, AStreamFollowsTheSeedAndItsNameOnly) {
    struct Case {
        std::uint64_t seedA;
        const char* nameA;
        std::uint64_t seedB;
        const char* nameB;
        bool same;
    };
    const Case cases[] = {
        {42, "match", 42, "match", true},
        {42, "match", 43, "match", false},
        {42, "match", 42, "hud", false},
        // Neighbouring names and seeds are not near-copies of each other.
        {0, "a", 0, "b", false},
        {0, "a", 1, "a", false},
        {0, "", 0, "", true},
    };
    for (const Case& c : cases) {
        // Two separate objects per row, so equal sequences can come from the seed and the name
        // alone, not from shared state.
        Randomness a(c.seedA), b(c.seedB);
        EXPECT_EQ(Take(a.Stream(c.nameA), 8) == Take(b.Stream(c.nameB), 8), c.same)
            << c.seedA << "/" << c.nameA << " against " << c.seedB << "/" << c.nameB;
    }
}

TEST(RandomnessTest, DrawingFromOneStreamLeavesTheOthersAsTheyWere) {
    Randomness quiet(7), busy(7);
    // The 100 draws and the Draw touch busy only. If streams shared one generator, its "economy"
    // numbers would now be shifted against those of quiet.
    Take(busy.Stream("dance"), 100);
    busy.Draw("calendar");
    EXPECT_EQ(Take(quiet.Stream("economy"), 8), Take(busy.Stream("economy"), 8));
}

TEST(RandomnessTest, AReseedStartsAStreamAlreadyHandedOutAgainInPlace) {
    Randomness r(1);
    // The reference is taken before the reseed and used after it, so Reseed has to reset the
    // generator where it stands. The five numbers already drawn must leave no trace: the next
    // eight equal the first eight of a fresh seed 99.
    std::mt19937& held = r.Stream("special cards");
    Take(held, 5);
    r.Reseed(99);
    EXPECT_EQ(&held, &r.Stream("special cards"));
    EXPECT_EQ(r.seed(), 99u);
    Randomness fresh(99);
    EXPECT_EQ(Take(held, 8), Take(fresh.Stream("special cards"), 8));
}

TEST(RandomnessTest, TheSameSeedDrawsTheSameSeedsForOthers) {
    Randomness a(5), b(5), c(6);
    const std::uint64_t first = a.Draw("calendar");
    EXPECT_EQ(first, b.Draw("calendar"));
    EXPECT_NE(first, c.Draw("calendar"));
    // Two draws in a row give two values, not one repeated.
    EXPECT_NE(first, a.Draw("calendar"));
}

}  // namespace
