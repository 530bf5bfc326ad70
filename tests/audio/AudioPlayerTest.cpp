/*
 * Checks effects and looping music on SDL's dummy driver, the player's behaviour when no driver
 * can be opened, and the bytes of a clip's WAV image. The driver is chosen through an environment
 * variable, which therefore has to be set before an AudioPlayer is built.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/AudioPlayer.h"

namespace Platform {
namespace {

// Makes a sine tone at the clip's default sample rate. The peak of 8000 stays well inside the
// 16-bit limit of 32767.
PcmClip Tone(double seconds, double hz) {
    PcmClip clip;
    clip.samples.resize(static_cast<std::size_t>(seconds * clip.sampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] =
            static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * i / clip.sampleRate));
    return clip;
}

// SDL's dummy driver plays in real time without a sound card, as CI has none.
class AudioOnDummyDevice : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioOnDummyDevice, NewEffectCutsTheOnePlaying) {
    AudioPlayer audio;
    ASSERT_FALSE(audio.IsSilent()) << audio.SilentReason();
    // Two seconds is far longer than the checks take, so the first tone can only stop by being
    // cut.
    const int first = audio.LoadClip(Tone(2.0, 440));
    const int second = audio.LoadClip(Tone(2.0, 660));
    audio.PlayEffect(first);
    EXPECT_EQ(audio.PlayingEffect(), first);
    audio.PlayEffect(second);
    EXPECT_EQ(audio.PlayingEffect(), second);
    EXPECT_TRUE(audio.IsEffectPlaying());
    audio.StopEffect();
    EXPECT_FALSE(audio.IsEffectPlaying());
    // Stopping ends the sound but keeps the record of which effect was last asked for.
    EXPECT_EQ(audio.LastEffect(), second);
    audio.PlayEffect(99);  // unknown: ignored
    EXPECT_EQ(audio.LastEffect(), second);
}

TEST_F(AudioOnDummyDevice, MusicLoopsBesideTheEffects) {
    AudioPlayer audio;
    ASSERT_FALSE(audio.IsSilent()) << audio.SilentReason();
    const int loop = audio.LoadClip(Tone(0.05, 220));
    const int click = audio.LoadClip(Tone(0.02, 1000));
    audio.PlayMusic(loop);
    // Far longer than the clip: only a loop is still playing now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PlayEffect(click);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(AudioWithoutDevice, StaysSilentAndKeepsWorking) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioPlayer audio;
    // Cleared once the player is built, so the bad driver name does not reach later tests in this
    // process.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_FALSE(audio.SilentReason().empty());
    const int clip = audio.LoadClip(Tone(0.1, 440));
    EXPECT_GE(clip, 0);
    audio.PlayEffect(clip);
    audio.PlayMusic(clip);
    audio.SetEffectVolume(0.5f);
    EXPECT_FALSE(audio.IsEffectPlaying());
    EXPECT_FALSE(audio.IsMusicPlaying());
    // The request is recorded even though nothing sounds.
    EXPECT_EQ(audio.LastEffect(), clip);
    EXPECT_EQ(audio.LoadClip(PcmClip{}), -1);
}

TEST(PcmClip, WavImageHasTheRiffLayout) {
    PcmClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    clip.samples = {1, -1, 300, -300};
    const std::string wav = clip.ToWav();
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(36, 4), "data");
    std::uint32_t rate = 0;
    std::memcpy(&rate, wav.data() + 24, 4);
    EXPECT_EQ(rate, 22050u);
    std::int16_t last = 0;
    // The fourth sample starts at 44 + 3 * 2 = 50.
    std::memcpy(&last, wav.data() + 50, 2);
    EXPECT_EQ(last, -300);
    // Four samples over two channels make two frames, hence 2 / 22050.
    EXPECT_DOUBLE_EQ(clip.Seconds(), 2.0 / 22050.0);
}

}  // namespace
}  // namespace Platform
