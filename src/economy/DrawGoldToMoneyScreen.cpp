/*
 * Lists the coin cash-out options as rows and shows those of one country at a time. Init reads the
 * option list, rebuilds the drop-down and creates the rows for all countries at once; choosing a
 * country afterwards only switches rows on and off. The choice arrives through a static event,
 * which the screen hears only between OnEnable and OnDisable. The rows are held in a map by option
 * index, through handles that are checked before each use.
 */
#include "economy/DrawGoldToMoneyScreen.h"

#include <algorithm>

#include "economy/CashDropDownItem.h"
#include "economy/CashOutItem.h"
#include "economy/EconomyPopUps.h"
#include "economy/TableDataManager.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "services/SDKManager.h"
#include "settings/Sound.h"

namespace Economy {

const char* const DrawGoldToMoneyScreen::kTips =
    "    We will process your withdraw request within 7 business days (weekend and US holidays "
    "not inculed) \n"
    "    Please choose the GEO where are you from, otherwise it will fail after reviews\n"
    "    It needs you login and watch double rewards videos to achieve the cashout conditions \n"
    "    Please DO NOT CHEAT US.We have a system to check your behaviours. Once it's found "
    "cheating, we will refuse to pay anything.";

// The event is a function-local static, so it exists from the first call on and a sender needs no
// pointer to the open screen.
Platform::Event<const std::string&>& DrawGoldToMoneyScreen::OnDropDownTriggerEvent() {
    static Platform::Event<const std::string&> event;
    return event;
}

namespace {
// The option list of the services hub, holding every table row in table order (without a hub,
// a list of the rows alone).
const std::vector<Services::CashOutData>& Options() {
    static std::vector<Services::CashOutData> rowsOnly;
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    // The list is static and keeps its rows between calls; without this clearing, a second call
    // would list each row twice.
    if (sdk == nullptr) rowsOnly.clear();
    for (CashoutSettingTableData& row : TableDataManager::mCashoutSettingTableData)
        if (sdk)
            sdk->AppendCashOutData(row.GetCashOutData());
        else
            rowsOnly.push_back(row.GetCashOutData());
    return sdk ? sdk->mCashOutDataList : rowsOnly;
}
}  // namespace

std::vector<std::string> DrawGoldToMoneyScreen::CountryKeys() {
    std::vector<std::string> keys;
    for (const Services::CashOutData& data : Options()) {
        // The search keeps the order of first appearance: keys A, B, A give A, B. The first key is
        // therefore that of the first option, the country Init shows, so drop-down and rows agree.
        const std::string key = CashOutItem::CountryKey(data);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

void DrawGoldToMoneyScreen::OnEnable() {
    // Both handlers capture this screen, so their ids are kept for OnDisable to remove them.
    trigger_ = OnDropDownTriggerEvent().Subscribe(
        [this](const std::string& key) { OnDropDownItemTrigger(key); });
    if (Platform::UI::Dropdown* d = dropdown.Get())
        valueChanged_ = d->onValueChanged.Subscribe([this](int v) { OnPointerClickTrigger(v); });
    Init();
}

void DrawGoldToMoneyScreen::OnDisable() {
    OnDropDownTriggerEvent().Unsubscribe(trigger_);
    if (Platform::UI::Dropdown* d = dropdown.Get()) d->onValueChanged.Unsubscribe(valueChanged_);
    trigger_ = valueChanged_ = 0;
}

// The check runs each frame while the list is open, and the GetComponent test keeps an entry from
// getting a second CashDropDownItem.
void DrawGoldToMoneyScreen::LateUpdate() {
    Platform::UI::Dropdown* d = dropdown.Get();
    if (d == nullptr || !d->isExpanded()) return;
    for (Platform::GameObject* entry : d->ItemObjects())
        if (entry && !entry->GetComponent<CashDropDownItem>())
            entry->AddComponent<CashDropDownItem>();
}

void DrawGoldToMoneyScreen::Init() {
    // CountryKeys below calls Options again, which refills the same list; this reference names the
    // list and not its elements, so it stays usable.
    const std::vector<Services::CashOutData>& options = Options();
    // The old rows must leave the map first, or the index test below would skip their options and
    // create nothing.
    Clear();
    const std::vector<std::string> keys = CountryKeys();
    if (Platform::UI::Dropdown* d = dropdown.Get()) {
        d->SetOptions({});
        d->SetOptions(keys);
        // With no countries there is no entry 0 to select, hence -1.
        d->SetValue(keys.empty() ? -1 : 0, false);
    }
    // The first option with a given index gets the row and a later one with that index is passed
    // over. A row that could not be created is not stored.
    for (const Services::CashOutData& data : options)
        if (!items_.count(data.mIndex))
            if (CashOutItem* item = CreateItem(data))
                items_[data.mIndex] = Platform::Handle<CashOutItem>(item);
    // New rows start out active, so this call is what hides the other countries; it also plays the
    // button sound.
    if (!options.empty()) OnDropDownItemTrigger(CashOutItem::CountryKey(options.front()));
}

CashOutItem* DrawGoldToMoneyScreen::CreateItem(const Services::CashOutData& data) {
    Platform::GameObject* parent = container.Get();
    if (parent == nullptr) return nullptr;
    Platform::GameObject* o = Frame::UITemplates::Instantiate(itemTemplate, parent);
    if (o == nullptr) {
        Platform::Log::Error("Asset can't found: {}", itemTemplate);
        return nullptr;
    }
    o->SetActive(true);
    CashOutItem* item = o->GetComponent<CashOutItem>();
    if (item == nullptr) item = &o->AddComponent<CashOutItem>();
    item->Init(data);
    return item;
}

void DrawGoldToMoneyScreen::Clear() {
    for (auto& [index, item] : items_)
        if (CashOutItem* i = item.Get()) {
            // Gone from the list at once; the object itself goes at the end of the frame.
            i->gameObject().SetActive(false);
            engine().Destroy(i->gameObject());
        }
    items_.clear();
}

void DrawGoldToMoneyScreen::OnDropDownItemTrigger(const std::string& key) {
    Shell::Sound::Instance().Up();
    for (auto& [index, item] : items_)
        if (CashOutItem* i = item.Get()) i->gameObject().SetActive(i->ChackName(key));
}

void DrawGoldToMoneyScreen::OnPointerClickTrigger(int) {
    Shell::Sound::Instance().Up();
}

void DrawGoldToMoneyScreen::OnShowTipBtnTrigger() {
    Shell::Sound::Instance().Up();
    ShowTipsDialog(kTips, Platform::UI::Text::Align::UpperLeft);
}

void DrawGoldToMoneyScreen::OnCloseBtnTrigger() {
    Shell::Sound::Instance().Down();
    ClosePop();
}

void DrawGoldToMoneyScreen::ClosePop() {
    ClosePopUp();
}

}  // namespace Economy
