/*
 * Keeps a rolling window of per-day counts as JSON text in the preferences, keyed in memory by day
 * number so that the window and the ordering are plain integer arithmetic. No counts are held
 * between calls: an update reads the whole text, drops days outside the window, raises one count
 * and writes everything back, while LastDays only reads. The sorted map gives the written list its
 * oldest-first order.
 */
#include "settings/StatsHistory.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StoredJson.h"
#include "platform/storage/StoredNumber.h"

namespace Shell {

namespace {
using Counts = std::map<long, std::pair<int, int>>;

std::string DateText(const StatsHistory::Day& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// "YYYY-MM-DD" of a date the chart can show. Anything else is passed over: a month or a year
// past an int's reach overflowed the day arithmetic.
bool ReadDate(const std::string& text, int& y, int& m, int& d) {
    const char* p = text.data();
    const char* end = text.data() + text.size();
    int* parts[] = {&y, &m, &d};
    for (std::size_t i = 0; i < 3; ++i) {
        // The end test must come before the dereference. Fields need no padding, so "2024-3-5"
        // passes; a doubled dash reads as a negative number and fails the range test below.
        if (i > 0 && (p == end || *p++ != '-')) return false;
        const auto [next, ec] = std::from_chars(p, end, *parts[i]);
        if (ec != std::errc()) return false;
        p = next;
    }
    return p == end && y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Writes nothing back, so a dropped entry stays stored until the next Add or Clear. If a date
// occurs twice, the later entry wins.
Counts Read(Platform::Preferences& prefs) {
    Counts counts;
    const std::string text = prefs.GetString(StatsHistory::kKey);
    if (text.empty()) return counts;
    const auto json = Platform::ParseStoredJson<nlohmann::json>(text);
    if (!json.is_array()) {
        Platform::Log::Error("{} does not parse; the chart starts empty", StatsHistory::kKey);
        return counts;
    }
    for (const auto& entry : json) {
        int y = 0, m = 0, d = 0;
        // A wrong shape or a month 13 is skipped silently; only what fails the later checks is
        // logged.
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() ||
            !ReadDate(entry[0].get<std::string>(), y, m, d))
            continue;
        // A day of no calendar, or a count below zero or without room for the next game, is
        // no day the chart can show.
        const auto played = Platform::StoredInteger(entry[1], 0, Platform::kStoredCountMax);
        const auto won = Platform::StoredInteger(entry[2], 0, Platform::kStoredCountMax);
        const StatsHistory::Day back =
            StatsHistory::FromDayNumber(StatsHistory::DayNumber(y, m, d));
        // The round trip exposes days a month lacks: 2023-02-30 comes back as 2023-03-02 and does
        // not match.
        if (!played || !won || back.year != y || back.month != m || back.day != d) {
            Platform::Log::Warning("{}: a stored day out of range is dropped: {}",
                                   StatsHistory::kKey, entry.dump().substr(0, 60));
            continue;
        }
        counts[StatsHistory::DayNumber(y, m, d)] = {static_cast<int>(*played),
                                                    static_cast<int>(*won)};
    }
    return counts;
}

void Write(Platform::Preferences& prefs, const Counts& counts) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [number, value] : counts)
        list.push_back({DateText(StatsHistory::FromDayNumber(number)), value.first, value.second});
    prefs.SetString(StatsHistory::kKey, list.dump());
}

void Add(Platform::Preferences& prefs, const Platform::LocalDateTime& today, bool won) {
    Counts counts = Read(prefs);
    const long now = StatsHistory::DayNumber(today.year, today.month, today.day);
    // A clock set back leaves "future" days behind; they would never leave the chart.
    std::erase_if(counts, [now](const auto& e) {
        // With kDays 30 and now at 100, days 71 to 100 stay.
        return e.first <= now - StatsHistory::kDays || e.first > now;
    });
    // Creates the day with both counts at 0 if it is new. A win raises only the second count, so
    // the deal's start needs its own call.
    auto& value = counts[now];
    int& count = won ? value.second : value.first;
    // A full count stays full: no higher than the reader takes back, or the next read would
    // throw the day away.
    if (count < Platform::kStoredCountMax) ++count;
    Write(prefs, counts);
}

}  // namespace

long StatsHistory::DayNumber(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    year -= month <= 2;
    // Division truncates toward zero, so a negative year is shifted first: year -1 gives era -1,
    // not 0.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    // Counting the year from March puts the leap day last. For 1970-01-01, year is 1969, doy 306
    // and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

StatsHistory::Day StatsHistory::FromDayNumber(long number) {
    number += 719468;
    const long era = (number >= 0 ? number : number - 146096) / 146097;
    const long doe = number - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    Day d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they add one: number 0 gives
    // 369 + 1600 + 1 = 1970.
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2));
    return d;
}

std::vector<StatsHistory::Day> StatsHistory::LastDays(Platform::Preferences& prefs,
                                                      const Platform::LocalDateTime& today) {
    const Counts counts = Read(prefs);
    const long now = DayNumber(today.year, today.month, today.day);
    std::vector<Day> days;
    for (long n = now - kDays + 1; n <= now; ++n) {
        Day d = FromDayNumber(n);
        // Days without a stored entry keep their zeros, so the result has kDays elements whatever
        // is stored.
        if (auto it = counts.find(n); it != counts.end())
            d.played = it->second.first, d.won = it->second.second;
        days.push_back(d);
    }
    return days;
}

void StatsHistory::AddPlayed(Platform::Preferences& prefs, const Platform::LocalDateTime& today) {
    Add(prefs, today, false);
}

void StatsHistory::AddWon(Platform::Preferences& prefs, const Platform::LocalDateTime& today) {
    Add(prefs, today, true);
}

void StatsHistory::Clear(Platform::Preferences& prefs) {
    prefs.DeleteKey(kKey);
}

}  // namespace Shell
