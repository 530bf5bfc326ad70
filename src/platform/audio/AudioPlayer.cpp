/*
 * Plays clips through SDL_mixer functions looked up at run time, with effects on one channel and
 * music on another. Open, perhaps on its own thread, only records the outcome in state_ and
 * silentReason_; SettleNow then joins that thread on the caller's side and builds the chunks,
 * volumes and music asked for meanwhile. Most public calls first try Settle(false), which never
 * blocks on an opening still under way. silent_ stays true until an open device is settled, so its
 * checks also keep calls away from a mixer that is not ready.
 */
#include "platform/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <type_traits>

namespace Platform {

namespace {
// SDL_mixer is opened when the player opens (on its own thread, off the way to the first
// picture), not linked: linked, its decoders' libraries (synthesisers, sound servers, their
// own dependencies) all load at the program's start although the game plays only WAV images.
struct Mixer {
    // These signatures must match the library's exactly, since the cast in Get checks nothing.
    int (*OpenAudio)(int, Uint16, int, int);
    void (*CloseAudio)();
    int (*AllocateChannels)(int);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    void (*FreeChunk)(Mix_Chunk*);
    int (*PlayChannel)(int, Mix_Chunk*, int);
    int (*HaltChannel)(int);
    int (*Playing)(int);
    int (*Volume)(int, int);

    // The library's functions, loaded once; null (with SDL's reason in `error`) when it is
    // missing.
    static const Mixer* Get(std::string& error) {
        // The lookup runs once, so its reason is kept for each later call that finds no mixer.
        static std::string failure;
        static const Mixer* mixer = []() -> const Mixer* {
            void* library = nullptr;
            for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
                if ((library = SDL_LoadObject(name)) != nullptr) break;
            if (!library) {
                failure = SDL_GetError();
                return nullptr;
            }
            static Mixer m;
            bool ok = true;
            auto load = [&](auto& fn, const char* symbol) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                    SDL_LoadFunction(library, symbol));
                // One missing function rejects the whole library, so callers need not test single
                // pointers.
                ok = ok && fn != nullptr;
            };
            load(m.OpenAudio, "Mix_OpenAudio");
            load(m.CloseAudio, "Mix_CloseAudio");
            load(m.AllocateChannels, "Mix_AllocateChannels");
            load(m.LoadWAV_RW, "Mix_LoadWAV_RW");
            load(m.FreeChunk, "Mix_FreeChunk");
            load(m.PlayChannel, "Mix_PlayChannel");
            load(m.HaltChannel, "Mix_HaltChannel");
            load(m.Playing, "Mix_Playing");
            load(m.Volume, "Mix_Volume");
            if (!ok) {
                failure = SDL_GetError();
                return nullptr;
            }
            return &m;
        }();
        if (!mixer) error = failure;
        return mixer;
    }
};

// Dereferences without a check: call it only after Get has succeeded, which a false silent_ or a
// state of kOpen implies.
const Mixer& Mix() {
    std::string unused;
    return *Mixer::Get(unused);
}

constexpr int kEffectChannel = 0;
constexpr int kMusicChannel = 1;
// Clamps first, then truncates: with SDL_mixer's maximum of 128, 0.5 gives 64 and 1.5 gives 128.
int Volume(float v) {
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

// Each path stores state_ last, so whoever sees the opening finished also finds silentReason_
// complete.
void AudioPlayer::Open() {
    std::string error;
    if (!Mixer::Get(error)) {
        silentReason_ = "no SDL_mixer: " + error;
        state_.store(kFailed);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silentReason_ = std::string("no audio: ") + SDL_GetError();
        state_.store(kFailed);
        return;
    }
    if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is read before the audio subsystem is shut down, which balances the
        // successful init above.
        silentReason_ = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_.store(kFailed);
        return;
    }
    state_.store(kOpen);
}

// Const so that queries such as IsEffectPlaying can also pick up a finished opening.
void AudioPlayer::Settle(bool wait) const {
    if (settled_ || (!wait && state_.load() == kOpening)) return;
    const_cast<AudioPlayer*>(this)->SettleNow();
}

void AudioPlayer::SettleNow() {
    if (opener_ != nullptr) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
    }
    // Set before the setters below, which call Settle themselves and would otherwise come back in
    // here.
    settled_ = true;
    if (state_.load() != kOpen) return;
    Mix().AllocateChannels(2);
    // Must precede the volume and music calls below, which do nothing while the player is silent.
    silent_ = false;
    // Index i is also the clip's number, so ids handed out during the opening stay valid.
    for (std::size_t i = 0; i < waitingWav_.size(); ++i) {
        const std::string& wav = waitingWav_[i];
        if (!wav.empty())
            chunks_[i] =
                Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    waitingWav_.clear();
    waitingWav_.shrink_to_fit();
    if (effectVolume_) SetEffectVolume(*effectVolume_);
    if (musicVolume_) SetMusicVolume(*musicVolume_);
    // Comes last, because the track needs its chunk and should start at the remembered volume.
    if (waitingMusic_ >= 0) PlayMusic(waitingMusic_);
}

AudioPlayer::~AudioPlayer() {
    // The opener thread works on this object, so it has to end before the members go.
    if (opener_ != nullptr) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
    }
    // The device opened but nobody settled it; clearing silent_ makes the block below close it.
    if (!settled_ && state_.load() == kOpen) silent_ = false;
    if (!silent_) {
        // Channel -1 means all of them: playback ends before the chunks it reads are freed, and
        // the device closes after that.
        Mix().HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks_)
            if (chunk) Mix().FreeChunk(chunk);
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int AudioPlayer::LoadClip(const PcmClip& clip) {
    if (clip.samples.empty()) return -1;
    Settle(false);
    Mix_Chunk* chunk = nullptr;
    if (!settled_) {
        // Keeps the waiting images aligned with chunks_, whose entry stays null until SettleNow
        // fills it.
        waitingWav_.resize(chunks_.size());
        waitingWav_.push_back(clip.ToWav());
    } else if (!silent_) {
        // Through a WAV image, so SDL_mixer converts the clip to whatever the device plays.
        const std::string wav = clip.ToWav();
        chunk = Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    // Pushed even when null, so a silent player or a failed load still uses up a number; the play
    // calls skip null chunks.
    chunks_.push_back(chunk);
    seconds_.push_back(clip.Seconds());
    return static_cast<int>(chunks_.size()) - 1;
}

void AudioPlayer::PlayEffect(int id) {
    if (id < 0 || id >= static_cast<int>(chunks_.size())) return;
    Settle(false);
    // Recorded before the silence check, so LastEffect reports requests that were not heard.
    playingEffect_ = id;
    lastEffect_ = id;
    if (silent_ || !chunks_[id]) return;
    Mix().PlayChannel(kEffectChannel, chunks_[id], 0);  // the channel's previous sound stops
}

// No Settle is needed: before settling, no effect can have reached the channel.
void AudioPlayer::StopEffect() {
    playingEffect_ = -1;
    if (!silent_) Mix().HaltChannel(kEffectChannel);
}

bool AudioPlayer::IsEffectPlaying() const {
    Settle(false);
    // playingEffect_ keeps its id after a sound runs out, so the channel itself has to be asked.
    return !silent_ && playingEffect_ >= 0 && Mix().Playing(kEffectChannel) != 0;
}

int AudioPlayer::PlayingEffect() const {
    return IsEffectPlaying() ? playingEffect_ : -1;
}

void AudioPlayer::PlayMusic(int id) {
    Settle(false);
    // Only the latest request is kept. When SettleNow replays it settled_ is already true, so it
    // is not stored again.
    if (!settled_) waitingMusic_ = id;
    if (id < 0 || id >= static_cast<int>(chunks_.size()) || silent_ || !chunks_[id]) return;
    // -1 loops without end; an unknown id returned above and left the current track playing.
    Mix().PlayChannel(kMusicChannel, chunks_[id], -1);
}

void AudioPlayer::StopMusic() {
    Settle(false);
    // Settle may just have started the remembered track; the halt below stops that one, while this
    // drops a track still waiting.
    waitingMusic_ = -1;
    if (!silent_) Mix().HaltChannel(kMusicChannel);
}

bool AudioPlayer::IsMusicPlaying() const {
    Settle(false);
    return !silent_ && Mix().Playing(kMusicChannel) != 0;
}

void AudioPlayer::SetEffectVolume(float volume) {
    Settle(false);
    // Kept even while silent, so that SettleNow can apply the last value asked for.
    effectVolume_ = volume;
    if (!silent_) Mix().Volume(kEffectChannel, Volume(volume));
}

void AudioPlayer::SetMusicVolume(float volume) {
    Settle(false);
    musicVolume_ = volume;
    if (!silent_) Mix().Volume(kMusicChannel, Volume(volume));
}

}  // namespace Platform
