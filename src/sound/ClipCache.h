#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sound/Clip.h"
#include "sound/Sound.h"

// The stored form of a rendered clip, so a run can skip rendering what an earlier run of the
// same synthesiser already made. A stored clip is trusted only when everything about it checks
// out: the synthesiser version, the clip, the format and a checksum over the samples; anything
// else is rendered again.
namespace Sound {

// Bump whenever a change to the synthesis (a clip's recipe, the synthesiser, the music loop)
// changes what any clip sounds like: clips stored by another version are rendered again.
constexpr std::uint32_t SYNTH_VERSION = 1;

// The file name a clip is stored under ("sound_music.clip").
std::string CacheFileName(ClipId id);

// The bytes to store for `clip` rendered as `id` by this synthesiser version.
std::string EncodeCachedClip(ClipId id, const Clip& clip);

// The clip stored in `bytes`, or nullopt when they are not a whole, intact clip `id` of this
// synthesiser version (wrong header, version or clip, a size that does not add up, a checksum
// that does not match, no samples).
std::optional<Clip> DecodeCachedClip(ClipId id, std::string_view bytes);

}  // namespace Sound
