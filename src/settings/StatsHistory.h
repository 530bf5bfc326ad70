#pragma once

#include <vector>

#include "platform/device/LocalDateTime.h"

namespace Platform {
class Preferences;
}

namespace Shell {

// Deals started and won on each of the last 30 days, for the statistics window's chart. Kept
// under its own preference "StatsDaily" (a compact JSON list of [ "YYYY-MM-DD", played, won ],
// oldest first), so the stored statistics "StatsGame" keep their format. Main thread only.
class StatsHistory {
public:
    static constexpr const char* kKey = "StatsDaily";
    static constexpr int kDays = 30;

    struct Day {
        int year = 0, month = 0, day = 0;
        int played = 0, won = 0;
    };

    // The kDays days up to and including `today`, oldest first; days without a deal are 0.
    // An unreadable stored text reads as no history (logged).
    static std::vector<Day> LastDays(Platform::Preferences& prefs,
                                     const Platform::LocalDateTime& today);
    // Counts a deal started or won today; days older than the chart shows are dropped.
    static void AddPlayed(Platform::Preferences& prefs, const Platform::LocalDateTime& today);
    static void AddWon(Platform::Preferences& prefs, const Platform::LocalDateTime& today);
    // The same on the running game's store and clock; nothing without a running game.
    static void AddPlayed();
    static void AddWon();
    static void Clear(Platform::Preferences& prefs);

    // Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
    static long DayNumber(int year, int month, int day);
    static Day FromDayNumber(long number);
};

}  // namespace Shell
