/*
 * Turns game events into sound effects and starts or stops the looping music. An event method
 * picks a clip id, Play checks the sound setting and the audio player, and Load supplies the
 * player's number for the clip. Effects and music share numbers_, where a negative entry means the
 * clip still has to be made and handed to the player.
 */
#include "shell/Sound.h"

#include "app/sound/Sound.h"
#include "frame/core/AppContext.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/log/Log.h"
#include "shell/GameSettings.h"

namespace Shell {

using ClipId = ::Sound::ClipId;

std::function<bool()> Sound::matchLoaded = [] { return true; };

namespace {
int Id(ClipId c) {
    return static_cast<int>(c);
}
}  // namespace

Sound::Sound()
    : up_{Id(ClipId::Up)},
      down_{Id(ClipId::Down)},
      win_{Id(ClipId::Win)},
      claps_{Id(ClipId::Claps)},
      numbers_(::Sound::CLIP_COUNT, -1) {
    // Made when the sound object first comes to life: the music starts whatever the setting
    // says; the start-up stops it again when sound is off.
    OpenBGM();
}

Platform::AudioPlayer* Sound::Player() const {
    return Frame::AppContext::Installed() ? Frame::AppContext::Current().audio : nullptr;
}

int Sound::Load(int clipId) {
    // Held by reference so the number stored below lands in the cache; at() throws
    // std::out_of_range for an id outside the table.
    int& number = numbers_.at(static_cast<std::size_t>(clipId));
    Platform::AudioPlayer* player = Player();
    // Without a player the entry stays -1, so a later call tries again once there is one.
    if (number < 0 && player != nullptr) {
        const ::Sound::Clip clip = ::Sound::MakeClip(static_cast<ClipId>(clipId));
        Platform::PcmClip pcm;
        pcm.sampleRate = clip.SampleRate();
        pcm.channels = clip.Channels();
        pcm.samples = clip.Samples();
        number = player->LoadClip(pcm);
    }
    return number;
}

void Sound::Play(int clipId) {
    // Checked before Load, so no effect is synthesised while sound is off.
    if (!GameSettings::Instance().isSoundSet) return;
    Platform::AudioPlayer* player = Player();
    if (player == nullptr) return;
    const int number = Load(clipId);
    if (number >= 0) player->PlayEffect(number);
}

void Sound::PlayRandom(const std::vector<int>& list) {
    if (list.empty()) {
        Platform::Log::Error("a sound list without clips");
        return;
    }
    // Both bounds are inclusive, hence size - 1; the return above keeps an empty list from
    // wrapping that to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    Play(list[pick(random_)]);
}

void Sound::Up() {
    PlayRandom(up_);
}
void Sound::Down() {
    PlayRandom(down_);
}
void Sound::Win() {
    PlayRandom(win_);
}
void Sound::Claps() {
    PlayRandom(claps_);
}
void Sound::TouchCard() {
    Play(Id(ClipId::CardTouch));
}
void Sound::MissCard() {
    Play(Id(ClipId::Miss));
}
void Sound::StartNew() {
    // An empty std::function would throw when called, so it is tested first and counts as not
    // loaded.
    if (matchLoaded && matchLoaded()) Play(Id(ClipId::Shuffle));
}
void Sound::CardFound() {
    Play(Id(ClipId::CardFound));
}
void Sound::HintCard() {
    Play(Id(ClipId::Hint));
}
void Sound::UndoCard() {
    Play(Id(ClipId::Undo));
}
void Sound::ButtonClick() {
    Play(Id(ClipId::ButtonClick));
}

void Sound::OpenBGM() {
    // Set before the early return, so the flag records that music was asked for, even when none is
    // heard.
    musicOn_ = true;
    Platform::AudioPlayer* player = Player();
    // Without a device the loop would never be heard: skip its (long) synthesis.
    if (player == nullptr || player->IsSilent()) return;
    const int number = Load(Id(ClipId::Music));
    if (number >= 0) player->PlayMusic(number);
}

void Sound::CloseBGM() {
    musicOn_ = false;
    if (Platform::AudioPlayer* player = Player()) player->StopMusic();
}

}  // namespace Shell
