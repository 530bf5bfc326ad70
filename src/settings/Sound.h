#pragma once

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "frame/core/Singleton.h"
#include "platform/core/Handle.h"
#include "sound/Clip.h"
#include "sound/Sound.h"

namespace Platform {
class AudioPlayer;
class GameObject;
}  // namespace Platform

namespace Shell {

class SoundLibrary;

// The game's sound: named effects for the game's events, played on the one effect player (a new
// effect cuts the one playing) only while GameSettings::isSoundSet is on, and the looping music.
// Which clip each plays comes from SoundSettings. Plays through the running game's audio
// player; with none (or a silent one) every call still works and nothing is heard.
//
// With a device the clips are made off the main thread (SoundLibrary: from the cache in the
// data folder, or rendered and then cached), so making the sound costs the start-up nothing.
// Until a clip has arrived, asking for it plays nothing; the music starts when its clip
// arrives if it is on by then. A silent player needs no real sound: effects are then made on
// first use, and the long music loop never.
//
// Made on first use, which also puts the sound object "SoundSystem" in the scene: it lives
// across scene loads and hands the finished clips over every frame.
class Sound : public Frame::Singleton<Sound> {
public:
    static constexpr const char* kObjectName = "SoundSystem";

    Sound();
    ~Sound() override;

    void Up();
    void Down();
    void Win();
    void Claps();
    void TouchCard();
    void MissCard();
    // Only once the saved match has finished loading (see matchLoaded).
    void StartNew();
    void CardFound();
    void HintCard();
    void UndoCard();
    void ButtonClick();
    // These play nothing.
    void Shift() {}
    void Foley() {}
    void Creack() {}
    void Error() {}

    void OpenBGM();
    void CloseBGM();
    bool IsMusicOn() const { return musicOn_; }

    // Main thread: gives the audio player the clips finished since the last call, and starts the
    // music when its clip is among them while the music is on. The sound object calls it every
    // frame; the effects call it too.
    void Pump();
    // Some clip is still being made off the main thread.
    bool Preparing() const;
    // Waits until no clip is being made; for tools and tests, never for the game.
    void WaitUntilPrepared();

    // Whether the saved match has finished loading; the match resume sets it. Until it exists
    // the game has no match to restore, so this defaults to true.
    static std::function<bool()> matchLoaded;
    // How a clip is made (the synthesiser). Read when the sound is made; it runs off the main
    // thread then.
    static std::function<::Sound::Clip(::Sound::ClipId, const std::function<bool()>&)> render;

    // The clip number the audio player gave a clip (for checks), -1 while it has none.
    int ClipNumber(int clipId) const { return numbers_.at(static_cast<std::size_t>(clipId)); }

private:
    void Play(::Sound::ClipId clip);
    void PlayRandom(const std::vector<::Sound::ClipId>& list);
    int Load(::Sound::ClipId clip);
    Platform::AudioPlayer* Player() const;

    std::vector<int> numbers_;
    std::mt19937 random_{std::random_device{}()};
    bool musicOn_ = false;
    std::unique_ptr<SoundLibrary> library_;
    Platform::Handle<Platform::GameObject> object_;
};

}  // namespace Shell
