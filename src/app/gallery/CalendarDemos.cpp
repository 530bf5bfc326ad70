/*
 * Opens the calendar and statistics windows from gallery buttons, each through a capture-free
 * function in a table. A press looks up the pop-up manager and its window at that moment, hands
 * the screen its data and only then shows the window. When no application context is installed,
 * both screens work on one shared store, built on first use; otherwise they keep the data they
 * already have.
 */
#include "app/gallery/CalendarDemos.h"

#include <memory>

#include "app/ui/UiKit.h"
#include "calendar/CalendarIOManager.h"
#include "calendar/CalendarScreen.h"
#include "calendar/StatsScreen.h"
#include "frame/core/AppContext.h"
#include "frame/windows/PopUpManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/SystemDateTime.h"
#include "platform/storage/Preferences.h"
#include "settings/GameSettings.h"
#include "settings/StatsHistory.h"
#include "settings/StatsSettings.h"

namespace App {

namespace {

// The sample store: won days in this month and the one before, a month's trophy, a chart.
Platform::Preferences* SampleStore() {
    // Built on the first call and kept until the program ends, so the raw pointers handed to the
    // screens stay valid between presses. A failed open leaves it empty, and the next call tries
    // again.
    static std::unique_ptr<Platform::Preferences> store;
    if (store) return store.get();
    store = Platform::Preferences::Open(":memory:");
    if (!store) return nullptr;
    const Platform::LocalDateTime now = Platform::SystemDateTime().LocalNow();
    // In January now.month - 1 is 0, which becomes month 12 of the year before.
    int month = now.month - 1, year = now.year;
    if (month == 0) month = 12, --year;
    auto& s = Shell::GameSettings::Instance();
    s.startDay = 1, s.startMonth = month, s.startYear = year;
    // As wide as the names the game makes: "ID" and ten characters of the device's id.
    if (s.playerName.empty()) s.playerName = "ID8c41f0b27e";
    CalendarIOManager io(store.get(), nullptr);
    CalendarIOManager::Ranking before{};
    for (int d = 0; d < 12; ++d)
        before[static_cast<std::size_t>(d * 2)] = 1;
    io.SaveMonthRanking(month, year, before);
    CalendarIOManager::Ranking current{};
    // Index d - 1 stands for day d. On the 15th this marks days 1, 4, 7, 10 and 13; on the 1st or
    // 2nd it marks none.
    for (int d = 1; d < now.day - 1; d += 3)
        current[static_cast<std::size_t>(d - 1)] = 1;
    io.SaveMonthRanking(now.month, now.year, current);
    // Oldest first: a day counted is the newest the history keeps.
    for (int back = Shell::StatsHistory::kDays - 2; back >= 0; back -= 2) {
        // Stepping back through day numbers lets the date cross month and year ends without
        // special cases.
        const auto day = Shell::StatsHistory::FromDayNumber(
            Shell::StatsHistory::DayNumber(now.year, now.month, now.day) - back);
        Platform::LocalDateTime on = now;
        on.year = day.year, on.month = day.month, on.day = day.day;
        for (int k = 0; k < 1 + (back * 7) % 5; ++k)
            Shell::StatsHistory::AddPlayed(*store, on);
        for (int k = 0; k < (back * 3) % 4; ++k)
            Shell::StatsHistory::AddWon(*store, on);
    }
    return store.get();
}

Frame::PopUpManager* PopUp() {
    return Frame::PopUpManager::Instance();
}

const std::vector<EconomyDemo> kDemos = {
    {"Daily Challenge", Palette::Gold,
     [] {
         Frame::PopUpManager* popUp = PopUp();
         Platform::GameObject* window = popUp ? popUp->calendarScreen.Get() : nullptr;
         if (window == nullptr) return;
         // The store is set before the window is shown; with a running game prefs is left alone.
         if (auto* screen = window->GetComponent<CalendarScreen>();
             screen && !Frame::AppContext::Installed())
             screen->prefs = SampleStore();
         popUp->ShowWindow(*window);
     }},
    {"Statistics", Palette::Blue,
     [] {
         Frame::PopUpManager* popUp = PopUp();
         Platform::GameObject* window = popUp ? popUp->statsScreen.Get() : nullptr;
         if (window == nullptr) return;
         auto* screen = window->GetComponent<StatsScreen>();
         // Sample counters are added only if no StatsSettings can be found, so existing ones are
         // neither replaced nor doubled.
         if (screen && !Frame::AppContext::Installed() && Shell::StatsSettings::Find() == nullptr) {
             // The page's own counters: they go with the window when the page does.
             auto& stats = window->AddComponent<Shell::StatsSettings>();
             stats.prefs = SampleStore();
             stats.Load();
             const int played[] = {42, 17, 9, 3, 12, 0}, won[] = {30, 8, 4, 1, 5, 0};
             for (int i = 0; i < 6; ++i) {
                 stats.UpdateStats(i, Shell::StatsType::gamesPlayed, played[i]);
                 stats.UpdateStats(i, Shell::StatsType::gamesWon, won[i]);
                 stats.UpdateStats(i, Shell::StatsType::topScore, won[i] * 137);
                 // A row without wins gets 0 rather than an invented time; row 1, with 8 wins,
                 // gets 95 + 40 = 135.
                 stats.UpdateStats(i, Shell::StatsType::shortestTime, won[i] ? 95 + i * 40 : 0);
                 stats.UpdateStats(i, Shell::StatsType::maxWinningStreak, won[i] / 3);
                 stats.UpdateStats(i, Shell::StatsType::currentWinningStreak, won[i] % 3);
             }
             screen->stats = &stats;
             screen->prefs = stats.prefs;
         }
         popUp->ShowWindow(*window);
     }},
};
}  // namespace

const std::vector<EconomyDemo>& CalendarDemos() {
    return kDemos;
}

}  // namespace App
