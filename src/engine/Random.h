#pragma once

#include <cstdint>

namespace SolitaireEngine::Utility {

// A small, fast pseudo-random generator (xoshiro256**), seeded through splitmix64 so that any
// 64-bit seed gives a well-mixed state. Cheap to create, which matters because every table,
// rule set and solver owns one.
class Random {
public:
    explicit Random(std::uint64_t seed);
    // A seed that differs between calls, even within one clock tick.
    static std::uint64_t ClockSeed();

    std::uint64_t Next();
    // Uniform integer in [0, bound); bound must be positive.
    int Below(int bound);

private:
    std::uint64_t s_[4];
};

}  // namespace SolitaireEngine::Utility
