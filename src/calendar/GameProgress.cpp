/*
 * Fills the shared GameSettings record at start-up from the preferences and the device, making the
 * player's name and the calendar's first day when they are not stored yet. InitPlayerPref has to
 * run before a name is first made, because CreateName takes the device id from the record. Clear
 * wipes the stored data and runs part of the same path again.
 */
#include "calendar/GameProgress.h"

#include <charconv>
#include <string>
#include <vector>

#include "frame/core/AppConfig.h"
#include "frame/core/AppContext.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/Sound.h"

using Shell::GameSettings;

namespace {
constexpr const char* kNameKey = "Name";
constexpr const char* kStartDateKey = "StartCallendarDate";

// Reads leading digits: "12x" gives 12. Text with no number at its start, or one too large for an
// int, gives 0.
int ToInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
}  // namespace

GameProgress::GameProgress()
    : GameProgress(*Frame::AppContext::Current().prefs, *Frame::AppContext::Current().device,
                   Frame::AppContext::Current().data) {}

// The stored settings are loaded first, so the run-time values set below win over them and the
// music follows the loaded sound option.
void GameProgress::InitPlayerPref() {
    Shell::PlayerPrefAPI::Get(prefs_);
    GameSettings& s = GameSettings::Instance();
    s.deviceUniqueIdentifier = device_.DeviceId();
    s.isCalendarGame = false;
    s.isGameWon = false;
    s.calendarData = {"", ""};
    s.calendarGameDay = 0;
    s.calendarGameMonth = 0;
    s.calendarGameYear = 0;
    s.calendarTryEarnPoints = 0;
    s.isGameStarted = false;
    s.isMenu = false;
    s.isCriticalChanges = false;
    if (s.isSoundSet)
        Shell::Sound::Instance().OpenBGM();
    else
        Shell::Sound::Instance().CloseBGM();
}

void GameProgress::InitNamePref() {
    if (!prefs_.HasKey(kNameKey)) CreateName();
    InitName();
}

void GameProgress::CreateName() {
    const std::string& id = GameSettings::Instance().deviceUniqueIdentifier;
    // At most ten characters of the id are used: "abcdef1234567" gives "IDabcdef1234", and a
    // shorter id is taken whole.
    prefs_.SetString(kNameKey, "ID" + id.substr(0, 10));
    prefs_.Flush();
}

void GameProgress::InitName() {
    GameSettings::Instance().playerName = prefs_.GetString(kNameKey);
}

void GameProgress::InitCalendarPref() {
    if (!prefs_.HasKey(kStartDateKey)) CreateStartCallendarDate();
    InitStartCallendarDate();
}

void GameProgress::CreateStartCallendarDate() {
    const Platform::LocalDateTime today = device_.LocalNow();
    int year = today.year;
    // January steps back into the previous year: 15 January 2020 is stored as "2019:12:15".
    int month = today.month - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
    // The day is kept as it is, even past the end of that month: the calendar only compares.
    prefs_.SetString(kStartDateKey, std::to_string(year) + ":" + std::to_string(month) + ":" +
                                        std::to_string(today.day));
    prefs_.Flush();
}

void GameProgress::InitStartCallendarDate() {
    const std::string text = prefs_.GetString(kStartDateKey);
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(':', from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // With fewer than three parts the start date in the settings keeps its earlier value; parts
    // after the third are ignored.
    if (parts.size() < 3) {
        Platform::Log::Error("the calendar's first day is not year:month:day");
        return;
    }
    GameSettings& s = GameSettings::Instance();
    s.startYear = ToInt(parts[0]);
    s.startMonth = ToInt(parts[1]);
    s.startDay = ToInt(parts[2]);
}

// The order matters. The name is made again only once its key is deleted, from the device id still
// in memory, and ClearPlayerPref comes last because InitPlayerPref would load over its values.
void GameProgress::Clear() {
    prefs_.DeleteAll();
    InitNamePref();
    ClearPersistanceData();
    InitPlayerPref();
    ClearPlayerPref();
}

void GameProgress::ClearPersistanceData() {
    if (data_ == nullptr) return;
    const std::string store = prefs_.file().filename().string();
    for (const std::string& name : data_->FileNames()) {
        // Matches by prefix, so files named after the database stay as well: for "prefs.db",
        // "prefs.db-journal" is kept too.
        if (name.rfind(store, 0) == 0 || name == Frame::AppConfig::kFileName) continue;
        data_->Remove(name);
    }
}

void GameProgress::ClearPlayerPref() {
    GameSettings& s = GameSettings::Instance();
    s.isSoundSet = s.isStandardSet = s.isOneCardSet = s.isAutoTapMoveSet = s.isAutoHintSet =
        s.isScoreSet = s.isEffectSet = s.isCongratsScreenSet = true;
    s.isVegasSet = s.isHandSet = s.isMoveTimeSet = false;
    s.scoreComulativeVegasOne = s.scoreComulativeVegasThree = s.danceCurrentCounter = 0;
    s.mOffLineTime = 0;
    s.startDay = 1;
    s.startMonth = 11;
    s.startYear = 2019;
}
