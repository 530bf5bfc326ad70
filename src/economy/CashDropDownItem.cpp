/*
 * Reads the entry's label once in Awake and sends it to the drop-down event's listeners when the
 * entry's button is clicked.
 */
#include "economy/CashDropDownItem.h"

#include "economy/DrawGoldToMoneyScreen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Economy {

void CashDropDownItem::Awake() {
    // Names are tried in order, so "Item Label" wins over "Label"; a child without a text
    // component doesn't end the search.
    for (const char* name : kLabelNames)
        if (Platform::GameObject* o = gameObject().FindChild(name))
            if (auto* text = o->GetComponent<Platform::UI::Text>()) {
                label_ = text->text;
                break;
            }
    if (auto* button = gameObject().GetComponent<Platform::UI::Button>())
        button->onClick.Subscribe([this] { OnToggle(true); });
}

void CashDropDownItem::OnToggle(bool on) {
    auto& event = DrawGoldToMoneyScreen::OnDropDownTriggerEvent();
    if (on && event.HasHandlers() && !label_.empty()) event.Invoke(label_);
}

}  // namespace Economy
