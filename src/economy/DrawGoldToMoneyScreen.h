#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/ui/Dropdown.h"
#include "services/CashOutData.h"

namespace Economy {

class CashOutItem;

// The coin cash-out screen: the options of the cash-out table, one row each, shown a country
// at a time as chosen in the drop-down of countries. A row's button asks the payout seam; the
// screen itself changes no balance and sends nothing.
class DrawGoldToMoneyScreen : public Platform::Component {
public:
    static constexpr const char* kTipsTitle = "Tips!";
    static const char* const kTips;

    // The open screen hears the chosen country's key here (the list's entries send it).
    static Platform::Event<const std::string&>& OnDropDownTriggerEvent();

    // Set by the window's template.
    Platform::Handle<Platform::GameObject> container;
    std::string itemTemplate;
    Platform::Handle<Platform::UI::Dropdown> dropdown;

    // Lists every table row, rebuilds the rows and the countries, then shows the first country.
    void Init();
    // Shows the rows of the country key `key` and hides the others.
    void OnDropDownItemTrigger(const std::string& key);
    void OnShowTipBtnTrigger();
    void OnCloseBtnTrigger();
    void ClosePop();
    CashOutItem* CreateItem(const Services::CashOutData& data);
    void Clear();
    void OnPointerClickTrigger(int value);

    const std::map<int, Platform::Handle<CashOutItem>>& items() const { return items_; }
    // The country keys in option order, each once.
    static std::vector<std::string> CountryKeys();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Gives the entries of the opened country list their CashDropDownItem.
    void LateUpdate() override;

private:
    std::map<int, Platform::Handle<CashOutItem>> items_;
    Platform::Event<const std::string&>::Id trigger_ = 0;
    Platform::Event<int>::Id valueChanged_ = 0;
};

}  // namespace Economy
