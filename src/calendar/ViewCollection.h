#pragma once

#include <vector>

#include "calendar/AbstractCalendarView.h"
#include "platform/core/Handle.h"

// The calendar's layouts (portrait, landscape, tablet) kept in step: every operation goes to
// each view in order; the two questions are answered by the first view and raise
// std::logic_error ("CellViewIsActiveCell error", "CellViewGetDate error") without one.
class ViewCollection : public AbstractCalendarView {
public:
    std::vector<Platform::Handle<AbstractCalendarView>> collection;

    void ShowMainPanel(bool isCalendar) override;
    void InitView() override;
    void HideAllCells() override;
    void CellObjSetActive(int index, bool isActive) override;
    void CellViewHideComponents(int index) override;
    void CellViewSetDate(int index, int data) override;
    void CellViewSetActiveCell(int index, bool isActive) override;
    void CellViewShowGoldMedal(int index) override;
    void CellViewAnimateGoldMedal(int index) override;
    void CellViewShowHalo(int index, bool visible) override;
    bool CellViewIsActiveCell(int index) override;
    int CellViewGetDate(int index) override;
    void ShowMonthYear(const std::string& info) override;
    void ShowArrows(bool isPrev, bool isNext) override;
    void ShowRankingPanel(const std::string& name, bool isMonthRanking, const std::string& medalSpr,
                          const std::string& rankText, const std::string& progressText) override;
    void InitTournamentManager(std::function<void()> onChalengeBack,
                               std::function<void()> onChalengePlay, bool hasMedal) override;
    void InitTournamentRecord() override;

private:
    template <typename F>
    void Each(F f) {
        for (auto& v : collection)
            if (AbstractCalendarView* view = v.Get()) f(*view);
    }
    AbstractCalendarView* First(const char* error);
};
