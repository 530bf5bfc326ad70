#pragma once

#include <functional>
#include <string>

#include "sound/Clip.h"

// The game's clips, synthesised by code: no sample files, no downloads. Every clip is a pure
// function of its id (seeded noise), so a build always ships the same sounds.
namespace Sound {

enum class ClipId {
    CardTouch,
    CardFlip,
    Shuffle,
    Miss,
    Up,
    Down,
    Win,
    Claps,
    Hint,
    Undo,
    ButtonClick,
    CardFound,
    Music,
};
constexpr int CLIP_COUNT = static_cast<int>(ClipId::Music) + 1;

// A file-name friendly name ("card_touch", ..., "music").
std::string ClipName(ClipId id);

// Renders one clip at 44.1 kHz: effects are mono, the music loop is stereo and loops without a
// seam (its last sample runs on into its first). The music takes seconds: `cancelled`, when
// given, is asked now and then during it, and once it says yes the render gives up and returns
// an empty clip.
Clip MakeClip(ClipId id, const std::function<bool()>& cancelled = {});

}  // namespace Sound
