#pragma once

#include <string>
#include <vector>

#include "platform/audio/PcmClip.h"

struct Mix_Chunk;

namespace Platform {

// The game's two players: one for effects, where a new effect cuts the one playing, and one
// looping music track. Built on SDL_mixer; when no audio device opens (a machine without
// sound, a server) the players stay silent and every call still succeeds, so the game starts
// and plays the same with or without sound. Main thread only; one instance at a time.
class AudioPlayer {
public:
    // Opens the default device. Never throws: a failure makes a silent player.
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool IsSilent() const { return silent_; }
    // Why the player is silent; empty when it is not.
    const std::string& SilentReason() const { return silentReason_; }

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
    bool silent_ = true;
    std::string silentReason_;
    std::vector<Mix_Chunk*> chunks_;
    std::vector<double> seconds_;
    int playingEffect_ = -1;
    int lastEffect_ = -1;
};

}  // namespace Platform
