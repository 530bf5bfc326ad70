#include "platform/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace Platform {

namespace {
constexpr int kEffectChannel = 0;
constexpr int kMusicChannel = 1;
int Volume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
}  // namespace

AudioPlayer::AudioPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silentReason_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        silentReason_ = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(2);
    silent_ = false;
}

AudioPlayer::~AudioPlayer() {
    if (!silent_) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int AudioPlayer::LoadClip(const PcmClip& clip) {
    if (clip.samples.empty()) return -1;
    Mix_Chunk* chunk = nullptr;
    if (!silent_) {
        // Through a WAV image, so SDL_mixer converts the clip to whatever the device plays.
        const std::string wav = clip.ToWav();
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    chunks_.push_back(chunk);
    seconds_.push_back(clip.Seconds());
    return static_cast<int>(chunks_.size()) - 1;
}

void AudioPlayer::PlayEffect(int id) {
    if (id < 0 || id >= static_cast<int>(chunks_.size())) return;
    playingEffect_ = id;
    lastEffect_ = id;
    if (silent_ || !chunks_[id]) return;
    Mix_PlayChannel(kEffectChannel, chunks_[id], 0);  // the channel's previous sound stops
}

void AudioPlayer::StopEffect() {
    playingEffect_ = -1;
    if (!silent_) Mix_HaltChannel(kEffectChannel);
}

bool AudioPlayer::IsEffectPlaying() const {
    return !silent_ && playingEffect_ >= 0 && Mix_Playing(kEffectChannel) != 0;
}

int AudioPlayer::PlayingEffect() const {
    return IsEffectPlaying() ? playingEffect_ : -1;
}

void AudioPlayer::PlayMusic(int id) {
    if (id < 0 || id >= static_cast<int>(chunks_.size()) || silent_ || !chunks_[id]) return;
    Mix_PlayChannel(kMusicChannel, chunks_[id], -1);
}

void AudioPlayer::StopMusic() {
    if (!silent_) Mix_HaltChannel(kMusicChannel);
}

bool AudioPlayer::IsMusicPlaying() const {
    return !silent_ && Mix_Playing(kMusicChannel) != 0;
}

void AudioPlayer::SetEffectVolume(float volume) {
    if (!silent_) Mix_Volume(kEffectChannel, Volume(volume));
}

void AudioPlayer::SetMusicVolume(float volume) {
    if (!silent_) Mix_Volume(kMusicChannel, Volume(volume));
}

}  // namespace Platform
