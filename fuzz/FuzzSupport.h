#pragma once

#include <cstdlib>
#include <memory>

#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace FuzzSupport {

// A preferences store like the game's, kept in memory: an input costs no disk.
inline Platform::Preferences& MemoryPreferences() {
    static const std::unique_ptr<Platform::Preferences> prefs =
        Platform::Preferences::Open(":memory:");
    if (!prefs) std::abort();
    return *prefs;
}

// Nothing is logged while fuzzing: writing a line per refused input would be most of the time.
inline void Quiet() {
    Platform::Log::Logger().set_level(spdlog::level::off);
}

}  // namespace FuzzSupport
