#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

// What the calendar window asks of a screen layout of the calendar: its 42 day cells (6 rows of
// 7, Monday first), the month header, the arrows and the ranking panel. Cell indexes outside
// 0..41 are ignored.
class AbstractCalendarView : public Platform::Component {
public:
    static constexpr int kCells = 42;

    virtual void ShowMainPanel(bool isCalendar) = 0;
    // Finds the cells' views and resets every cell.
    virtual void InitView() = 0;
    virtual void HideAllCells() = 0;
    // A shown cell is opaque and takes taps; a hidden one has no opacity and lets taps through.
    virtual void CellObjSetActive(int index, bool isActive) = 0;
    virtual void CellViewHideComponents(int index) = 0;
    virtual void CellViewSetDate(int index, int data) = 0;
    virtual void CellViewSetActiveCell(int index, bool isActive) = 0;
    virtual void CellViewShowGoldMedal(int index) = 0;
    virtual void CellViewAnimateGoldMedal(int index) = 0;
    virtual void CellViewShowHalo(int index, bool visible) = 0;
    virtual bool CellViewIsActiveCell(int index) = 0;
    virtual int CellViewGetDate(int index) = 0;
    virtual void ShowMonthYear(const std::string& info) = 0;
    virtual void ShowArrows(bool isPrev, bool isNext) = 0;
    // `progressText` is "earn/total".
    virtual void ShowRankingPanel(const std::string& name, bool isMonthRanking,
                                  const std::string& medalSpr, const std::string& rankText,
                                  const std::string& progressText) = 0;
    // The tournament panel, which the calendar window never shows: a view may leave these empty.
    virtual void InitTournamentManager(std::function<void()> /*onChalengeBack*/,
                                       std::function<void()> /*onChalengePlay*/,
                                       bool /*hasMedal*/) {}
    virtual void InitTournamentRecord() {}
};
