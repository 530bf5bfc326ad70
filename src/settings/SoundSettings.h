#pragma once

#include <optional>
#include <vector>

#include "frame/core/Singleton.h"
#include "sound/Sound.h"

namespace Shell {

// Which clip each of the game's sounds plays. The lists are played one entry at random per
// play and must each hold at least one clip. The values set here are the shipped record's;
// the clips themselves are synthesised (sound/).
class SoundSettings : public Frame::Singleton<SoundSettings> {
public:
    using Clip = ::Sound::ClipId;

    std::vector<Clip> up{Clip::Up};
    std::vector<Clip> down{Clip::Down};
    std::vector<Clip> win{Clip::Win};
    std::vector<Clip> claps{Clip::Claps};
    Clip buttonClick = Clip::ButtonClick;
    // Kept with the record; nothing plays these three.
    std::optional<Clip> destroyTwoCard;
    Clip destroyKCard = Clip::CardFound;
    Clip missCard = Clip::Miss;
    std::optional<Clip> clearRowCard;
    Clip startNew = Clip::Shuffle;
    Clip touchCard = Clip::CardTouch;
    Clip undoCard = Clip::Undo;
    std::optional<Clip> drawCard = Clip::CardFlip;
    Clip hintCard = Clip::Hint;
};

}  // namespace Shell
