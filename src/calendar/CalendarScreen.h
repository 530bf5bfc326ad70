#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/AbstractCalendarView.h"
#include "calendar/CalendarIOManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/HookTable.h"
#include "platform/device/LocalDateTime.h"
#include "platform/ui/Text.h"

namespace Platform {
class Preferences;
class Resources;
}  // namespace Platform

// The daily-challenge calendar window: one month of day cells, the arrows to its neighbours, the
// month's medal progress and the chosen day, whose deal becomes the pending challenge. Opened
// with PopUpManager::ShowWindow, closed with PopUpManager::Close. Each showing starts afresh
// from today's month; between showings only the settings record and the preferences remember.
class CalendarScreen : public Platform::Component {
public:
    using Ranking = CalendarIOManager::Ranking;

    // What the table does for the window; set by the stage. Each may be empty where there is
    // no table (the gallery): playing then only sets the challenge up.
    // Shows the table's layout again (HUDController::VisibleLayout(true)).
    static std::function<void()> showTableLayout;
    // Drops the saved match in progress with its deal pair.
    static std::function<void()> clearSavedMatch;
    // Deals the pending challenge (GameFlowDispatcher::FromCalendarToGame).
    static std::function<void()> startChallenge;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"CalendarScreen",
                {Platform::Required("showTableLayout", showTableLayout),
                 Platform::Required("clearSavedMatch", clearSavedMatch),
                 Platform::Required("startChallenge", startChallenge)}};
    }

    Platform::Handle<AbstractCalendarView> view;
    std::vector<Platform::Handle<Platform::UI::Text>> txtDateTime;
    int cellBaseShift = 0;
    int currentMonth = 1;
    int currentYear = 2020;
    Ranking medalRanking{};
    std::unique_ptr<CalendarIOManager> ioManager;
    std::vector<CalendarMonthData> tournamentData;
    bool isMonthRankingPanel = true;
    std::string editName;
    bool isCalendarPanel = true;
    int prevClickCellIndex = 0;
    // The medal pictures by MedalType (none, bronze, silver, gold).
    std::array<std::string, 4> medalSprites;
    // The name-input window (an InputWindowScreen) the edit control opens.
    Platform::Handle<Platform::GameObject> nameWindow;

    // Seams for tests: the store, the deal files and today; the running game's when unset.
    Platform::Preferences* prefs = nullptr;
    const Platform::Resources* resources = nullptr;
    std::optional<Platform::LocalDateTime> today;

    // What each showing does; also run by OnEnable once the view is set.
    void Open();
    void RefreshCalendar();
    void ShowCalendar(int month, int year);
    void SetCalendar(int month, int year);
    void SetCalendarBottomInfor(int day);
    void ShowRankingPanel(int month, int year);

    void OnPrevMonthClick();
    void OnNextMonthClick();
    void OnCellCick(int clickCellIndex);
    void OnPlay();
    void OnChalengePlay();
    void OnRanking(bool isMonth);
    void OnEdit();
    void OnInputField(const std::string& line);
    // Takes the edited name when it holds only letters and digits; otherwise nothing happens
    // and the input stays open.
    void OnSave();
    void OnCancel();
    void OnClose();
    void BackToMenu();
    void OnOkGetMedal();
    void OnCallendar();
    void OnChalengeBack();

    // The deal of the day picked last; it becomes the table's deal (calendarData) only when it
    // is played.
    const CalendarIOManager::Pair& pendingDeal() const { return pendingDeal_; }

    // Whether `name` holds only the characters a player name may have.
    static bool IsValidName(const std::string& name);
    // Why a name is refused, in the player's words; empty when it is taken.
    static std::string NameRefusal(const std::string& name);
    // The day the arrows and the playable days are bounded by.
    Platform::LocalDateTime Today() const;

protected:
    void OnEnable() override;

private:
    Platform::Preferences* Store() const;
    bool IsPlayable(int day, int month, int year) const;

    CalendarIOManager::Pair pendingDeal_;
};
