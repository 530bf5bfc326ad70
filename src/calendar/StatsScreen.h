#pragma once

#include <array>
#include <optional>

#include "calendar/StatsChart.h"
#include "calendar/StatsGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/device/LocalDateTime.h"
#include "platform/ui/Text.h"

namespace Platform {
class Preferences;
}
namespace Shell {
class StatsSettings;
}

// The statistics window: one group of figures per game type (group i shows game type i), the
// daily challenge's crowns (won days) and trophies (months of 10 won days or more), the chart of
// the last 30 days and the reset with its confirmation. Opened with PopUpManager::ShowWindow;
// every showing recomputes the win rates and the counts.
class StatsScreen : public Platform::Component {
public:
    static constexpr int COUNT_GAME_TYPE = 6;
    // A month with this many won days earns a trophy.
    static constexpr int kTrophyDays = 10;

    std::array<Platform::Handle<StatsGroup>, COUNT_GAME_TYPE> statsGroups;
    Platform::Handle<Platform::UI::Text> textCrowns, textTropy;
    Platform::Handle<StatsChart> chart;
    int crowns = 0;
    int tropy = 0;
    int positionStats = 0;

    // Seams for tests: the counters, the store and today; the running game's when unset.
    Shell::StatsSettings* stats = nullptr;
    Platform::Preferences* prefs = nullptr;
    std::optional<Platform::LocalDateTime> today;

    // What each showing does; also run by OnEnable once the groups are set.
    void Shown();
    void Init();
    // Stores each game type's win rate: won / played in percent, truncated; a type with no
    // deals, or more wins than deals, keeps the rate it has.
    void CalculateStats();
    void CalculateDaily();
    void CaculatorMonthTropyDaily(int startMonth, int endMonth, int year);
    void ShowStats();

    void OnResetStats();
    void OnOK();
    void OnCancel();
    void OnBack();

protected:
    void OnEnable() override;

private:
    Shell::StatsSettings* Stats() const;
    Platform::Preferences* Store() const;
    Platform::LocalDateTime Today() const;
};
