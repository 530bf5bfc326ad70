#include "sound/MusicLoop.h"

#include <array>
#include <cmath>

#include "sound/NoiseSource.h"
#include "sound/Synth.h"

namespace Sound {
namespace {

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

struct Chord {
    int bass;
    std::array<int, 4> tones;
};

// Cmaj7, Am7, Fmaj7, G6 - two bars each: a progression that never quite resolves, which is
// what lets it repeat for a long game without tiring.
constexpr std::array<Chord, 4> PROGRESSION{{
    {36, {60, 64, 67, 71}},
    {45, {57, 60, 64, 67}},
    {41, {57, 60, 65, 69}},
    {43, {59, 62, 64, 67}},
}};

}  // namespace

double MusicLoop::Seconds() {
    return BARS * 4 * 60.0 / BEATS_PER_MINUTE;
}

Clip MusicLoop::Render(const std::function<bool()>& cancelled) {
    const double beat = 60.0 / BEATS_PER_MINUTE;
    const double bar = beat * 4;
    Synth left(Seconds(), true);
    Synth right(Seconds(), true);
    NoiseSource rng(20261223u);

    const Synth::Partials pad{{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.05}};
    const Synth::Partials bell{{1.0, 1.0}, {2.0, 0.35}, {3.01, 0.12}, {4.2, 0.06}};
    const Synth::Partials bass{{1.0, 1.0}, {2.0, 0.25}};

    for (int b = 0; b < BARS; ++b) {
        if (cancelled && cancelled()) return {};
        const Chord& chord = PROGRESSION[(b / 2) % PROGRESSION.size()];
        const double t0 = b * bar;
        if (b % 2 == 0) {
            // Pad: the chord held over two bars, slow in and out, each voice a little detuned
            // between the ears for width.
            Synth::Envelope env{0.9, 40.0, 1.2};
            for (int i = 0; i < 4; ++i) {
                const double f = Midi(chord.tones[i]);
                left.Tone(t0, bar * 2 + 0.6, f * 0.998, f * 0.998, 0.05, env, pad);
                right.Tone(t0, bar * 2 + 0.6, f * 1.002, f * 1.002, 0.05, env, pad);
            }
            Synth::Envelope low{0.05, 1.6, 0.4};
            for (double at : {0.0, bar, bar * 1.5}) {
                const double f = Midi(chord.bass);
                left.Tone(t0 + at, bar * 0.9, f, f, 0.16, low, bass);
                right.Tone(t0 + at, bar * 0.9, f, f, 0.16, low, bass);
            }
        }
        // Arpeggio in eighths over the chord tones an octave up, now and then skipping a note
        // or adding the ninth so no two bars are quite the same.
        static constexpr int PATTERN[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int step = 0; step < 8; ++step) {
            if (rng.Unit() < 0.18 && step % 2 == 1) continue;
            int note = chord.tones[PATTERN[step]] + 12;
            if (step == 7 && rng.Unit() < 0.4) note = chord.tones[0] + 14;
            const double at = t0 + step * beat / 2 + (rng.Unit() - 0.5) * 0.012;
            const double amp = 0.11 * (step % 2 == 0 ? 1.0 : 0.78);
            const double pan = 0.5 + 0.35 * std::sin(step * 0.9 + b);
            Synth::Envelope env{0.004, 0.55, 0.3};
            const double f = Midi(note);
            left.Tone(at, 1.8, f, f, amp * (1.0 - pan) * 2, env, bell);
            right.Tone(at, 1.8, f, f, amp * pan * 2, env, bell);
        }
    }
    if (cancelled && cancelled()) return {};
    // A crossed echo gives the bells a room to ring in.
    left.Echo(beat * 0.75, 0.28);
    right.Echo(beat * 1.0, 0.26);
    return Synth::Stereo(left, right, 0.6);
}

}  // namespace Sound
