/*
 * Runs the window in which a player browses months and picks a day whose deal becomes a challenge.
 * Open builds the CalendarIOManager and sets the month to today's, then RefreshCalendar loads that
 * month's medal values and fills the cells, arrows and progress panel; the month arrows go through
 * RefreshCalendar again. A tapped cell writes the challenge date to the shared GameSettings and
 * keeps the deal in pendingDeal_, and OnPlay hands that deal to the table through the static
 * hooks. Handlers that draw need the view, and those that read medals or deals also need the
 * manager made by Open.
 */
#include "calendar/CalendarScreen.h"

#include <algorithm>
#include <cctype>

#include "frame/core/AppContext.h"
#include "frame/windows/InputWindowScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ScrollWindowScreen.h"
#include "frame/windows/TipPanel.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Translate.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/Sound.h"

using Shell::GameSettings;

std::function<void()> CalendarScreen::showTableLayout;
std::function<void()> CalendarScreen::clearSavedMatch;
std::function<void()> CalendarScreen::startChallenge;

namespace {
// The same key that GameProgress reads at start-up, so a name saved here comes back on the next
// run.
constexpr const char* kNameKey = "Name";
constexpr const char* kNameCharacters =
    "1234567890QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm";
// Indexed by the value of CalendarInfoData::Medal(), so the order must follow it. NC_ just marks
// the words for translation; ShowRankingPanel translates them with C_ under the same "medal"
// context.
constexpr const char* kMedalNames[] = {NC_("medal", "NONE"), NC_("medal", "BRONZE"),
                                       NC_("medal", "SILVER"), NC_("medal", "GOLD")};

GameSettings& Settings() {
    return GameSettings::Instance();
}

void ClosePopUp() {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
}

// Months count from 1 and the name table from 0, so month 3 reads entry 2. A month outside 1 to 12
// gives an empty string instead of an index past the table.
std::string MonthName(int month) {
    return month >= 1 && month <= 12 ? C_("month", CalendarIOManager::monthName[month - 1]) : "";
}
}  // namespace

// The result can be null, so callers in this class that write through it test it first.
Platform::Preferences* CalendarScreen::Store() const {
    return prefs != nullptr ? prefs : CalendarIOManager::RunningStore();
}

Platform::LocalDateTime CalendarScreen::Today() const {
    return today ? *today : CalendarIOManager::Today();
}

void CalendarScreen::OnEnable() {
    // The window's builder adds this component before it sets the view; only a showing opens.
    if (view.Get() != nullptr) Open();
}

void CalendarScreen::Open() {
    AbstractCalendarView* v = view.Get();
    if (v == nullptr) return;
    isCalendarPanel = true;
    v->ShowMainPanel(true);
    // Without an installed context the deal files come from `resources` alone, and the manager
    // gets null when that is unset too.
    const Frame::AppContext* context =
        Frame::AppContext::Installed() ? &Frame::AppContext::Current() : nullptr;
    ioManager = std::make_unique<CalendarIOManager>(
        Store(), resources ? resources : (context ? context->resources : nullptr));
    v->InitView();
    cellBaseShift = 0;
    const Platform::LocalDateTime now = Today();
    currentMonth = now.month;
    currentYear = now.year;

    // A won challenge day is recorded when its deal is won (and only for the day's own deal):
    // recording it here, from the flags alone, would credit the day with an ordinary deal won
    // after the challenge was given up.

    RefreshCalendar();
    // Comes after RefreshCalendar because SetCalendar may have changed the chosen day, the
    // challenge date and the won flag in the settings.
    if (Platform::Preferences* store = Store()) Shell::PlayerPrefAPI::Set(*store);
}

// Redraws everything for currentMonth and currentYear. ShowCalendar must run before SetCalendar,
// which relies on the cellBaseShift and the playable cells it sets.
void CalendarScreen::RefreshCalendar() {
    AbstractCalendarView* v = view.Get();
    if (v == nullptr || !ioManager) return;
    // A month met for the first time gets a blank record stored at once, so later visits take the
    // load branch.
    if (!ioManager->HasMonthRanking(currentMonth, currentYear)) {
        medalRanking = {};
        ioManager->SaveMonthRanking(currentMonth, currentYear, medalRanking);
    } else {
        medalRanking = ioManager->LoadMonthRanking(currentMonth, currentYear);
    }
    const Platform::LocalDateTime now = Today();
    // Built for today's month whichever month is on show; ShowRankingPanel then asks for the shown
    // month with this data.
    tournamentData = ioManager->InitTournament(now.month, now.year);

    v->HideAllCells();
    // TRANSLATORS: the calendar's heading, "MARCH 2020".
    v->ShowMonthYear(Platform::Translate::Format(
        C_("month year", "{0} {1}"), Frame::ScrollWindowScreen::MonthHeading(currentMonth),
        currentYear));
    ShowCalendar(currentMonth, currentYear);
    SetCalendar(currentMonth, currentYear);

    const GameSettings& s = Settings();
    const bool isPrev = CalendarIOManager::CompareDates(1, currentMonth, currentYear, 1,
                                                        s.startMonth, s.startYear) > 0;
    // The next arrow appears when even day 32 of the shown month lies before today, so the month
    // that holds today has none. The previous arrow compares first days, so it disappears at the
    // start month.
    const bool isNext = CalendarIOManager::CompareDates(32, currentMonth, currentYear, now.day,
                                                        now.month, now.year) < 0;
    v->ShowArrows(isPrev, isNext);
    isMonthRankingPanel = true;
    ShowRankingPanel(currentMonth, currentYear);
}

bool CalendarScreen::IsPlayable(int day, int month, int year) const {
    const GameSettings& s = Settings();
    const Platform::LocalDateTime now = Today();
    const int fromStart =
        CalendarIOManager::CompareDates(day, month, year, s.startDay, s.startMonth, s.startYear);
    const int fromToday =
        CalendarIOManager::CompareDates(day, month, year, now.day, now.month, now.year);
    // Both ends count as playable: with a start of 15 February and today 15 March, 15 February and
    // 15 March can be played, 14 February and 16 March cannot. The start day passes whatever today
    // is.
    return fromStart == 0 || (fromStart > 0 && fromToday < 0) || fromToday == 0;
}

void CalendarScreen::ShowCalendar(int month, int year) {
    AbstractCalendarView* v = view.Get();
    if (v == nullptr) return;
    cellBaseShift = CalendarIOManager::WeekdayFromMonday(1, month, year);
    const int days = CalendarIOManager::DaysInMonth(month, year);
    for (int d = 1; d <= days; ++d) {
        // Cells count from 0 and days from 1. With a shift of 2, day 1 goes to cell 2 and day 31
        // to cell 32.
        const int c = cellBaseShift + d - 1;
        v->CellObjSetActive(c, true);
        // The reset must come before the date and the playable state, which it would otherwise
        // wipe.
        v->CellViewHideComponents(c);
        v->CellViewSetDate(c, d);
        v->CellViewSetActiveCell(c, IsPlayable(d, month, year));
    }
}

void CalendarScreen::SetCalendar(int month, int year) {
    AbstractCalendarView* v = view.Get();
    if (v == nullptr) return;
    for (int c = 0; c < AbstractCalendarView::kCells; ++c)
        v->CellViewShowHalo(c, false);
    GameSettings& s = Settings();
    // A day index from 0, overwritten on each match, so the latest playable day with value 0 wins.
    // If days 1 to 10 are playable and 9 and 10 hold value 1, it ends at 7 and day 8 gets the
    // halo.
    int selected = -1;
    const int days = CalendarIOManager::DaysInMonth(month, year);
    for (int d = 1; d <= days; ++d) {
        const int value = medalRanking[static_cast<std::size_t>(d - 1)];
        const int c = cellBaseShift + d - 1;
        if (v->CellViewIsActiveCell(c)) {
            if (value == 0) selected = d - 1;
            if (value == 1 || value == 2) v->CellViewShowGoldMedal(c);
        }
        // Plays the win animation once: clearing the date and isGameWon here keeps the next
        // refresh from repeating it. The test must stay ahead of the code below, which may write a
        // new challenge date.
        if (d == s.calendarGameDay && month == s.calendarGameMonth && year == s.calendarGameYear &&
            s.isGameWon) {
            if (value == 1 || value == 2) v->CellViewAnimateGoldMedal(c);
            s.calendarGameDay = s.calendarGameMonth = s.calendarGameYear = 0;
            s.isGameWon = false;
        }
    }
    if (selected < 0) return;
    const int cell = cellBaseShift + selected;
    v->CellViewShowHalo(cell, true);
    s.cellCurrentDay = cell;
    // A challenge already set up keeps its own date: it names the day its deal is recorded
    // under, and the highlighted day only becomes the challenge when it is picked or played.
    if (!s.isCalendarGame) {
        s.calendarGameDay = selected + 1;
        s.calendarGameMonth = month;
        s.calendarGameYear = year;
    }
    prevClickCellIndex = cell;
    SetCalendarBottomInfor(selected + 1);
}

void CalendarScreen::SetCalendarBottomInfor(int day) {
    // Keeps the label on a real date: day 31 in a 30-day month is shown as 30.
    day = std::min(day, CalendarIOManager::DaysInMonth(currentMonth, currentYear));
    const std::string text =
        Platform::Translate::Format(C_("month day", "{0} {1}"), MonthName(currentMonth), day);
    for (auto& t : txtDateTime)
        if (Platform::UI::Text* label = t.Get()) label->text = text;
}

void CalendarScreen::ShowRankingPanel(int month, int year) {
    AbstractCalendarView* v = view.Get();
    if (v == nullptr || !ioManager) return;
    const CalendarInfoData info = ioManager->GetMonthRankingData(month, year, tournamentData);
    // A medal value outside the tables, including a negative one turned huge by the cast, leaves
    // the picture and the name empty.
    const auto medal = static_cast<std::size_t>(info.Medal());
    v->ShowRankingPanel(Settings().playerName, isMonthRankingPanel,
                        medal < medalSprites.size() ? medalSprites[medal] : "",
                        medal < 4 ? C_("medal", kMedalNames[medal]) : "",
                        std::to_string(info.Earn()) + "/" + std::to_string(info.Total()));
}

void CalendarScreen::OnPrevMonthClick() {
    // Wraps over the year: from January 2020 the step goes to December 2019. The limits are not
    // tested here; they rest on which arrows RefreshCalendar shows.
    if (--currentMonth < 1) currentMonth = 12, --currentYear;
    RefreshCalendar();
}

void CalendarScreen::OnNextMonthClick() {
    if (++currentMonth > 12) currentMonth = 1, ++currentYear;
    RefreshCalendar();
}

void CalendarScreen::OnCellCick(int clickCellIndex) {
    AbstractCalendarView* v = view.Get();
    if (v == nullptr || !ioManager || !v->CellViewIsActiveCell(clickCellIndex)) return;
    // The old halo goes before the new one is shown; the other way round, tapping the chosen cell
    // again would leave it without a halo.
    v->CellViewShowHalo(prevClickCellIndex, false);
    v->CellViewShowHalo(clickCellIndex, true);
    prevClickCellIndex = clickCellIndex;
    Shell::Sound::Instance().Creack();
    const int day = v->CellViewGetDate(clickCellIndex);
    GameSettings& s = Settings();
    s.cellCurrentDay = clickCellIndex;
    // The table's deal pair is also what a saved match resumes on and what a restart deals
    // again, so the picked day's pair waits here until it is played.
    pendingDeal_ = ioManager->GetDayChallenge(day, currentMonth, currentYear);
    // From here on SetCalendar leaves the challenge date alone, so paging to another month moves
    // the highlight but not the challenge.
    s.isCalendarGame = true;
    s.calendarGameDay = day;
    s.calendarGameMonth = currentMonth;
    s.calendarGameYear = currentYear;
    s.calendarTryEarnPoints = 1;
    // Copies the draw option as it stands at the pick, apart from the option itself.
    s.calendarIsOneCardSet = s.isOneCardSet;
    // The day's deal is the day's for good from its first pick: make it durable now.
    if (Platform::Preferences* store = Store()) store->Flush();
    SetCalendarBottomInfor(day);
}

void CalendarScreen::OnPlay() {
    AbstractCalendarView* v = view.Get();
    // With no playable day chosen there is nothing to play; the window stays.
    if (v == nullptr || !v->CellViewIsActiveCell(Settings().cellCurrentDay)) return;
    if (showTableLayout) showTableLayout();
    ClosePopUp();
    if (clearSavedMatch) clearSavedMatch();
    // Picks the highlighted cell again, so a day that SetCalendar merely highlighted, or one in a
    // month paged to after the last tap, becomes the challenge. It also fills pendingDeal_ for the
    // next line.
    OnCellCick(Settings().cellCurrentDay);
    // Must follow clearSavedMatch, which drops the saved match's deal pair and could take this one
    // with it.
    Settings().calendarData = pendingDeal_;
    OnChalengePlay();
}

void CalendarScreen::OnChalengePlay() {
    if (startChallenge) startChallenge();
}

// The flag changes what the view is told to present; the medal and the count are worked out the
// same way for both values.
void CalendarScreen::OnRanking(bool isMonth) {
    isMonthRankingPanel = isMonth;
    ShowRankingPanel(currentMonth, currentYear);
}

void CalendarScreen::OnEdit() {
    editName = Settings().playerName;
    Platform::GameObject* window = nameWindow.Get();
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    auto* input = window ? window->GetComponent<Frame::InputWindowScreen>() : nullptr;
    if (input == nullptr || popUp == nullptr) return;
    // The callbacks hold handles, not raw pointers, and look them up on each call, so one that
    // runs after the screen or the input window is gone does nothing with it.
    auto self = Platform::Handle<CalendarScreen>(this);
    auto save = [self, input = Platform::Handle<Frame::InputWindowScreen>(input)] {
        CalendarScreen* screen = self.Get();
        if (screen == nullptr) return;
        // The field's text counts even when its editing has not been ended by a tap elsewhere.
        if (Frame::InputWindowScreen* w = input.Get())
            if (const Platform::UI::InputField* field = w->input.Get())
                screen->OnInputField(field->text());
        screen->OnSave();
    };
    auto cancel = [self] {
        if (CalendarScreen* screen = self.Get()) screen->OnCancel();
    };
    input->Init("YOUR NAME", editName, "Letters and digits only",
                {{N_("Save"), 2, save}, {N_("Cancel"), 0, cancel}},
                [self](const std::string& line) {
                    if (CalendarScreen* screen = self.Get()) screen->OnInputField(line);
                });
    input->Build();
    popUp->ShowWindow(*window);
}

void CalendarScreen::OnInputField(const std::string& line) {
    editName = line;
}

bool CalendarScreen::IsValidName(const std::string& name) {
    // An empty name passes, since it holds no foreign character; OnSave gives it its meaning. The
    // search goes byte by byte, so accented letters are refused.
    return name.find_first_not_of(kNameCharacters) == std::string::npos;
}

std::string CalendarScreen::NameRefusal(const std::string& name) {
    if (IsValidName(name)) return {};
    // The space is tested first to give the more exact message: "Ann Lee" is told about spaces,
    // "Ann-Lee" about the allowed characters.
    if (name.find(' ') != std::string::npos) return "Letters and digits only, no spaces.";
    return "Letters A to Z and digits only.";
}

void CalendarScreen::OnSave() {
    if (const std::string why = NameRefusal(editName); !why.empty()) {
        // The input stays open for a better name; the player is told what was wrong.
        Frame::TipPanel::Instance().ButtonOpen({why});
        return;
    }
    ClosePopUp();
    GameSettings& s = Settings();
    // Saving an empty field keeps the present name.
    if (editName.empty()) editName = s.playerName;
    s.playerName = editName;
    if (Platform::Preferences* store = Store()) {
        store->SetString(kNameKey, s.playerName);
        store->Flush();
    }
    // The panel shows the player's name, so it is drawn again with the new one.
    ShowRankingPanel(currentMonth, currentYear);
}

// The typed text may remain in editName, but playerName is untouched and OnEdit starts from
// playerName the next time.
void CalendarScreen::OnCancel() {
    ClosePopUp();
}
void CalendarScreen::OnClose() {
    ClosePopUp();
}
void CalendarScreen::OnOkGetMedal() {
    ClosePopUp();
}
void CalendarScreen::OnCallendar() {
    ClosePopUp();
}

void CalendarScreen::BackToMenu() {
    if (showTableLayout) showTableLayout();
    ClosePopUp();
}

// Brings the main panel back without a refresh, so the month and the picked day stay as they were.
void CalendarScreen::OnChalengeBack() {
    isCalendarPanel = true;
    if (AbstractCalendarView* v = view.Get()) v->ShowMainPanel(true);
}
