/*
 * Turns a 64-bit seed into a repeatable stream: the constructor spreads the seed over four state
 * words, Next steps them, and Below scales an output's upper half to a range.
 */
#include "engine/Random.h"

#include <atomic>
#include <chrono>

namespace SolitaireEngine::Utility {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(std::uint64_t seed) {
    for (auto& word : s_)
        word = SplitMix(seed);
}

std::uint64_t Random::ClockSeed() {
    static std::atomic<std::uint64_t> counter{0};
    auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The multiplier is odd, so differing counts give differing products and two calls on the same
    // tick still get different seeds.
    std::uint64_t mix = ticks ^ (counter.fetch_add(1) * 0xD1B54A32D192ED03ull);
    return SplitMix(mix);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Below(int bound) {
    // Multiply-shift maps 32 random bits onto [0, bound) with negligible bias for our sizes.
    const std::uint64_t bits = Next() >> 32;
    // For bound 52 and bits 0x80000000 the product is 52 * 2^31, and the shift leaves 26.
    return static_cast<int>((bits * static_cast<std::uint64_t>(bound)) >> 32);
}

}  // namespace SolitaireEngine::Utility
