#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar/CalendarInfoData.h"
#include "calendar/CalendarMonthData.h"
#include "platform/device/LocalDateTime.h"

namespace Platform {
class Preferences;
class Resources;
}  // namespace Platform

// Every result and deal of the daily challenge, kept in the preferences.
//
// Keys are made of a day part, a month part and the year ("{0}{1}{2}"). A part below 9 is "0"
// and its digits, from 9 on its digits alone: 00, 01 .. 08, 9, 10, 11. Nine has always been
// written "9" and the keys already on players' devices depend on it, so this must not be
// "tidied" into two digits. A day's result lies under (day - 1, month, year), its deal under
// (day, month, year) + "D1" (deal line) and + "D2" (solution line).
//
// Main thread only. The store and the deal files are the running game's unless set.
class CalendarIOManager {
public:
    using Medal = Shell::GameSettings::MedalType;
    using Ranking = std::array<int, 31>;
    using Pair = std::array<std::string, 2>;

    static const std::array<const char*, 12> monthName;

    // The running game's store and resources (either may be missing: reads then give nothing
    // and writes are dropped, logged once per call).
    CalendarIOManager();
    CalendarIOManager(Platform::Preferences* prefs, const Platform::Resources* resources)
        : prefs_(prefs), resources_(resources) {}

    // The running game's store, or null without a running game.
    static Platform::Preferences* RunningStore();
    // Today on the running game's device clock; without a running game (the gallery), on the
    // machine's own clock.
    static Platform::LocalDateTime Today();

    // ----- keys and dates ---------------------------------------------------------------------
    static std::string DatePart(int value);
    static std::string DateKey(int dayPart, int month, int year);
    // The result key of day `day` (1-based).
    static std::string ResultKey(int day, int month, int year);
    static std::string DealKey(int day, int month, int year, int line);
    static int DaysInMonth(int month, int year);
    // 0 for Monday .. 6 for Sunday.
    static int WeekdayFromMonday(int day, int month, int year);
    // Year, then month, then day, as numbers: a day the month does not have still compares.
    static int CompareDates(int d1, int m1, int y1, int d2, int m2, int y2);

    // ----- results ----------------------------------------------------------------------------
    bool HasMonthRanking(int month, int year) const;
    // The month's day results (an absent key reads 0); entries past the month's end are 0.
    Ranking LoadMonthRanking(int month, int year) const;
    // Writes the month's days; the rest of the array is ignored.
    void SaveMonthRanking(int month, int year, const Ranking& monthRanking);
    static int CountMedals(const Ranking& medal);
    // The medal `earn` points earn against the thresholds times `monthCount`.
    Medal MedalType(int earn, int monthCount) const;
    // The points missing for the next medal; 0 once every threshold is met.
    int MedalToNextType(int earn, int monthCount) const;
    CalendarMonthData CreateTournamentData(int month, int year) const;
    // The first unbroken run of months with results from October 2019 on. The search for its
    // first month ends at today's month: without any results up to then the list is empty.
    std::vector<CalendarMonthData> InitTournament(int todayMonth, int todayYear) const;
    // The last entry of `tournamentData` for that month (or the not-found values) as the
    // ranking panel shows it.
    CalendarInfoData GetMonthRankingData(
        int month, int year, const std::vector<CalendarMonthData>& tournamentData) const;
    // Records a won challenge day: when its result is 0 it becomes `points` and the whole month
    // is written (so the month has results from then on); a day already won keeps its value.
    // Returns whether the stored result changed. Does not flush.
    bool RecordDayWin(int day, int month, int year, int points);
    // Marks the challenge day of the settings record (calendarGameDay/Month/Year) as won in the
    // running game's results, under the calendar's own keys so the calendar sees it on every
    // date, and flushes the store: a win must outlive the program ending right after it. With
    // `commit` false the mark waits for the caller's commit (the win's own, so the win and its
    // mark are stored together or not at all). A day already won keeps its value; a deal other
    // than the day's stored one marks nothing.
    static void SaveMedalCurrentMonth(bool commit = true);

    // ----- deals ------------------------------------------------------------------------------
    // Whether `dealLine` is the deal stored for that day (false for an empty line or a day
    // without a deal).
    bool IsDayDeal(int day, int month, int year, const std::string& dealLine) const;
    // The day's deal pair. The first time a day is asked for, a pair is drawn from the deal file
    // of the draw method in force and stored; later calls return the stored pair whatever the
    // draw method then. A missing or empty deal file gives an empty pair (logged) and stores
    // nothing, so the stage deals an ordinary deal instead.
    Pair GetDayChallenge(int day, int month, int year);

private:
    Platform::Preferences* prefs_ = nullptr;
    const Platform::Resources* resources_ = nullptr;
};
