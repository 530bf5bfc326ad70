#pragma once

#include <array>
#include <vector>

#include "calendar/AbstractCalendarView.h"
#include "calendar/CellView.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The calendar as one screen layout draws it. Every handle is set by the layout's builder; a
// missing one leaves its part undrawn.
class CalendarLayoutView : public AbstractCalendarView {
public:
    // Where the medal markers sit along the bar.
    static constexpr std::array<float, 3> kMarkerFractions{0.3f, 0.6f, 1.0f};

    std::array<Platform::Handle<Platform::GameObject>, kCells> cellObj;
    std::array<Platform::Handle<CellView>, kCells> cellView;
    Platform::Handle<Platform::GameObject> calendarObj, tournamentObj;
    Platform::Handle<Platform::UI::Text> infoMonthYearText;
    Platform::Handle<Platform::GameObject> arrowPrev, arrowNext;
    Platform::Handle<Platform::UI::Text> rankProgressText;
    std::vector<Platform::Handle<Platform::UI::Text>> rankLastPoint;
    std::vector<Platform::Handle<Platform::UI::Image>> rankFills;
    Platform::Handle<Platform::UI::RectTransform> rectWidthFill, positionBeginMedal;
    std::vector<Platform::Handle<Platform::UI::RectTransform>> rectMedals;
    // Beyond the layout as first drawn: the player's name, the month's medal and its name, so
    // that the name editor's result can be seen.
    Platform::Handle<Platform::UI::Text> nameText, rankText;
    Platform::Handle<Platform::UI::Image> medalImage;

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

protected:
    void FixedUpdate() override;

private:
    CellView* Cell(int index) const;
};
