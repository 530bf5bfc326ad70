/*
 * Passes each calendar command on to all the layouts and takes answers from one of them. Commands
 * run through Each, which skips handles that no longer lead to a view, so with no live view they
 * do nothing. The two questions run through First and need at least one live view. One view can
 * answer for the rest because date and active-cell changes made through this class reach every
 * live layout.
 */
#include "calendar/ViewCollection.h"

#include <stdexcept>

#include "platform/log/Log.h"

// Here and below, capturing the arguments by reference is fine because Each calls the function
// before it returns and doesn't keep it.
void ViewCollection::ShowMainPanel(bool isCalendar) {
    Each([&](AbstractCalendarView& v) { v.ShowMainPanel(isCalendar); });
}
void ViewCollection::InitView() {
    Each([](AbstractCalendarView& v) { v.InitView(); });
}
void ViewCollection::HideAllCells() {
    Each([](AbstractCalendarView& v) { v.HideAllCells(); });
}
void ViewCollection::CellObjSetActive(int index, bool isActive) {
    Each([&](AbstractCalendarView& v) { v.CellObjSetActive(index, isActive); });
}
void ViewCollection::CellViewHideComponents(int index) {
    Each([&](AbstractCalendarView& v) { v.CellViewHideComponents(index); });
}
// Writes the same date into each live layout, so CellViewGetDate gives this value whichever view
// turns out to be the first.
void ViewCollection::CellViewSetDate(int index, int data) {
    Each([&](AbstractCalendarView& v) { v.CellViewSetDate(index, data); });
}
void ViewCollection::CellViewSetActiveCell(int index, bool isActive) {
    Each([&](AbstractCalendarView& v) { v.CellViewSetActiveCell(index, isActive); });
}
void ViewCollection::CellViewShowGoldMedal(int index) {
    Each([&](AbstractCalendarView& v) { v.CellViewShowGoldMedal(index); });
}
void ViewCollection::CellViewAnimateGoldMedal(int index) {
    Each([&](AbstractCalendarView& v) { v.CellViewAnimateGoldMedal(index); });
}
void ViewCollection::CellViewShowHalo(int index, bool visible) {
    Each([&](AbstractCalendarView& v) { v.CellViewShowHalo(index, visible); });
}

// Finds the first handle that still leads to a view: if entry 0 is gone and entry 1 is live, entry
// 1 answers. The result is never null, since running out of entries logs the text and throws,
// which lets the callers use it without a check.
AbstractCalendarView* ViewCollection::First(const char* error) {
    for (auto& v : collection)
        if (AbstractCalendarView* view = v.Get()) return view;
    Platform::Log::Error("{}", error);
    throw std::logic_error(error);
}

bool ViewCollection::CellViewIsActiveCell(int index) {
    return First("CellViewIsActiveCell error")->CellViewIsActiveCell(index);
}
int ViewCollection::CellViewGetDate(int index) {
    return First("CellViewGetDate error")->CellViewGetDate(index);
}
void ViewCollection::ShowMonthYear(const std::string& info) {
    Each([&](AbstractCalendarView& v) { v.ShowMonthYear(info); });
}
void ViewCollection::ShowArrows(bool isPrev, bool isNext) {
    Each([&](AbstractCalendarView& v) { v.ShowArrows(isPrev, isNext); });
}
void ViewCollection::ShowRankingPanel(const std::string& name, bool isMonthRanking,
                                      const std::string& medalSpr, const std::string& rankText,
                                      const std::string& progressText) {
    Each([&](AbstractCalendarView& v) {
        v.ShowRankingPanel(name, isMonthRanking, medalSpr, rankText, progressText);
    });
}
// Each view gets its own copy of both callbacks. Moving them into the call would leave the second
// and later views with empty ones.
void ViewCollection::InitTournamentManager(std::function<void()> onChalengeBack,
                                           std::function<void()> onChalengePlay, bool hasMedal) {
    Each([&](AbstractCalendarView& v) {
        v.InitTournamentManager(onChalengeBack, onChalengePlay, hasMedal);
    });
}
void ViewCollection::InitTournamentRecord() {
    Each([](AbstractCalendarView& v) { v.InitTournamentRecord(); });
}
