/*
 * Builds a clip from its samples and writes it out as a WAV file, encoded fully in memory first.
 */
#include "sound/Clip.h"

#include <fstream>

#include "sound/WavWriter.h"

namespace Sound {

Clip::Clip(int sampleRate, int channels, std::vector<std::int16_t> samples)
    : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

bool Clip::WriteWav(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = WavWriter::Encode(*this);
    // Binary mode stops newline translation from altering sample bytes; an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace Sound
