#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "economy/SkinItem.h"
#include "frame/windows/UIBase.h"
#include "platform/core/Handle.h"
#include "platform/core/HookTable.h"
#include "platform/events/Event.h"

namespace Platform::UI {
class Toggle;
}
namespace Shell {
struct SkinData;
}

namespace Economy {

// The skin shop: three pages of rows (card backs, card faces, table backgrounds) behind three
// tabs, built once from the catalogue (Shell::ImageSettings) when the window first starts.
class SkinShopScreen : public Frame::UIBase {
public:
    // A skin of the page was put on: every row of that page follows the selection.
    static Platform::Event<eSkinShopCurPage>& OnSkinChangeAction();
    // The table view, when there is one: draws the felt and the backs in the selection again
    // (updateViewSettings), and every face-up card in the chosen face set (changeCardFace).
    // Set by the stage; left empty where there is no table (the gallery).
    static std::function<void()> updateViewSettings;
    static std::function<void()> changeCardFace;
    // The daily challenge's lock of the settings window, which the shop (opened from there
    // too) keeps alike: answers true when its dialog holds the shop open. Set by the stage.
    static std::function<bool()> challengeLockHolds;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"SkinShopScreen",
                {Platform::Required("updateViewSettings", updateViewSettings),
                 Platform::Required("changeCardFace", changeCardFace),
                 Platform::Required("challengeLockHolds", challengeLockHolds)}};
    }

    // Per page (indexed by eSkinShopCurPage): the page shown under its tab, where its rows go,
    // and its tab.
    std::array<Platform::Handle<Platform::GameObject>, 3> pages;
    std::array<Platform::Handle<Platform::GameObject>, 3> contents;
    std::array<Platform::Handle<Platform::UI::Toggle>, 3> tabs;
    // The template path the rows are made from.
    std::string rowTemplate;
    eSkinShopCurPage _curPage = eSkinShopCurPage::cardBack;
    bool _isInit = false;

    // Once: the card-back tab on, one row per catalogue entry on each page.
    void Init();
    SkinItem* CreateSkinItem(std::int32_t index, const Shell::SkinData& data,
                             Platform::GameObject& root, eSkinShopCurPage type);
    void Clear();
    void OnCardBackOnTrigger(bool on);
    void OnCardFontOnTrigger(bool on);
    void OnPlayBGFontOnTrigger(bool on);
    void CloseAllPage();
    // The exit button and the back key: saves, draws the table in the selection and closes.
    void OnBack();

    // The rows of a page, in catalogue order.
    std::vector<SkinItem*> Rows(eSkinShopCurPage page) const;

    void InitUI() override;

private:
    void OnTab(eSkinShopCurPage page, bool on);
    void ShowPage(eSkinShopCurPage page, bool on);
};

// The table follows the selection and the settings are stored: what applying a skin and
// leaving the shop both finish with.
void RefreshTableAndSave(bool faces);

}  // namespace Economy
