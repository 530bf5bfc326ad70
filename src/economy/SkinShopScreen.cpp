/*
 * Runs the shop window's tabs, its rows and its way out. InitUI leads to Init, which wires the
 * tabs, opens the card-back page and fills the content roots from the catalogue; from then on a
 * tab event goes through OnTab to ShowPage, which swaps the visible page. A page's enum value is
 * its index into pages, contents and tabs, so the arrays must keep the enum's order. The hooks and
 * the skin-change event are static and can be reached without a screen.
 */
#include "economy/SkinShopScreen.h"

#include "economy/EconomyPopUps.h"
#include "frame/core/AppContext.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"
#include "settings/ImageSettings.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/Sound.h"

namespace Economy {

std::function<void()> SkinShopScreen::updateViewSettings;
std::function<void()> SkinShopScreen::changeCardFace;
std::function<bool()> SkinShopScreen::challengeLockHolds;

// The function-local static is built on the first call, so a subscriber gets a live event however
// early it asks, and all callers share the same one.
Platform::Event<eSkinShopCurPage>& SkinShopScreen::OnSkinChangeAction() {
    static Platform::Event<eSkinShopCurPage> event;
    return event;
}

// An empty hook is skipped and the settings are still stored. Storing needs an installed
// AppContext with a prefs object; without it only the redraw happens.
void RefreshTableAndSave(bool faces) {
    if (faces && SkinShopScreen::changeCardFace) SkinShopScreen::changeCardFace();
    if (SkinShopScreen::updateViewSettings) SkinShopScreen::updateViewSettings();
    if (Frame::AppContext::Installed())
        if (Platform::Preferences* prefs = Frame::AppContext::Current().prefs)
            Shell::PlayerPrefAPI::Set(*prefs);
}

void SkinShopScreen::InitUI() {
    Frame::UIBase::InitUI();
    Init();
}

void SkinShopScreen::Init() {
    if (_isInit) return;
    // Set before the work below, so a second InitUI neither subscribes the tabs twice nor builds
    // the rows again.
    _isInit = true;
    Clear();
    for (int p = 0; p < 3; ++p)
        if (Platform::UI::Toggle* tab = tabs[p].Get()) {
            const auto page = static_cast<eSkinShopCurPage>(p);
            // The page is captured by value, so each tab goes on reporting its own page after the
            // loop has ended.
            tab->onValueChanged.Subscribe([this, page](bool on) { OnTab(page, on); });
        }
    if (Platform::UI::Toggle* tab = tabs[0].Get()) tab->SetIsOn(true, false);
    OnCardBackOnTrigger(true);
    const Shell::ImageSettings* catalogue = Shell::ImageSettings::Instance();
    if (catalogue == nullptr) return;
    auto fill = [this](const std::vector<Shell::SkinData>& list, eSkinShopCurPage page) {
        Platform::GameObject* root = contents[static_cast<int>(page)].Get();
        if (root == nullptr) return;
        for (std::size_t i = 0; i < list.size(); ++i)
            CreateSkinItem(static_cast<std::int32_t>(i), list[i], *root, page);
    };
    fill(catalogue->backgrounds, eSkinShopCurPage::playBG);
    fill(catalogue->cardbackHiResolurions, eSkinShopCurPage::cardBack);
    fill(catalogue->cardFacesIcons, eSkinShopCurPage::cardFont);
}

SkinItem* SkinShopScreen::CreateSkinItem(std::int32_t index, const Shell::SkinData& data,
                                         Platform::GameObject& root, eSkinShopCurPage type) {
    Platform::GameObject* o = Frame::UITemplates::Instantiate(rowTemplate, &root);
    SkinItem* row = o ? o->GetComponent<SkinItem>() : nullptr;
    if (row == nullptr) return nullptr;
    o->SetName("Skin " + std::to_string(index));
    o->SetActive(true);
    row->InitDataM(index, data, type);
    return row;
}

void SkinShopScreen::Clear() {
    // Counting down from the last child keeps every remaining index valid, whether or not Destroy
    // detaches the child at once.
    for (auto& h : contents)
        if (Platform::GameObject* root = h.Get())
            for (std::size_t i = root->childCount(); i-- > 0;)
                engine().Destroy(root->child(i));
}

void SkinShopScreen::OnTab(eSkinShopCurPage page, bool on) {
    switch (page) {
        case eSkinShopCurPage::cardBack:
            OnCardBackOnTrigger(on);
            break;
        case eSkinShopCurPage::cardFont:
            OnCardFontOnTrigger(on);
            break;
        case eSkinShopCurPage::playBG:
            OnPlayBGFontOnTrigger(on);
            break;
    }
}

void SkinShopScreen::OnCardBackOnTrigger(bool on) {
    ShowPage(eSkinShopCurPage::cardBack, on);
}

void SkinShopScreen::OnCardFontOnTrigger(bool on) {
    ShowPage(eSkinShopCurPage::cardFont, on);
}

void SkinShopScreen::OnPlayBGFontOnTrigger(bool on) {
    ShowPage(eSkinShopCurPage::playBG, on);
}

void SkinShopScreen::ShowPage(eSkinShopCurPage page, bool on) {
    Shell::Sound::Instance().Up();
    // Only the tab switched on changes the view: it hides all pages and then shows its own, so the
    // order of the off and on events of two tabs does not matter.
    if (!on) return;
    CloseAllPage();
    if (auto* o = pages[static_cast<int>(page)].Get()) o->SetActive(true);
    _curPage = page;
}

void SkinShopScreen::CloseAllPage() {
    for (auto& h : pages)
        if (Platform::GameObject* o = h.Get()) o->SetActive(false);
}

void SkinShopScreen::OnBack() {
    Shell::Sound::Instance().Down();
    // While the lock holds, the shop neither saves nor closes. An empty hook counts as no lock.
    if (challengeLockHolds && challengeLockHolds()) return;
    RefreshTableAndSave(false);
    ClosePopUp();
}

std::vector<SkinItem*> SkinShopScreen::Rows(eSkinShopCurPage page) const {
    std::vector<SkinItem*> rows;
    // A page without a content root gives an empty list, and children without a SkinItem are left
    // out.
    if (Platform::GameObject* root = contents[static_cast<int>(page)].Get())
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (auto* row = root->child(i).GetComponent<SkinItem>()) rows.push_back(row);
    return rows;
}

}  // namespace Economy
