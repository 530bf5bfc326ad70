/*
 * Serialises a clip to WAV in one pass: ToWav writes a 44-byte header and then the samples, all
 * through PutLE, so the bytes do not depend on the host's byte order.
 */
#include "platform/audio/PcmClip.h"

namespace Platform {

namespace {
// Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

std::string PcmClip::ToWav() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows these first 8 bytes: four mono samples are 8 data bytes, so 44.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);  // size of the format block
    PutLE(out, 1, 2);   // integer PCM
    PutLE(out, static_cast<std::uint32_t>(channels), 2);
    PutLE(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLE(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    PutLE(out, blockAlign, 2);
    PutLE(out, 16, 2);  // bits a sample
    out += "data";
    PutLE(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLE(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace Platform
