#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One day cell of the calendar: its number, the halo of the chosen day and the background that
// turns into the gold mark of a won day. The background is the child object "bkg".
class CellView : public Platform::Component {
public:
    Platform::Handle<Platform::UI::Text> dateText;
    Platform::Handle<Platform::GameObject> haloObj;
    Platform::Color colorDayShow{1, 1, 1, 1};
    Platform::Color colorDayHide{0, 0, 0, 1};
    // Sprite names of the background: a won day, any other day.
    std::string boardComplete, boardCurrent;
    // The tint of boardCurrent (a won day's mark is drawn in its own colours).
    Platform::Color boardTint{1, 1, 1, 1};
    Platform::Handle<Platform::UI::Image> haloImage;
    int dateNumb = -1;

    bool IsActiveCell() const { return isActiveCell_; }

    // Plain background, grey number, no halo, not playable, no date.
    void HideComponents();
    void SetDate(int date);
    // Playable: the number in colorDayShow and the cell takes taps; otherwise colorDayHide.
    void SetActiveCell(bool isActive);
    // A won day: the number gives way to the gold mark.
    void ShowGoldMedal();
    void AnimateGoldMedal() { ShowGoldMedal(); }
    void ShowHalo(bool visible);

private:
    Platform::UI::Image* Background() const;
    bool isActiveCell_ = false;
};
