/*
 * Derives named generators from one 64-bit seed. A stream's starting state is computed from the
 * seed and a hash of its name, so the order in which streams are first requested does not matter.
 */
#include "platform/device/Randomness.h"

namespace Platform {

namespace {
std::uint64_t Mix(std::uint64_t x) {
    // splitmix64's finaliser: neighbouring seeds and names give unrelated states.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return h;
}
}  // namespace

Randomness::Randomness() : Randomness(SystemSeed()) {}

Randomness::Randomness(std::uint64_t seed) : seed_(seed) {}

Randomness& Randomness::Game() {
    static Randomness game;
    return game;
}

std::uint64_t Randomness::SystemSeed() {
    // std::random_device reads the kernel's random source on Linux and Android.
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void Randomness::Reseed(std::uint64_t seed) {
    seed_ = seed;
    // Assigning into the existing map nodes keeps references handed out earlier valid; only their
    // position in the sequence is reset.
    for (auto& [name, stream] : streams_)
        stream = Started(name);
}

std::mt19937& Randomness::Stream(std::string_view name) {
    auto it = streams_.find(name);
    if (it == streams_.end()) it = streams_.emplace(std::string(name), Started(name)).first;
    return it->second;
}

std::uint64_t Randomness::Draw(std::string_view name) {
    std::mt19937& stream = Stream(name);
    // Drawn in its own statement because the operands of | have no fixed evaluation order, which
    // could swap the halves. Each call advances the stream by two draws.
    const std::uint64_t high = stream();
    return (high << 32) | stream();
}

std::mt19937 Randomness::Started(std::string_view name) const {
    // Changing any step here changes every stream's sequence for a given seed.
    const std::uint64_t state = Mix(seed_ ^ Mix(NameHash(name)));
    std::seed_seq words{static_cast<std::uint32_t>(state), static_cast<std::uint32_t>(state >> 32)};
    return std::mt19937(words);
}

}  // namespace Platform
