#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "sound/Clip.h"
#include "sound/Sound.h"
#include "sound/WavWriter.h"

namespace {

using Sound::ClipId;

// Rendering the music takes a moment; every test shares one rendering of each clip.
const Sound::Clip& ClipOf(ClipId id) {
    static std::map<ClipId, Sound::Clip> cache;
    auto it = cache.find(id);
    if (it == cache.end()) it = cache.emplace(id, Sound::MakeClip(id)).first;
    return it->second;
}

struct ClipCase {
    ClipId id;
    double minSeconds;
    double maxSeconds;
    int channels;
};

// How long each clip may last: effects short enough that a new one rarely needs to cut them,
// the win and the applause long enough to carry the celebration, the music 10 to 30 s.
const ClipCase CASES[] = {
    {ClipId::CardTouch, 0.03, 0.2, 1},
    {ClipId::CardFlip, 0.08, 0.3, 1},
    {ClipId::Shuffle, 0.5, 1.5, 1},
    {ClipId::Miss, 0.15, 0.5, 1},
    {ClipId::Up, 0.1, 0.4, 1},
    {ClipId::Down, 0.1, 0.4, 1},
    {ClipId::Win, 1.0, 3.5, 1},
    {ClipId::Claps, 1.0, 3.5, 1},
    {ClipId::Hint, 0.2, 0.8, 1},
    {ClipId::Undo, 0.1, 0.5, 1},
    {ClipId::ButtonClick, 0.02, 0.15, 1},
    {ClipId::CardFound, 0.3, 1.2, 1},
    {ClipId::Music, 10.0, 30.0, 2},
};

double Rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s)
        sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size()) / 32768.0;
}

TEST(SoundClips, EveryClipHasItsLengthFormatAndName) {
    ASSERT_EQ(std::size(CASES), static_cast<size_t>(Sound::CLIP_COUNT));
    for (const ClipCase& c : CASES) {
        const Sound::Clip& clip = ClipOf(c.id);
        SCOPED_TRACE(Sound::ClipName(c.id));
        EXPECT_FALSE(Sound::ClipName(c.id).empty());
        EXPECT_EQ(clip.SampleRate(), 44100);
        EXPECT_EQ(clip.Channels(), c.channels);
        EXPECT_EQ(clip.Samples().size() % c.channels, 0u);
        EXPECT_GE(clip.Seconds(), c.minSeconds);
        EXPECT_LE(clip.Seconds(), c.maxSeconds);
    }
}

TEST(SoundClips, EveryClipIsAudibleAndNeverClips) {
    for (const ClipCase& c : CASES) {
        const Sound::Clip& clip = ClipOf(c.id);
        SCOPED_TRACE(Sound::ClipName(c.id));
        int peak = 0;
        for (int16_t v : clip.Samples())
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 32768 / 4) << "too quiet";
        // Headroom below full scale: no sample sits on the rails.
        EXPECT_LT(peak, 32767 * 0.95);
        EXPECT_GT(Rms(clip.Samples()), 0.01);
    }
}

// One-shot effects fade in and out, so starting or cutting one makes no click.
TEST(SoundClips, EffectsStartAndEndAtSilence) {
    for (const ClipCase& c : CASES) {
        if (c.id == ClipId::Music) continue;
        const auto& s = ClipOf(c.id).Samples();
        SCOPED_TRACE(Sound::ClipName(c.id));
        ASSERT_FALSE(s.empty());
        EXPECT_LE(std::abs(int(s.front())), 64);
        EXPECT_LE(std::abs(int(s.back())), 64);
    }
}

// Played on a loop, the last frame of the music runs into the first: the step there must be no
// larger than the steps the music takes anyway, on both channels, and the slope must carry on.
TEST(SoundClips, MusicLoopJoinsItsStartWithoutAClick) {
    const Sound::Clip& music = ClipOf(ClipId::Music);
    const auto& s = music.Samples();
    const size_t frames = music.Frames();
    ASSERT_GT(frames, 4u);
    for (int ch = 0; ch < 2; ++ch) {
        auto at = [&](size_t frame) { return double(s[(frame % frames) * 2 + ch]); };
        double meanStep = 0;
        double largestStep = 0;
        for (size_t i = 1; i < frames; ++i) {
            const double step = std::fabs(at(i) - at(i - 1));
            meanStep += step;
            largestStep = std::max(largestStep, step);
        }
        meanStep /= frames - 1;
        const double seam = std::fabs(at(0) - at(frames - 1));
        EXPECT_LE(seam, std::max(4 * meanStep, 32.0)) << "channel " << ch;
        EXPECT_LE(seam, largestStep) << "channel " << ch;
        // Second difference across the seam, against the same measure inside the loop.
        const double curve = std::fabs(at(frames + 1) - 2 * at(frames) + at(frames - 1));
        EXPECT_LE(curve, std::max(8 * meanStep, 64.0)) << "channel " << ch;
    }
}

TEST(SoundClips, MusicIsStereoAndNotTheSameInBothEars) {
    const auto& s = ClipOf(ClipId::Music).Samples();
    size_t differing = 0;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        differing += std::abs(s[i] - s[i + 1]) > 50 ? 1 : 0;
    EXPECT_GT(differing, s.size() / 2 / 10);
}

TEST(SoundClips, ClipsAreDeterministicAndDistinct) {
    for (ClipId id : {ClipId::Shuffle, ClipId::Claps, ClipId::CardTouch}) {
        EXPECT_EQ(Sound::MakeClip(id).Samples(), ClipOf(id).Samples()) << Sound::ClipName(id);
    }
    // Up and Down use the same notes in the opposite order; they must not come out equal.
    EXPECT_NE(ClipOf(ClipId::Up).Samples(), ClipOf(ClipId::Down).Samples());
    EXPECT_NE(ClipOf(ClipId::CardTouch).Samples(), ClipOf(ClipId::ButtonClick).Samples());
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

TEST(WavWriter, WritesACanonicalPcmHeaderAndLittleEndianSamples) {
    struct Case {
        int channels;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {{1, {0, 1, -1, 32767, -32768}}, {2, {100, -100, 258, -2}}, {1, {}}};
    for (const Case& c : cases) {
        const Sound::Clip clip(44100, c.channels, c.samples);
        const std::vector<uint8_t> wav = Sound::WavWriter::Encode(clip);
        SCOPED_TRACE("channels " + std::to_string(c.channels) + " samples " +
                     std::to_string(c.samples.size()));
        ASSERT_EQ(wav.size(), 44 + c.samples.size() * 2);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le32(wav, 16), 16u);
        EXPECT_EQ(Le16(wav, 20), 1);
        EXPECT_EQ(Le16(wav, 22), c.channels);
        EXPECT_EQ(Le32(wav, 24), 44100u);
        EXPECT_EQ(Le32(wav, 28), 44100u * c.channels * 2);
        EXPECT_EQ(Le16(wav, 32), c.channels * 2);
        EXPECT_EQ(Le16(wav, 34), 16);
        EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
        EXPECT_EQ(Le32(wav, 40), c.samples.size() * 2);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            EXPECT_EQ(static_cast<int16_t>(Le16(wav, 44 + 2 * i)), c.samples[i]);
        }
    }
}

TEST(WavWriter, WriteFailsForAMissingFolder) {
    EXPECT_FALSE(ClipOf(ClipId::ButtonClick).WriteWav("/nonexistent-folder/x/click.wav"));
}

}  // namespace
