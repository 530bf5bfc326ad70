/*
 * Fills the statistics window on each showing and carries out its reset. Shown leads to Init,
 * which recomputes the win rates, recounts the daily wins and then copies the figures into the
 * groups and the chart; the rates have to come first because ShowStats reads them back from the
 * counters. Stats, Store and Today prefer the test's value over the running game's, and the
 * callers of the first two handle null. A confirmed reset clears the counters and the history,
 * then goes through Init again so the window shows the new state.
 */
#include "calendar/StatsScreen.h"

#include <algorithm>

#include "calendar/CalendarIOManager.h"
#include "frame/core/AppContext.h"
#include "frame/windows/PopUpManager.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Translate.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "settings/StatsHistory.h"
#include "settings/StatsSettings.h"
#include "settings/StringsConvert.h"

using Convert::StringsConvert;
using Shell::StatsSettings;
using Shell::StatsType;

namespace {
// The game's first calendar month; an unset first day must not send the count back to year 0.
constexpr int kFirstYear = 2019;

void ClosePopUp() {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
}
}  // namespace

StatsSettings* StatsScreen::Stats() const {
    return stats ? stats : StatsSettings::Find();
}

Platform::Preferences* StatsScreen::Store() const {
    return prefs != nullptr ? prefs : CalendarIOManager::RunningStore();
}

Platform::LocalDateTime StatsScreen::Today() const {
    return today ? *today : CalendarIOManager::Today();
}

void StatsScreen::OnEnable() {
    // The builder adds this component before it makes the groups; only a showing counts.
    if (statsGroups[0].Get() != nullptr) Shown();
}

void StatsScreen::Shown() {
    if (Shell::GameSettings::Instance().isSoundSet) Shell::Sound::Instance().Shift();
    crowns = 0;
    Init();
}

void StatsScreen::Init() {
    positionStats = 0;
    CalculateStats();
    CalculateDaily();
    ShowStats();
}

void StatsScreen::CalculateStats() {
    StatsSettings* s = Stats();
    if (s == nullptr) return;
    for (int i = 0; i < COUNT_GAME_TYPE; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Played above 0 keeps the division defined, and won no larger than played keeps the rate
        // within 100. With 2 wins in 3 deals, 100 / 3 x 2 is about 66.67 and 66 is stored.
        if (s->gamesPlayed[k] > 0 && s->gamesWon[k] <= s->gamesPlayed[k]) {
            const float rate = (100.0f / static_cast<float>(s->gamesPlayed[k])) *
                               static_cast<float>(s->gamesWon[k]);
            s->UpdateStats(i, StatsType::winRate, static_cast<std::int32_t>(rate));
        }
    }
}

void StatsScreen::CalculateDaily() {
    // Both totals start from zero here because CaculatorMonthTropyDaily only adds to them; Init
    // can run again on the same window, after a reset for instance, and would otherwise count
    // every day twice.
    crowns = 0;
    tropy = 0;
    const Platform::LocalDateTime now = Today();
    const int first = std::max(Shell::GameSettings::Instance().startYear, kFirstYear);
    // Past years count in full, the current one only up to this month: from 2019 with today in
    // March 2021, that is all of 2019 and 2020, then months 1 to 3. If the first year is not
    // before the current one, the loop does nothing and the current year is still counted.
    for (int year = first; year < now.year; ++year)
        CaculatorMonthTropyDaily(1, 12, year);
    CaculatorMonthTropyDaily(1, now.month, now.year);
    if (Platform::UI::Text* t = textCrowns.Get()) t->text = std::to_string(crowns);
    if (Platform::UI::Text* t = textTropy.Get()) t->text = std::to_string(tropy);
}

void StatsScreen::CaculatorMonthTropyDaily(int startMonth, int endMonth, int year) {
    Platform::Preferences* store = Store();
    if (store == nullptr) return;
    for (int m = startMonth; m <= endMonth; ++m) {
        int won = 0;
        const int days = CalendarIOManager::DaysInMonth(m, year);
        // A day with no stored result reads as 0 and is not counted, so days still ahead in the
        // current month need no check of their own.
        for (int d = 1; d <= days; ++d)
            if (store->GetInt(CalendarIOManager::ResultKey(d, m, year), 0) == 1) ++won;
        // Wins are gathered per month before they join the total, since a trophy is judged on one
        // month alone: months with 12, 9 and 10 won days add 31 crowns but 2 trophies.
        crowns += won;
        if (won >= kTrophyDays) ++tropy;
    }
}

void StatsScreen::ShowStats() {
    const StatsSettings* s = Stats();
    for (int i = 0; i < COUNT_GAME_TYPE; ++i) {
        StatsGroup* g = statsGroups[static_cast<std::size_t>(i)].Get();
        if (g == nullptr) continue;
        const auto k = static_cast<std::size_t>(i);
        // Stands in for every row when there are no counters, so the groups show zeros instead of
        // keeping old text.
        static const StatsSettings::Row kNone{};
        // Takes a pointer to the member row, so one lambda serves every figure of game type k.
        auto value = [&](StatsSettings::Row StatsSettings::*row) {
            return s ? (s->*row)[k] : kNone[k];
        };
        g->SetHighScore(std::to_string(value(&StatsSettings::topScore)));
        g->SetGamesPlayed(std::to_string(value(&StatsSettings::gamesPlayed)));
        g->SetGamesWon(std::to_string(value(&StatsSettings::gamesWon)));
        g->SetWinRate(StringsConvert::ConcatPersent(value(&StatsSettings::winRate)));
        g->SetShortestTime(
            StringsConvert::ConvertToMinutesSeconds(value(&StatsSettings::shortestTime)));
        g->SetCurrentWinning(std::to_string(value(&StatsSettings::currentWinningStreak)));
        g->SetCurrentLosingStreak(std::to_string(value(&StatsSettings::currentLosingStreak)));
        g->SetMaxWinningStreak(std::to_string(value(&StatsSettings::maxWinningStreak)));
    }
    if (StatsChart* c = chart.Get()) {
        Platform::Preferences* store = Store();
        c->Show(store ? Shell::StatsHistory::LastDays(*store, Today())
                      : std::vector<Shell::StatsHistory::Day>{});
    }
}

void StatsScreen::OnResetStats() {
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (popUp == nullptr) return;
    // The buttons hold a handle instead of `this`, because the dialog's answer comes later and the
    // window may be gone by then; a null Get then drops the answer.
    auto self = Platform::Handle<StatsScreen>(this);
    popUp->ShowDialog(N_("RESET STATS"), N_("Delete all stats data.\nAre you sure?"),
                      {{"Ok", 2,
                        [self] {
                            if (StatsScreen* s = self.Get()) s->OnOK();
                        }},
                       {"Cancel", 0,
                        [self] {
                            if (StatsScreen* s = self.Get()) s->OnCancel();
                        }}},
                      false, Platform::UI::Text::Align::MiddleCenter);
}

void StatsScreen::OnOK() {
    if (StatsSettings* s = Stats()) s->ResetAllStats();
    if (Platform::Preferences* store = Store()) {
        Shell::StatsHistory::Clear(*store);
        // A reset the player confirmed must survive the program ending right after it.
        store->Flush();
    }
    // Has to follow the clearing, since it reads the counters and the store anew.
    Init();
    ClosePopUp();
}

void StatsScreen::OnCancel() {
    ClosePopUp();
}

void StatsScreen::OnBack() {
    ClosePopUp();
}
