/*
 * Carries the saved part of GameSettings to and from its stored JSON text. Set writes what ToJson
 * builds and flushes it; Get sends the stored text through ParseSetting and then takes the members
 * one by one, so a bad one does not cost the others. Without a usable record Get falls back to
 * ApplyDefaultGameSettings. The match-save strings pass through unparsed, beside the settings
 * record.
 */
#include "settings/PlayerPrefAPI.h"

#include "frame/core/StoredDataNotices.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StoredJson.h"
#include "platform/storage/StoredNumber.h"
#include "settings/GameSettings.h"

namespace Shell {

using nlohmann::ordered_json;

std::string PlayerPrefAPI::ToJson() {
    const GameSettings& s = GameSettings::Instance();
    // An ordered_json keeps its members in the order they are assigned, so the order of the lines
    // below is the order in the stored text.
    ordered_json r;
    r["isSoundSet"] = s.isSoundSet;
    r["isStandardSet"] = s.isStandardSet;
    r["isVegasSet"] = s.isVegasSet;
    // The key is spelt differently from the field. Get looks up this same spelling, so changing it
    // on one side alone would make the stored switch go unread.
    r["isComulativeVegasSet"] = s.isCumulativeVegasSet;
    r["isOneCardSet"] = s.isOneCardSet;
    r["isAutoTapMoveSet"] = s.isAutoTapMoveSet;
    r["isAutoHintSet"] = s.isAutoHintSet;
    r["isHandSet"] = s.isHandSet;
    r["isScoreSet"] = s.isScoreSet;
    r["isMoveTimeSet"] = s.isMoveTimeSet;
    r["isEffectSet"] = s.isEffectSet;
    r["isAutoCompleteSet"] = s.isAutoCompleteSet;
    r["isCongratsScreenSet"] = s.isCongratsScreenSet;
    // Enums are stored as their numbers, so the enumerators' values are part of the stored format:
    // LandSpace is written as 2 and must stay 2 for old records to read right.
    r["orientationType"] = static_cast<int>(s.orientationType);
    r["data1"] = s.calendarData[0];
    r["data2"] = s.calendarData[1];
    // The challenge day the pair is the deal of (only while there is one): a resumed day's
    // deal is still the day's.
    if (s.isCalendarGame && !s.calendarData[0].empty())
        r[kCalendarDayMember] =
            ordered_json::array({s.calendarGameYear, s.calendarGameMonth, s.calendarGameDay});
    r["scoreComulativeVegasOne"] = s.scoreComulativeVegasOne;
    r["scoreComulativeVegasThree"] = s.scoreComulativeVegasThree;
    r["countDeckTurn"] = s.countDeckTurn;
    // Get reads none of these members; they are written as empty texts whatever the game's state.
    for (const char* never :
         {"moves", "topScore", "gamesPlayed", "gamesWon", "winRate", "shortestTime",
          "currentWinningStreak", "currentLosingStreak", "maxWinningStreak"})
        r[never] = "";
    r["danceCurrentCounter"] = s.danceCurrentCounter;
    r["dealGrade"] = static_cast<int>(s.dealGrade);
    r["dealNumber"] = s.dealNumber;
    r["dealNumberGrade"] = static_cast<int>(s.dealNumberGrade);
    ordered_json main;
    main["settings"] = std::move(r);
    return main.dump();
}

bool PlayerPrefAPI::Set(Platform::Preferences& prefs) {
    // A refused string returns false without a flush; otherwise the result is that of Flush, so
    // true needs both steps to succeed.
    if (!prefs.SetString(kSettingKey, ToJson())) return false;
    return prefs.Flush();
}

void PlayerPrefAPI::ApplyDefaultGameSettings() {
    GameSettings& s = GameSettings::Instance();
    s.isSoundSet = true;
    s.isStandardSet = true;
    s.isVegasSet = false;
    s.isCumulativeVegasSet = false;
    s.isOneCardSet = true;
    s.isAutoTapMoveSet = true;
    s.isAutoHintSet = true;
    s.isHandSet = false;
    s.isScoreSet = true;
    s.isMoveTimeSet = false;
    s.isEffectSet = true;
    s.isCongratsScreenSet = true;
    s.calendarData = {"", ""};
    s.scoreComulativeVegasOne = 0;
    s.scoreComulativeVegasThree = 0;
    s.danceCurrentCounter = 0;
    s.orientationType = GameSettings::OrientationType::Auto;
    s.dealGrade = GameSettings::DealGrade::Medium;
    s.dealNumber = 0;
    s.dealNumberGrade = GameSettings::DealGrade::Medium;
}

std::optional<ordered_json> PlayerPrefAPI::ParseSetting(const std::string& text) {
    ordered_json doc = Platform::ParseStoredJson<ordered_json>(text);
    // Text that is no JSON and JSON that is no object, such as a bare array, are both turned away
    // here, before find is used on it.
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto it = doc.find("settings");
    if (it == doc.end() || !it->is_object()) return std::nullopt;
    // Each member is read on its own when it is taken (Get): one of the wrong kind costs only
    // its own field, never the settings beside it.
    return std::move(*it);
}

void PlayerPrefAPI::Get(Platform::Preferences& prefs) {
    if (!prefs.HasKey(kSettingKey)) {
        ApplyDefaultGameSettings();
        return;
    }
    const std::optional<ordered_json> parsed = ParseSetting(prefs.GetString(kSettingKey));
    if (!parsed) {
        Platform::Log::Error("the stored settings do not parse; the defaults are used");
        Frame::StoredDataNotices::Add(&prefs, Frame::StoredDataNotices::SettingsUnreadable());
        ApplyDefaultGameSettings();
        return;
    }
    const ordered_json& r = *parsed;
    // The defaults are not applied first: a switch, score, count, orientation or grade missing
    // from the record keeps its value in memory. The calendar pair and the deal number are cleared
    // instead when they are missing.
    GameSettings& s = GameSettings::Instance();
    // A member of the wrong kind is logged and leaves its field as it is, like a missing one.
    auto flag = [&r](const char* key, bool& field) {
        const auto it = r.find(key);
        if (it == r.end()) return;
        if (it->is_boolean())
            field = it->get<bool>();
        else
            Platform::Log::Warning("the stored setting {} ({}) is no switch; it is left as it is",
                                   key, it->dump().substr(0, 40));
    };
    flag("isSoundSet", s.isSoundSet);
    flag("isStandardSet", s.isStandardSet);
    flag("isVegasSet", s.isVegasSet);
    flag("isComulativeVegasSet", s.isCumulativeVegasSet);
    flag("isOneCardSet", s.isOneCardSet);
    flag("isAutoTapMoveSet", s.isAutoTapMoveSet);
    flag("isAutoHintSet", s.isAutoHintSet);
    flag("isHandSet", s.isHandSet);
    flag("isScoreSet", s.isScoreSet);
    flag("isMoveTimeSet", s.isMoveTimeSet);
    flag("isEffectSet", s.isEffectSet);
    flag("isAutoCompleteSet", s.isAutoCompleteSet);
    flag("isCongratsScreenSet", s.isCongratsScreenSet);
    // Missing and wrongly typed texts both become empty, without a log line.
    auto text = [&r](const char* key) {
        const auto it = r.find(key);
        return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    s.calendarData = {text("data1"), text("data2")};
    // A number outside its field's range (a fraction, a text, a value a conversion would wreck
    // or the next increment overflow) is not taken: the field gets `fallback`, logged. Without
    // the member the field keeps what it holds.
    auto number = [&r](const char* key, long long min, long long max,
                       int fallback) -> std::optional<int> {
        // There are three outcomes: nullopt for a missing member, the value when it is in range,
        // `fallback` otherwise. A caller's value_or therefore covers only the missing case: a
        // stored countDeckTurn of -3 becomes 0, while an absent one keeps the current count.
        auto it = r.find(key);
        if (it == r.end()) return std::nullopt;
        if (const auto value = Platform::StoredInteger(*it, min, max))
            return static_cast<int>(*value);
        Platform::Log::Warning("the stored setting {} ({}) is out of its range; {} is used", key,
                               it->dump().substr(0, 40), fallback);
        return fallback;
    };
    constexpr long long kCountMax = Platform::kStoredCountMax;
    // -1 stands for no usable value, whether missing or out of range. A stored 5 comes back as -1,
    // fails the check below and leaves the orientation alone, so no number without an enumerator
    // is ever cast.
    const int orientation = number("orientationType", 0, 2, -1).value_or(-1);
    if (orientation >= 0 && orientation <= 2)
        s.orientationType = static_cast<GameSettings::OrientationType>(orientation);
    // A negative count of passes would let Vegas turn the waste over past its limit.
    s.countDeckTurn = number("countDeckTurn", 0, kCountMax, 0).value_or(s.countDeckTurn);
    // Unlike the counts, the two scores may be negative, so their range reaches equally far below
    // zero.
    s.scoreComulativeVegasOne = number("scoreComulativeVegasOne", -kCountMax, kCountMax, 0)
                                    .value_or(s.scoreComulativeVegasOne);
    s.scoreComulativeVegasThree = number("scoreComulativeVegasThree", -kCountMax, kCountMax, 0)
                                      .value_or(s.scoreComulativeVegasThree);
    // The upper bound follows danceTotalCounter: with 31 programmes the valid positions are 0 to
    // 30, and a stored 31 starts again at 0.
    s.danceCurrentCounter = number("danceCurrentCounter", 0, s.danceTotalCounter - 1, 0)
                                .value_or(s.danceCurrentCounter);
    // A grade out of range keeps the one in memory; a deal number out of range is unknown.
    auto grade = [&](const char* key, GameSettings::DealGrade& field) {
        // A missing grade yields the field's own number and a bad one yields -1, which the range
        // check drops; both ways the field stays as it was.
        const int value = number(key, 0, 2, -1).value_or(static_cast<int>(field));
        if (value >= 0 && value <= 2) field = static_cast<GameSettings::DealGrade>(value);
    };
    grade("dealGrade", s.dealGrade);
    grade("dealNumberGrade", s.dealNumberGrade);
    // Deal numbers start at 1, so 0 is free to mean that the deal has no number. A missing member
    // gives 0 as well, rather than leaving the number of an earlier deal in memory.
    s.dealNumber = number("dealNumber", 1, 1'000'000, 0).value_or(0);
}

// Does not flush, unlike Set: a caller that needs the text written out at once has to flush the
// preferences itself. The same holds for SaveDataInMatch.
bool PlayerPrefAPI::SaveDataUserClickCard(Platform::Preferences& prefs, const std::string& text) {
    return prefs.SetString("ClickCard", text);
}

std::string PlayerPrefAPI::LoadDataUserClickCard(Platform::Preferences& prefs) {
    return prefs.GetString("ClickCard");
}

bool PlayerPrefAPI::SaveDataInMatch(Platform::Preferences& prefs, const std::string& text) {
    return prefs.SetString("DataInMatch", text);
}

std::string PlayerPrefAPI::LoadDataInMatch(Platform::Preferences& prefs) {
    return prefs.GetString("DataInMatch");
}

}  // namespace Shell
