#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

class ScrollRect;

// A control showing one of several options; a click opens the list of options below it (above
// when there is no room below), on top of everything on its canvas, with a transparent blocker
// behind that closes the list when pressed. Choosing an option closes the list and raises
// onValueChanged. More options than maxVisibleItems scroll.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct Style {
        std::string panelSprite;  // 9-slice sprite names; empty: plain colour
        std::string itemSprite;
        Color panelColor{1, 1, 1, 1};
        Color itemColor{1, 1, 1, 0};
        Color selectedItemColor{0.85f, 0.92f, 1, 1};
        Color textColor{0.1f, 0.1f, 0.1f, 1};
        float itemHeight = 72;
        float fontSize = 34;
        float padding = 8;
    };
    Style style;
    int maxVisibleItems = 5;
    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Replaces the options; the value is kept when still valid, else becomes 0 (-1 without
    // options).
    void SetOptions(std::vector<std::string> options);
    int value() const { return value_; }
    // Out-of-range values are refused (return false).
    bool SetValue(int value, bool notify = true);
    void SetCaption(Text* caption);

    bool isExpanded() const { return list_.IsAlive(); }
    void Show();
    void Hide();
    // The row buttons of the open list (for tests and keyboard navigation); empty when closed.
    std::vector<GameObject*> ItemObjects() const;

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    void RefreshCaption();

    std::vector<std::string> options_;
    int value_ = -1;
    Handle<Text> caption_;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
    std::vector<Handle<GameObject>> items_;
};

}  // namespace Platform::UI
