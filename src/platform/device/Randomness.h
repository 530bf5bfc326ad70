#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>

namespace Platform {

// The game's one source of chance. Every room that draws (the deal choice, the special cards,
// the hints, the flying coins, the dance, the sound variations, the economy's prizes) takes a
// stream of its own by name, and all the streams follow from one seed: the same seed gives
// every room the same draws in every run, and a room that draws once more leaves the others'
// draws as they were.
//
//     Platform::Randomness::Game().Reseed(42);          // a repeatable run
//     std::mt19937& coins = Platform::Randomness::Game().Stream("hud");
//
// A stream lives as long as its service and stays at its address across reseeds, so a room may
// keep the reference. Main thread only, like the rooms that draw.
class Randomness {
public:
    // Seeded from the system: every run differs.
    Randomness();
    explicit Randomness(std::uint64_t seed);
    Randomness(const Randomness&) = delete;
    Randomness& operator=(const Randomness&) = delete;

    // The running game's service: the game seeds it at its start (from its options, or from
    // the system when they give no seed); tests and tools seed it with Reseed.
    static Randomness& Game();
    // A seed that differs between calls and runs (the system's random source).
    static std::uint64_t SystemSeed();

    // The seed every stream follows from now.
    std::uint64_t seed() const { return seed_; }
    // Starts every stream, those handed out already included, again from `seed`.
    void Reseed(std::uint64_t seed);
    // The stream called `name`, made on the first call. Its sequence depends on the seed and
    // the name only.
    std::mt19937& Stream(std::string_view name);
    // A 64-bit value drawn from the stream `name`: a seed for something that keeps its own
    // generator (a deal file's draw, the engine's deal generator).
    std::uint64_t Draw(std::string_view name);

private:
    std::mt19937 Started(std::string_view name) const;

    std::uint64_t seed_;
    std::map<std::string, std::mt19937, std::less<>> streams_;
};

}  // namespace Platform
