#pragma once

#include "frame/core/AppContext.h"
#include "settings/PlayerPrefAPI.h"

namespace ManagerUtils {

// Stores the settings record when the game runs with a preference store (tests and tools may
// run the table without one; the record then lives in memory only).
inline void StoreSettings() {
    if (!Frame::AppContext::Installed()) return;
    if (Platform::Preferences* prefs = Frame::AppContext::Current().prefs)
        Shell::PlayerPrefAPI::Set(*prefs);
}

}  // namespace ManagerUtils
