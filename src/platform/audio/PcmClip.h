#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A sound in memory: signed 16-bit samples, interleaved when there is more than one channel.
struct PcmClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    double Seconds() const {
        return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) /
                                                    (static_cast<double>(sampleRate) * channels)
                                              : 0.0;
    }
    // The clip as the bytes of a RIFF WAVE file.
    std::string ToWav() const;
};

}  // namespace Platform
