#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "sound/Clip.h"

namespace Sound {

// A mono mixing buffer with the few voices our clips are made of: enveloped tones with
// partials and a pitch glide, and filtered noise bursts. A circular buffer wraps whatever runs
// past its end back to its start, which is how the music loop joins without a seam.
class Synth {
public:
    static constexpr int RATE = 44100;

    // (frequency ratio, amplitude) of one partial of a tone.
    using Partials = std::vector<std::pair<double, double>>;

    struct Envelope {
        double attack = 0.005;  // seconds to full level
        double decay = 0.2;     // time constant of the exponential fall after the attack
        double release = 0.01;  // linear fade over the last part of the note
    };

    Synth(double seconds, bool circular = false);

    // Adds a tone from `start` for `length` seconds gliding from `freq` to `freqEnd`
    // (exponentially), at peak amplitude `amp`.
    void Tone(double start, double length, double freq, double freqEnd, double amp,
              const Envelope& env, const Partials& partials = {{1.0, 1.0}});
    // Adds white noise band-limited to about lowHz .. highHz.
    void Noise(double start, double length, double amp, const Envelope& env, double lowHz,
               double highHz, std::uint32_t seed);
    // A feedback echo; on a circular buffer the echoes of the end fall on the start.
    void Echo(double delaySeconds, double feedback);

    std::vector<float>& Data() { return data_; }
    const std::vector<float>& Data() const { return data_; }

    // Scales to the given peak (0..1 of full scale) and quantises. A one-shot clip gets a
    // short fade at both ends so it starts and stops without a click.
    Clip ToClip(double peak) const;
    // Two buffers of equal length as one interleaved stereo clip, scaled together.
    static Clip Stereo(const Synth& left, const Synth& right, double peak);

private:
    void Add(long index, double value);

    bool circular_;
    std::vector<float> data_;
};

}  // namespace Sound
