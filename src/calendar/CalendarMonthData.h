#pragma once

#include "settings/GameSettings.h"

// One month of the daily challenge as the ranking shows it: its medal, the points won (the sum of
// its day results) and its number of days.
class CalendarMonthData {
public:
    using MedalType = Shell::GameSettings::MedalType;

    CalendarMonthData() = default;
    CalendarMonthData(int year, int month, MedalType medal, int earn, int total)
        : year(year), month(month), medal(medal), earn(earn), total(total) {}

    // What a month without stored results reads as.
    static CalendarMonthData NotFound() { return {}; }

    int Year() const { return year; }
    int Month() const { return month; }
    MedalType Medal() const { return medal; }
    int Earn() const { return earn; }
    int Total() const { return total; }

    int year = -1;
    int month = -1;
    MedalType medal = MedalType::None;
    int earn = -1;
    int total = -1;
};
