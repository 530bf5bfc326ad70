#pragma once

#include "settings/GameSettings.h"

// What the ranking panel shows of a month: the medal, the points still missing for the next one,
// the points won and the month's days.
class CalendarInfoData {
public:
    using MedalType = Shell::GameSettings::MedalType;

    CalendarInfoData() = default;
    CalendarInfoData(MedalType medal, int needToNext, int earn, int total)
        : medal(medal), needToNext(needToNext), earn(earn), total(total) {}

    MedalType Medal() const { return medal; }
    int NeedToNext() const { return needToNext; }
    int Earn() const { return earn; }
    int Total() const { return total; }

    MedalType medal = MedalType::None;
    int needToNext = 0;
    int earn = 0;
    int total = 0;
};
