#include "sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "sound/MusicLoop.h"
#include "sound/NoiseSource.h"
#include "sound/Synth.h"

namespace Sound {
namespace {

using Env = Synth::Envelope;

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

const Synth::Partials BELL{{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.15}, {4.07, 0.12}, {5.4, 0.05}};
const Synth::Partials SOFT{{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.08}};
const Synth::Partials HOLLOW{{1.0, 1.0}, {3.0, 0.3}, {5.0, 0.12}};

// A card put down on felt: a papery tick over a soft low thump.
Clip CardTouch() {
    Synth s(0.09);
    s.Noise(0.0, 0.05, 0.5, {0.001, 0.009, 0.01}, 1800, 7000, 11);
    s.Tone(0.0, 0.06, 210, 150, 0.35, {0.002, 0.015, 0.01});
    return s.ToClip(0.7);
}

// A card turned over: a quick rising swish ending in a snap.
Clip CardFlip() {
    Synth s(0.16);
    s.Noise(0.0, 0.09, 0.25, {0.05, 0.03, 0.02}, 900, 4000, 21);
    s.Noise(0.085, 0.05, 0.6, {0.001, 0.008, 0.01}, 2500, 9000, 22);
    s.Tone(0.085, 0.04, 320, 240, 0.2, {0.001, 0.01, 0.01});
    return s.ToClip(0.7);
}

// A riffle: a run of card ticks that speeds up and thins out, as two halves of a deck fall
// into each other.
Clip Shuffle() {
    Synth s(0.95);
    NoiseSource rng(31);
    double t = 0.02;
    int i = 0;
    while (t < 0.8) {
        const double level = 0.35 + 0.25 * std::sin(M_PI * t / 0.8);
        s.Noise(t, 0.03, level * (0.8 + 0.4 * rng.Unit()), {0.0008, 0.006, 0.008},
                1500 + 800 * rng.Unit(), 6500, 100 + i);
        t += 0.028 + 0.018 * rng.Unit() - 0.012 * (t / 0.8);
        ++i;
    }
    // The deck squared up at the end.
    s.Noise(0.82, 0.1, 0.7, {0.002, 0.03, 0.03}, 600, 3500, 99);
    s.Tone(0.82, 0.08, 160, 120, 0.25, {0.002, 0.03, 0.02});
    return s.ToClip(0.7);
}

// A refused move: a dull two-step "bonk" downwards.
Clip Miss() {
    Synth s(0.32);
    s.Tone(0.0, 0.14, 311, 277, 0.5, {0.004, 0.06, 0.03}, HOLLOW);
    s.Tone(0.13, 0.18, 233, 196, 0.5, {0.004, 0.08, 0.05}, HOLLOW);
    return s.ToClip(0.65);
}

// Positive button: two notes stepping up a fourth.
Clip Up() {
    Synth s(0.24);
    s.Tone(0.0, 0.12, Midi(76), Midi(76), 0.5, {0.003, 0.05, 0.03}, SOFT);
    s.Tone(0.07, 0.17, Midi(81), Midi(81), 0.5, {0.003, 0.07, 0.05}, SOFT);
    return s.ToClip(0.6);
}

// Closing and going back: the same two notes stepping down.
Clip Down() {
    Synth s(0.24);
    s.Tone(0.0, 0.12, Midi(81), Midi(81), 0.5, {0.003, 0.05, 0.03}, SOFT);
    s.Tone(0.07, 0.17, Midi(76), Midi(76), 0.5, {0.003, 0.07, 0.05}, SOFT);
    return s.ToClip(0.6);
}

// A won deal: a rising major arpeggio on bells that lands on a held chord.
Clip Win() {
    Synth s(2.3);
    const int run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        s.Tone(i * 0.11, 0.7, Midi(run[i]), Midi(run[i]), 0.3, {0.003, 0.25, 0.2}, BELL);
    }
    for (int note : {72, 76, 79, 84, 91}) {
        s.Tone(0.6, 1.7, Midi(note), Midi(note), 0.22, {0.01, 0.7, 0.6}, BELL);
    }
    s.Tone(0.6, 1.6, Midi(48), Midi(48), 0.35, {0.01, 0.6, 0.5}, SOFT);
    s.Echo(0.19, 0.25);
    return s.ToClip(0.75);
}

// Applause: a crowd of single claps (each a few close noise bursts) at random moments, dense
// at once, then thinning out and dying away.
Clip Claps() {
    Synth s(2.2);
    NoiseSource rng(41);
    const int claps = 320;
    for (int i = 0; i < claps; ++i) {
        // Bunched towards the start: u^1.6 puts most claps in the first second.
        const double t = 0.02 + 1.95 * std::pow(rng.Unit(), 1.6);
        const double swell = std::min(1.0, t / 0.12) * std::exp(-std::max(0.0, t - 0.5) / 0.7);
        const double level = swell * (0.4 + 0.6 * rng.Unit());
        const double band = 800 + 1600 * rng.Unit();
        for (int k = 0; k < 3; ++k) {
            s.Noise(t + k * 0.005, 0.03, level * (k == 2 ? 1.0 : 0.5), {0.0005, 0.007, 0.01}, band,
                    band * 3.2, 1000 + i * 3 + k);
        }
    }
    return s.ToClip(0.7);
}

// A hint: a soft high twinkle of two bell notes.
Clip Hint() {
    Synth s(0.55);
    s.Tone(0.0, 0.4, Midi(91), Midi(91), 0.4, {0.002, 0.14, 0.12}, BELL);
    s.Tone(0.09, 0.45, Midi(98), Midi(98), 0.35, {0.002, 0.16, 0.15}, BELL);
    return s.ToClip(0.55);
}

// Undo: a short falling glide with a breath of air, like a card pulled back.
Clip Undo() {
    Synth s(0.26);
    s.Tone(0.0, 0.22, 880, 440, 0.5, {0.01, 0.09, 0.05}, SOFT);
    s.Noise(0.0, 0.18, 0.18, {0.03, 0.05, 0.05}, 1200, 5000, 51);
    return s.ToClip(0.6);
}

// A plain UI click.
Clip ButtonClick() {
    Synth s(0.06);
    s.Tone(0.0, 0.04, 1500, 1200, 0.5, {0.0005, 0.008, 0.01});
    s.Noise(0.0, 0.012, 0.25, {0.0003, 0.003, 0.004}, 3000, 12000, 61);
    return s.ToClip(0.6);
}

// The salute of a card found: a bright chime with a shimmer above it.
Clip CardFound() {
    Synth s(0.8);
    s.Tone(0.0, 0.75, Midi(88), Midi(88), 0.4, {0.002, 0.25, 0.3}, BELL);
    s.Tone(0.05, 0.7, Midi(95), Midi(95), 0.3, {0.002, 0.22, 0.3}, BELL);
    s.Tone(0.1, 0.6, Midi(100), Midi(100), 0.15, {0.002, 0.15, 0.3}, BELL);
    return s.ToClip(0.6);
}

}  // namespace

std::string ClipName(ClipId id) {
    switch (id) {
        case ClipId::CardTouch:
            return "card_touch";
        case ClipId::CardFlip:
            return "card_flip";
        case ClipId::Shuffle:
            return "shuffle";
        case ClipId::Miss:
            return "miss";
        case ClipId::Up:
            return "up";
        case ClipId::Down:
            return "down";
        case ClipId::Win:
            return "win";
        case ClipId::Claps:
            return "claps";
        case ClipId::Hint:
            return "hint";
        case ClipId::Undo:
            return "undo";
        case ClipId::ButtonClick:
            return "button_click";
        case ClipId::CardFound:
            return "card_found";
        case ClipId::Music:
            return "music";
    }
    return "";
}

Clip MakeClip(ClipId id, const std::function<bool()>& cancelled) {
    switch (id) {
        case ClipId::CardTouch:
            return CardTouch();
        case ClipId::CardFlip:
            return CardFlip();
        case ClipId::Shuffle:
            return Shuffle();
        case ClipId::Miss:
            return Miss();
        case ClipId::Up:
            return Up();
        case ClipId::Down:
            return Down();
        case ClipId::Win:
            return Win();
        case ClipId::Claps:
            return Claps();
        case ClipId::Hint:
            return Hint();
        case ClipId::Undo:
            return Undo();
        case ClipId::ButtonClick:
            return ButtonClick();
        case ClipId::CardFound:
            return CardFound();
        case ClipId::Music:
            return MusicLoop::Render(cancelled);
    }
    return {};
}

}  // namespace Sound
