#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Platform {
class Preferences;
}

namespace Shell {

// Keeps the saved part of GameSettings as one compact JSON text under the preference "Setting",
// members in a fixed order: {"settings":{"isSoundSet":true,...,"danceCurrentCounter":0}}.
// Also the two match-save strings "ClickCard" and "DataInMatch". Main thread only.
class PlayerPrefAPI {
public:
    static constexpr const char* kSettingKey = "Setting";
    // The settings' member that names the challenge day of the stored deal pair: [year, month,
    // day], absent when the pair is no day's deal.
    static constexpr const char* kCalendarDayMember = "calendarDay";

    // Writes the record from GameSettings and flushes the preferences. False (logged) when the
    // store refuses.
    static bool Set(Platform::Preferences& prefs);
    // Restores GameSettings from "Setting"; with no record, or one that does not parse into a
    // record with a "settings" object of the right flag and text types, the defaults (the latter
    // with a logged error; the stored text is left as it was, so nothing is lost until the next
    // Set). A number outside its field's range resets that field alone (logged).
    static void Get(Platform::Preferences& prefs);
    // The start values of a fresh install; does not save.
    static void ApplyDefaultGameSettings();
    // The record as stored.
    static std::string ToJson();
    // The "settings" member of a stored text, or nullopt when it does not parse into one.
    static std::optional<nlohmann::ordered_json> ParseSetting(const std::string& text);

    static bool SaveDataUserClickCard(Platform::Preferences& prefs, const std::string& text);
    static std::string LoadDataUserClickCard(Platform::Preferences& prefs);
    static bool SaveDataInMatch(Platform::Preferences& prefs, const std::string& text);
    static std::string LoadDataInMatch(Platform::Preferences& prefs);
};

}  // namespace Shell
