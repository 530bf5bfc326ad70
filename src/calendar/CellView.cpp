/*
 * Draws one calendar day by changing its background sprite, number and halo. HideComponents puts
 * the cell back to a dateless state, and the date, the playable state and the gold mark are then
 * laid over it by separate calls. A missing "bkg" child or an unset handle skips only that part of
 * the drawing.
 */
#include "calendar/CellView.h"

#include "platform/core/GameObject.h"

namespace {
constexpr Platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};
}

Platform::UI::Image* CellView::Background() const {
    Platform::GameObject* bkg = gameObject().FindChild("bkg");
    return bkg ? bkg->GetComponent<Platform::UI::Image>() : nullptr;
}

void CellView::HideComponents() {
    if (Platform::UI::Image* bkg = Background()) {
        bkg->SetSprite(boardCurrent);
        bkg->color = boardTint;
    }
    if (Platform::UI::Text* t = dateText.Get()) t->gameObject().SetActive(true);
    ShowHalo(false);
    // Comes before the grey below, because SetActiveCell colours the number too and would
    // overwrite it.
    SetActiveCell(false);
    // Grey, whatever colour an inactive day is given: the cell has no date yet.
    if (Platform::UI::Text* t = dateText.Get()) t->color = kGrey;
    dateNumb = -1;
}

void CellView::SetDate(int date) {
    dateNumb = date;
    if (Platform::UI::Text* t = dateText.Get()) t->text = std::to_string(date);
}

void CellView::SetActiveCell(bool isActive) {
    if (Platform::UI::Text* t = dateText.Get()) t->color = isActive ? colorDayShow : colorDayHide;
    if (auto* button = gameObject().GetComponent<Platform::UI::Button>())
        button->interactable = isActive;
    isActiveCell_ = isActive;
}

void CellView::ShowGoldMedal() {
    // The number stays hidden until HideComponents shows it again; SetDate changes only its text.
    if (Platform::UI::Text* t = dateText.Get()) t->gameObject().SetActive(false);
    if (Platform::UI::Image* bkg = Background()) {
        bkg->SetSprite(boardComplete);
        bkg->color = {1, 1, 1, 1};
    }
}

void CellView::ShowHalo(bool visible) {
    if (Platform::GameObject* halo = haloObj.Get()) halo->SetActive(visible);
}
