#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/PlayerData.h"
#include "frame/core/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/device/LocalDateTime.h"
#include "platform/events/Event.h"

namespace Platform {
class Component;
class Preferences;
}  // namespace Platform

namespace Economy {

// Owns the player record: creates or loads it at start-up, runs the login and the daily reset,
// and saves it on the clock's rhythm once play begins.
class GameDataManager : public Frame::Singleton<GameDataManager> {
public:
    static constexpr const char* kDocument = "PlayerData";

    void InitDataM() override;
    void DestroyM() override {}

    // Loads the record or makes the first one; on a local date (year, month and day) later than
    // the last login's the daily reset, the login gift step and one login day; then the login
    // time (never moved back: an earlier date grants nothing, and is logged). A wheel prize left
    // owed is paid.
    void LoginInit(const std::string& uId);
    // Writes the record (with the offline time) and the task document. Nothing without a record.
    void Save();
    // Sets the copies of the record and the task document in `prefs` for the caller's commit
    // (a stored landing), without writing the files. False when the store refuses.
    bool StageForCommit(Platform::Preferences& prefs) const;
    // Play begins: the display resets its status bars (onEnterPlayWorld); the clock's minute (or,
    // without network time, the device's minute) saves at minutes 2, 5, 8, ...; each second of play
    // counts online time; local midnight does what a new day's start does. Then saves once.
    void EnterPlayWorld();
    // Raised first thing by EnterPlayWorld: the display resets its status bars on it.
    Platform::Event<> onEnterPlayWorld;
    void RestSingleData();

    // What a start on a new day does, also run at local midnight: the daily reset, the login
    // gift step, one login day and the login time.
    void StartNewDay();

    std::unique_ptr<PlayerData> mPlayerData;
    // The record's offline time as it was loaded (0 for a new record, and once the offline gift
    // was offered): the saves of the start-up write the offline time over before the offline
    // gift is reckoned, so the gift is reckoned from this.
    std::int64_t offLineTimeAtStart = 0;

private:
    std::int64_t Now() const;
    Platform::LocalDateTime LocalDate(std::int64_t ms) const;
    // Whether today's date is later than the date of `ms`.
    bool IsNewDay(std::int64_t ms) const;
    // Notes now as the last login, unless the clock stands before the last one seen.
    void NoteLogin();
    Platform::Handle<Platform::Component> subscribedTo_;
};

}  // namespace Economy
