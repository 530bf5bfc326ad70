#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sound {

// A finished sound: 16-bit signed PCM, interleaved when it has two channels. This is the form
// SDL_mixer's Mix_QuickLoad_RAW and a WAV file both take.
class Clip {
public:
    Clip() = default;
    Clip(int sampleRate, int channels, std::vector<std::int16_t> samples);

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Samples of all channels, interleaved.
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    // Sample frames (one sample per channel each).
    size_t Frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    double Seconds() const { return sampleRate_ > 0 ? double(Frames()) / sampleRate_ : 0.0; }

    // Writes a canonical PCM WAV file. Returns false when the file cannot be written.
    bool WriteWav(const std::string& path) const;

private:
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::vector<std::int16_t> samples_;
};

}  // namespace Sound
