#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Economy {

// One entry of the opened country list: choosing it sends its label (the country key) to the
// open coin cash-out screen through DrawGoldToMoneyScreen::OnDropDownTriggerEvent.
class CashDropDownItem : public Platform::Component {
public:
    // The entry's label object; the list's own rows name it "Label".
    static constexpr const char* kLabelNames[] = {"Item Label", "Label"};

    const std::string& label() const { return label_; }
    // The entry was switched on: its label goes out when someone listens and it is not empty.
    void OnToggle(bool on);

protected:
    // Reads the label and listens to the entry's button (both go with the entry).
    void Awake() override;

private:
    std::string label_;
};

}  // namespace Economy
