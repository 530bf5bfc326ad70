#pragma once

#include <cstdint>
#include <vector>

#include "sound/Clip.h"

namespace Sound {

// Encodes a clip as a RIFF/WAVE file image (PCM, 16 bit, little-endian whatever the host).
class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const Clip& clip);
};

}  // namespace Sound
