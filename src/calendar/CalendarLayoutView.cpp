/*
 * Draws the calendar on one layout's widgets: the day grid, the month heading, the two arrows and
 * the ranking panel. InitView links each cell object to its CellView, so it has to run before the
 * CellView calls can reach cells the builder gave only as objects. Those calls go through Cell,
 * which answers null for a bad index or a missing cell; they then do nothing or return a neutral
 * value. The medal markers are placed separately, in FixedUpdate, from the bar's current width.
 */
#include "calendar/CalendarLayoutView.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace {
// Shown: opaque and taking taps; hidden: no opacity and letting taps through.
void SetShown(Platform::GameObject* o, bool shown) {
    if (o == nullptr) return;
    auto* group = o->GetComponent<Platform::UI::CanvasGroup>();
    // The group is added on the first call, so a builder need not supply one; later calls find it
    // again.
    if (group == nullptr) group = &o->AddComponent<Platform::UI::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

// Reads the integer at the start of the text, minus sign included. Without leading digits, or when
// the number does not fit an int, from_chars leaves value alone and the result is 0.
int ToInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
}  // namespace

CellView* CalendarLayoutView::Cell(int index) const {
    if (index < 0 || index >= kCells) return nullptr;
    return cellView[static_cast<std::size_t>(index)].Get();
}

void CalendarLayoutView::ShowMainPanel(bool isCalendar) {
    if (Platform::GameObject* o = calendarObj.Get()) o->SetActive(isCalendar);
}

void CalendarLayoutView::InitView() {
    for (int i = 0; i < kCells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The object's own CellView replaces the handle here; without an object, a handle set by
        // the builder stays as it is.
        if (Platform::GameObject* o = cellObj[k].Get())
            cellView[k] = Platform::Handle<CellView>(o->GetComponent<CellView>());
        if (CellView* c = Cell(i)) c->HideComponents();
    }
}

void CalendarLayoutView::HideAllCells() {
    for (int i = 0; i < kCells; ++i)
        CellObjSetActive(i, false);
}

// The object's own active state is left alone; SetShown changes just its opacity and tap handling.
void CalendarLayoutView::CellObjSetActive(int index, bool isActive) {
    if (index < 0 || index >= kCells) return;
    SetShown(cellObj[static_cast<std::size_t>(index)].Get(), isActive);
}

void CalendarLayoutView::CellViewHideComponents(int index) {
    if (CellView* c = Cell(index)) c->HideComponents();
}
void CalendarLayoutView::CellViewSetDate(int index, int data) {
    if (CellView* c = Cell(index)) c->SetDate(data);
}
void CalendarLayoutView::CellViewSetActiveCell(int index, bool isActive) {
    if (CellView* c = Cell(index)) c->SetActiveCell(isActive);
}
void CalendarLayoutView::CellViewShowGoldMedal(int index) {
    if (CellView* c = Cell(index)) c->ShowGoldMedal();
}
void CalendarLayoutView::CellViewAnimateGoldMedal(int index) {
    if (CellView* c = Cell(index)) c->AnimateGoldMedal();
}
void CalendarLayoutView::CellViewShowHalo(int index, bool visible) {
    if (CellView* c = Cell(index)) c->ShowHalo(visible);
}
bool CalendarLayoutView::CellViewIsActiveCell(int index) {
    const CellView* c = Cell(index);
    return c != nullptr && c->IsActiveCell();
}
int CalendarLayoutView::CellViewGetDate(int index) {
    const CellView* c = Cell(index);
    return c ? c->dateNumb : -1;
}

void CalendarLayoutView::ShowMonthYear(const std::string& info) {
    if (Platform::UI::Text* t = infoMonthYearText.Get()) t->text = info;
}

void CalendarLayoutView::ShowArrows(bool isPrev, bool isNext) {
    auto show = [](Platform::GameObject* arrow, bool on) {
        SetShown(arrow, on);
        if (auto* button = arrow ? arrow->GetComponent<Platform::UI::Button>() : nullptr)
            button->interactable = on;
    };
    show(arrowPrev.Get(), isPrev);
    show(arrowNext.Get(), isNext);
}

void CalendarLayoutView::ShowRankingPanel(const std::string& name, bool /*isMonthRanking*/,
                                          const std::string& medalSpr, const std::string& rank,
                                          const std::string& progressText) {
    if (Platform::UI::Text* t = rankProgressText.Get()) t->text = progressText;
    if (Platform::UI::Text* t = nameText.Get()) t->text = name;
    if (Platform::UI::Text* t = rankText.Get()) t->text = rank;
    if (Platform::UI::Image* m = medalImage.Get()) m->SetSprite(medalSpr);
    // The bar reads its numbers back from the label: "12/31" gives earn 12, total 31 and a fill of
    // about 0.39. Without a slash the whole text is read as earn, total is 0 and the bar is empty.
    const std::size_t slash = progressText.find('/');
    const int earn = ToInt(std::string_view(progressText).substr(0, slash));
    const int total =
        slash == std::string::npos ? 0 : ToInt(std::string_view(progressText).substr(slash + 1));
    // A month without results reads -1/-1 and so shows a full bar, as it always has.
    const float fraction = total == 0 ? 0.0f : static_cast<float>(earn) / static_cast<float>(total);
    // rankLastPoint only limits how many fills are set here: its labels are not written, and fills
    // past its length keep their amount.
    for (std::size_t i = 0; i < rankLastPoint.size() && i < rankFills.size(); ++i)
        if (Platform::UI::Image* fill = rankFills[i].Get()) fill->SetFillAmount(fraction);
}

void CalendarLayoutView::FixedUpdate() {
    const Platform::UI::RectTransform* bar = rectWidthFill.Get();
    const Platform::UI::RectTransform* begin = positionBeginMedal.Get();
    if (bar == nullptr || begin == nullptr) return;
    const float width = bar->size().x;
    for (std::size_t i = 0; i < rectMedals.size() && i < kMarkerFractions.size(); ++i) {
        Platform::UI::RectTransform* marker = rectMedals[i].Get();
        if (marker == nullptr) continue;
        // The last marker gets no shift. With three markers, a width of 200 and a start at x = 10,
        // they land at 85, 145 and 210.
        const float shift = i + 1 == rectMedals.size() ? 0.0f : 15.0f;
        marker->SetAnchoredPosition(
            {begin->anchoredPosition().x + width * kMarkerFractions[i] + shift, -30.0f});
    }
}
