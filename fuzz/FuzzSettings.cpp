// The stored settings ("Setting"): any text leaves the game's settings in a state that stores
// and reads back the same, read through the same preferences store the game uses (kept in
// memory, so an input costs no disk).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    FuzzSupport::MemoryPreferences();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::Preferences& prefs = FuzzSupport::MemoryPreferences();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Shell::GameSettings::Release();
    if (!prefs.SetString(Shell::PlayerPrefAPI::kSettingKey, text)) std::abort();
    Shell::PlayerPrefAPI::Get(prefs);
    const Shell::GameSettings& s = Shell::GameSettings::Instance();
    if (static_cast<int>(s.orientationType) < 0 || static_cast<int>(s.orientationType) > 2 ||
        static_cast<int>(s.dealGrade) < 0 || static_cast<int>(s.dealGrade) > 2 || s.dealNumber < 0)
        std::abort();
    // What was taken is stored in a form that reads back into the same settings. (A text that
    // is refused leaves the defaults, whose stored form does not depend on the input: checking
    // it again for every refused input would only slow the search.)
    if (!Shell::PlayerPrefAPI::ParseSetting(text)) return 0;
    const std::string stored = Shell::PlayerPrefAPI::ToJson();
    if (!prefs.SetString(Shell::PlayerPrefAPI::kSettingKey, stored)) std::abort();
    Shell::PlayerPrefAPI::Get(prefs);
    if (Shell::PlayerPrefAPI::ToJson() != stored) std::abort();
    return 0;
}
