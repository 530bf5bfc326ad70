/*
 * Plays PCM clips through SDL_mixer, one effect and one looping music track at a time, and can
 * open the audio device on a background thread. That thread runs only Open, which reports through
 * state_. The calling side then joins it and builds the waiting chunks in SettleNow, which most
 * methods reach through Settle(false). Until then clips, volumes and the last music request are
 * kept for later, while effects are dropped. Apart from state_ nothing is synchronised, so the
 * public methods belong on one thread.
 */
#include "platform/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace Platform {

namespace {
constexpr int kEffectChannel = 0;
constexpr int kMusicChannel = 1;
int Volume(float v) {
    // Out-of-range volumes are clamped and the fraction is cut off: 0.5 gives 64 of 128.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
}  // namespace

AudioPlayer::AudioPlayer(Opening opening) {
    if (opening == Opening::Now) {
        Open();
        SettleNow();
    } else {
        opener_ = SDL_CreateThread(
            [](void* self) {
                static_cast<AudioPlayer*>(self)->Open();
                return 0;
            },
            "audio-open", this);
        // No thread to spare: open it here, as before.
        if (opener_ == nullptr) Open();
    }
}

void AudioPlayer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // SDL keeps its error text per thread, so it is read here, and before the store that tells
        // the other thread the opening is over.
        silentReason_ = std::string("no audio: ") + SDL_GetError();
        state_.store(kFailed);
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        silentReason_ = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_.store(kFailed);
        return;
    }
    state_.store(kOpen);
}

void AudioPlayer::Settle(bool wait) const {
    // Without wait this returns while the opener is still busy; with wait it blocks in the join.
    if (settled_ || (!wait && state_.load() == kOpening)) return;
    const_cast<AudioPlayer*>(this)->SettleNow();
}

void AudioPlayer::SettleNow() {
    if (opener_ != nullptr) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
    }
    // Set before the calls below: the volume setters and PlayMusic call Settle again and would
    // otherwise re-enter this method.
    settled_ = true;
    if (state_.load() != kOpen) return;
    Mix_AllocateChannels(2);
    silent_ = false;
    for (std::size_t i = 0; i < waitingWav_.size(); ++i) {
        const std::string& wav = waitingWav_[i];
        if (!wav.empty())
            chunks_[i] =
                Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    waitingWav_.clear();
    waitingWav_.shrink_to_fit();
    if (effectVolume_) SetEffectVolume(*effectVolume_);
    if (musicVolume_) SetMusicVolume(*musicVolume_);
    if (waitingMusic_ >= 0) PlayMusic(waitingMusic_);
}

AudioPlayer::~AudioPlayer() {
    // The opener works on this object, so it must end before the members go.
    if (opener_ != nullptr) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
    }
    // A device that opened but was never settled still has to be closed below.
    if (!settled_ && state_.load() == kOpen) silent_ = false;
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
    Settle(false);
    Mix_Chunk* chunk = nullptr;
    if (!settled_) {
        // Keeps each waiting WAV at the index of its chunk, which is the id handed out.
        waitingWav_.resize(chunks_.size());
        waitingWav_.push_back(clip.ToWav());
    } else if (!silent_) {
        // Through a WAV image, so SDL_mixer converts the clip to whatever the device plays.
        const std::string wav = clip.ToWav();
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    // A null chunk is stored too, so ids and lengths stay valid without sound.
    chunks_.push_back(chunk);
    seconds_.push_back(clip.Seconds());
    return static_cast<int>(chunks_.size()) - 1;
}

void AudioPlayer::PlayEffect(int id) {
    if (id < 0 || id >= static_cast<int>(chunks_.size())) return;
    Settle(false);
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
    Settle(false);
    return !silent_ && playingEffect_ >= 0 && Mix_Playing(kEffectChannel) != 0;
}

int AudioPlayer::PlayingEffect() const {
    return IsEffectPlaying() ? playingEffect_ : -1;
}

void AudioPlayer::PlayMusic(int id) {
    Settle(false);
    // Noted before the id check, so the latest request wins, even an invalid one.
    if (!settled_) waitingMusic_ = id;
    if (id < 0 || id >= static_cast<int>(chunks_.size()) || silent_ || !chunks_[id]) return;
    // -1 loops until halted.
    Mix_PlayChannel(kMusicChannel, chunks_[id], -1);
}

void AudioPlayer::StopMusic() {
    Settle(false);
    // Otherwise music stopped during the opening would start once the device is ready.
    waitingMusic_ = -1;
    if (!silent_) Mix_HaltChannel(kMusicChannel);
}

bool AudioPlayer::IsMusicPlaying() const {
    Settle(false);
    return !silent_ && Mix_Playing(kMusicChannel) != 0;
}

void AudioPlayer::SetEffectVolume(float volume) {
    Settle(false);
    effectVolume_ = volume;
    if (!silent_) Mix_Volume(kEffectChannel, Volume(volume));
}

void AudioPlayer::SetMusicVolume(float volume) {
    Settle(false);
    musicVolume_ = volume;
    if (!silent_) Mix_Volume(kMusicChannel, Volume(volume));
}

}  // namespace Platform
