#pragma once

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "frame/core/Singleton.h"

namespace Platform {
class AudioPlayer;
}

namespace Shell {

// The game's sound: named effects for the game's events, played on the one effect player (a new
// effect cuts the one playing) only while GameSettings::isSoundSet is on, and the looping music.
// Clips are synthesised on first use. Plays through the running game's audio player; with none
// (or a silent one) every call still works and nothing is heard.
class Sound : public Frame::Singleton<Sound> {
public:
    Sound();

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

    // Whether the saved match has finished loading; the match resume sets it. Until it exists
    // the game has no match to restore, so this defaults to true.
    static std::function<bool()> matchLoaded;

    // The clip number the audio player gave an effect's clip (for checks), -1 when never loaded.
    int ClipNumber(int clipId) const { return numbers_.at(static_cast<std::size_t>(clipId)); }

private:
    void Play(int clipId);
    void PlayRandom(const std::vector<int>& list);
    int Load(int clipId);
    Platform::AudioPlayer* Player() const;

    std::vector<int> up_, down_, win_, claps_;
    std::vector<int> numbers_;
    std::mt19937 random_{std::random_device{}()};
    bool musicOn_ = false;
};

}  // namespace Shell
