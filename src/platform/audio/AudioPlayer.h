#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/PcmClip.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace Platform {

// The game's two players: one for effects, where a new effect cuts the one playing, and one
// looping music track. Built on SDL_mixer; when no audio device opens (a machine without
// sound, a server) the players stay silent and every call still succeeds, so the game starts
// and plays the same with or without sound. Main thread only; one instance at a time.
class AudioPlayer {
public:
    enum class Opening { Now, InBackground };
    // Opens the default device. Never throws: a failure makes a silent player.
    // InBackground opens it on a thread of its own, because finding out that a machine has no
    // sound can take longer than the first frames: until it is open, clips are kept and made
    // playable once it is, volumes and music are remembered, and effects are not heard.
    explicit AudioPlayer(Opening opening = Opening::Now);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Whether no device opened; waits for an opening still under way.
    bool IsSilent() {
        Settle(true);
        return silent_;
    }
    // Why the player is silent; empty when it is not. Waits like IsSilent.
    const std::string& SilentReason() {
        Settle(true);
        return silentReason_;
    }

    // Keeps a clip for playing and returns its number (clips live as long as the player). A
    // silent player still hands out numbers. -1 for an empty clip.
    int LoadClip(const PcmClip& clip);

    // Plays clip `id` once, cutting the effect that is playing. Unknown ids play nothing.
    void PlayEffect(int id);
    void StopEffect();
    bool IsEffectPlaying() const;
    // The clip the effect player is playing, or -1.
    int PlayingEffect() const;
    // The clip of the last PlayEffect call, heard or not (-1 before any): lets a silent run
    // check what the game asked to play.
    int LastEffect() const { return lastEffect_; }

    // Loops clip `id` until stopped; a new track replaces the old.
    void PlayMusic(int id);
    void StopMusic();
    bool IsMusicPlaying() const;

    // 0..1.
    void SetEffectVolume(float volume);
    void SetMusicVolume(float volume);

private:
    enum State { kOpening, kOpen, kFailed };
    void Open();
    // Takes the result of a background opening once it is there (or waits for it): makes the
    // kept clips playable and applies what was asked meanwhile.
    void Settle(bool wait) const;
    void SettleNow();

    // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text)
    // only for threads of its own.
    SDL_Thread* opener_ = nullptr;
    std::atomic<int> state_{kOpening};
    bool settled_ = false;
    std::vector<std::string> waitingWav_;
    std::optional<float> effectVolume_, musicVolume_;
    int waitingMusic_ = -1;
    bool silent_ = true;
    std::string silentReason_;
    std::vector<Mix_Chunk*> chunks_;
    std::vector<double> seconds_;
    int playingEffect_ = -1;
    int lastEffect_ = -1;
};

}  // namespace Platform
