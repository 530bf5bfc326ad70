/*
 * Mixes synthesised voices into a float buffer and turns it into 16-bit clips. Tone and Noise work
 * out one sample at a time, shape it with EnvelopeAt and pass it to Add, which wraps or drops
 * positions outside the buffer. Voices simply sum, so levels matter relative to each other until
 * ToClip or Stereo scales the loudest sample to the wanted peak. Echo repeats what the buffer
 * already holds, so it has to follow the voices it should affect.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>

#include "sound/NoiseSource.h"

namespace Sound {
namespace {

// With the default envelope, 0.0025 s gives 0.5 and 0.205 s gives exp(-1), about 0.37. The release
// multiplies that level, so it also shapes a note too short to finish its attack. The floor on
// decay prevents a division by zero.
double EnvelopeAt(double t, double length, const Synth::Envelope& env) {
    if (t < 0 || t >= length) return 0;
    double level = env.attack > 0 && t < env.attack
                       ? t / env.attack
                       : std::exp(-(t - env.attack) / std::max(env.decay, 1e-4));
    const double untilEnd = length - t;
    if (env.release > 0 && untilEnd < env.release) level *= untilEnd / env.release;
    return level;
}

// Clamping comes first because a value past full scale would not fit 16 bits.
std::int16_t Quantise(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

}  // namespace

Synth::Synth(double seconds, bool circular)
    : circular_(circular), data_(static_cast<size_t>(std::max(0.0, seconds) * RATE + 0.5), 0.0f) {}

void Synth::Add(long index, double value) {
    const long n = static_cast<long>(data_.size());
    if (n == 0) return;
    if (circular_) {
        // The remainder keeps the sign of index: with n = 100, -130 becomes -30 and then 70.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    data_[index] += static_cast<float>(value);
}

void Synth::Tone(double start, double length, double freq, double freqEnd, double amp,
                 const Envelope& env, const Partials& partials) {
    const long first = std::lround(start * RATE);
    const long count = std::lround(length * RATE);
    double phase = 0;
    // A glide from 440 to 880 passes 622 Hz halfway, equal steps in pitch. A frequency of zero or
    // less has no logarithm, so the tone then stays at freq.
    const double ratio = freq > 0 && freqEnd > 0 ? std::log(freqEnd / freq) : 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / RATE;
        const double f = freq * std::exp(ratio * t / length);
        // Summing the phase keeps the wave continuous while f changes from sample to sample.
        phase += 2 * M_PI * f / RATE;
        double v = 0;
        for (const auto& [mult, a] : partials) {
            // Partials above the audible band would only alias.
            if (f * mult < RATE * 0.45) v += a * std::sin(phase * mult);
        }
        Add(first + i, amp * EnvelopeAt(t, length, env) * v);
    }
}

void Synth::Noise(double start, double length, double amp, const Envelope& env, double lowHz,
                  double highHz, std::uint32_t seed) {
    NoiseSource noise(seed);
    const long first = std::lround(start * RATE);
    const long count = std::lround(length * RATE);
    // Two one-pole low-passes and a one-pole high-pass make a soft band.
    const double lpA = 1.0 - std::exp(-2 * M_PI * highHz / RATE);
    const double hpA = std::exp(-2 * M_PI * lowHz / RATE);
    double lp1 = 0;
    double lp2 = 0;
    double hpPrevIn = 0;
    double hp = 0;
    for (long i = 0; i < count; ++i) {
        const double white = noise.Signed();
        lp1 += lpA * (white - lp1);
        lp2 += lpA * (lp1 - lp2);
        // The high-pass passes on changes in lp2, so a constant input dies away to zero.
        hp = hpA * (hp + lp2 - hpPrevIn);
        hpPrevIn = lp2;
        Add(first + i, amp * EnvelopeAt(double(i) / RATE, length, env) * hp * 3.0);
    }
}

void Synth::Echo(double delaySeconds, double feedback) {
    const long n = static_cast<long>(data_.size());
    const long d = std::lround(delaySeconds * RATE);
    // A delay that rounds to zero samples would make each sample echo itself.
    if (n == 0 || d <= 0) return;
    if (!circular_) {
        // Running forwards in place makes the echo repeat: with feedback 0.5, a lone 1 leaves 0.5
        // at d and 0.25 at 2d.
        for (long i = d; i < n; ++i)
            data_[i] += static_cast<float>(feedback * data_[i - d]);
        return;
    }
    // Around the loop the echo feeds on itself; a few laps let it settle to the steady state a
    // loop playing for ever would reach.
    const std::vector<float> dry = data_;
    std::vector<float> wet(n, 0.0f);
    for (int lap = 0; lap < 8; ++lap) {
        for (long i = 0; i < n; ++i) {
            // Handles delays longer than the loop: n = 100, d = 130, i = 10 reads sample 80.
            const long j = ((i - d) % n + n) % n;
            wet[i] = static_cast<float>(feedback * (dry[j] + wet[j]));
        }
    }
    for (long i = 0; i < n; ++i)
        data_[i] = dry[i] + wet[i];
}

Clip Synth::ToClip(double peak) const {
    float top = 0;
    for (float v : data_)
        top = std::max(top, std::fabs(v));
    // A silent buffer gets gain 0 instead of a division by zero.
    const double gain = top > 0 ? peak / top : 0.0;
    const size_t n = data_.size();
    // At most 88 samples, about 2 ms, and no more than a quarter of the clip, so the two fades
    // cannot overlap. A circular buffer gets none, as a fade would put a dip at the seam.
    const size_t fade = circular_ ? 0 : std::min<size_t>(n / 4, RATE / 500);
    std::vector<std::int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        double v = data_[i] * gain;
        if (i < fade) v *= double(i) / fade;
        if (n - 1 - i < fade) v *= double(n - 1 - i) / fade;
        out[i] = Quantise(v);
    }
    return Clip(RATE, 1, std::move(out));
}

// One gain for both sides keeps their balance. The shorter buffer sets the length, and no fade is
// applied.
Clip Synth::Stereo(const Synth& left, const Synth& right, double peak) {
    const size_t n = std::min(left.data_.size(), right.data_.size());
    float top = 0;
    for (size_t i = 0; i < n; ++i)
        top = std::max({top, std::fabs(left.data_[i]), std::fabs(right.data_[i])});
    const double gain = top > 0 ? peak / top : 0.0;
    std::vector<std::int16_t> out(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = Quantise(left.data_[i] * gain);
        out[2 * i + 1] = Quantise(right.data_[i] * gain);
    }
    return Clip(RATE, 2, std::move(out));
}

}  // namespace Sound
