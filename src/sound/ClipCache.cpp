/*
 * Packs a rendered clip into a self-checking byte string and unpacks it again. The layout is magic
 * at 0, version at 4, clip id at 8, rate at 12, channels at 16, sample count at 20, checksum at 28
 * and samples from 36. The encoder and decoder must agree on these offsets, so a change to one
 * needs the same change in the other.
 */
#include "sound/ClipCache.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace Sound {
namespace {

constexpr std::array<char, 4> MAGIC{'S', 'L', 'C', 'P'};
// Magic, version, clip id, sample rate, channels (4 bytes each), sample count and checksum
// (8 bytes each).
constexpr std::size_t HEADER_SIZE = 4 + 4 * 4 + 8 + 8;

// Low byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Does no bounds check, so callers must know that `at + size` fits. The unsigned cast keeps bytes
// above 0x7F from sign-extending over the higher ones.
std::uint64_t GetLE(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= std::uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// FNV-1a over the header before it and the samples as stored (little-endian), which catches a
// torn or altered file.
std::uint64_t Checksum(std::string_view header, std::string_view sampleBytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::string_view part : {header, sampleBytes})
        for (char c : part) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ull;
        }
    return h;
}

}  // namespace

std::string CacheFileName(ClipId id) {
    return "sound_" + ClipName(id) + ".clip";
}

std::string EncodeCachedClip(ClipId id, const Clip& clip) {
    std::string samples;
    samples.reserve(clip.Samples().size() * 2);
    for (std::int16_t s : clip.Samples()) {
        // Made unsigned before splitting: -2 becomes 0xFFFE, stored as FE FF.
        const auto u = static_cast<std::uint16_t>(s);
        samples.push_back(static_cast<char>(u & 0xFF));
        samples.push_back(static_cast<char>(u >> 8));
    }
    std::string out(MAGIC.begin(), MAGIC.end());
    out.reserve(HEADER_SIZE + samples.size());
    PutU32(out, SYNTH_VERSION);
    PutU32(out, static_cast<std::uint32_t>(id));
    PutU32(out, static_cast<std::uint32_t>(clip.SampleRate()));
    PutU32(out, static_cast<std::uint32_t>(clip.Channels()));
    PutU64(out, clip.Samples().size());
    // The checksum is computed before PutU64 appends to `out`, so it covers exactly the first 28
    // bytes plus the samples.
    PutU64(out, Checksum(out, samples));
    out += samples;
    return out;
}

std::optional<Clip> DecodeCachedClip(ClipId id, std::string_view bytes) {
    // The size test comes first because the header reads below rely on it.
    if (bytes.size() < HEADER_SIZE || bytes.substr(0, 4) != std::string_view(MAGIC.data(), 4))
        return std::nullopt;
    if (GetLE(bytes, 4, 4) != SYNTH_VERSION || GetLE(bytes, 8, 4) != static_cast<unsigned>(id))
        return std::nullopt;
    const std::uint64_t rate = GetLE(bytes, 12, 4);
    const std::uint64_t channels = GetLE(bytes, 16, 4);
    const std::uint64_t count = GetLE(bytes, 20, 8);
    // A count that does not divide by the channels would leave an incomplete last frame.
    if (rate < 8000 || rate > 192000 || channels < 1 || channels > 2 || count == 0 ||
        count % channels != 0)
        return std::nullopt;
    const std::string_view sampleBytes = bytes.substr(HEADER_SIZE);
    // Compared by division, so a huge count cannot overflow the size it implies.
    if (sampleBytes.size() % 2 != 0 || sampleBytes.size() / 2 != count) return std::nullopt;
    if (GetLE(bytes, 28, 8) != Checksum(bytes.substr(0, 28), sampleBytes)) return std::nullopt;
    // Allocated only after the count has matched the bytes present, so a damaged count cannot ask
    // for a huge buffer.
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(GetLE(sampleBytes, 2 * i, 2));
    return Clip(static_cast<int>(rate), static_cast<int>(channels), std::move(samples));
}

}  // namespace Sound
