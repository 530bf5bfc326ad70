#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"

namespace Platform {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

namespace Shell {
struct SkinData;
}

namespace Economy {

// The three pages of the skin shop.
enum class eSkinShopCurPage : std::int32_t { cardBack = 0, cardFont = 1, playBG = 2 };

// One skin offered in the shop: its picture, name and description, and either the buy button
// with its price (not owned) or the apply button ("Apply", or "Applied" for the one in use).
// Buying spends gold; applying an owned skin costs a rewarded video, or nothing while videos
// are off. The row finds its parts by the child names "Icon", "Detail", "Name", "ApplyBtn",
// "BuyBtn", "BuyBtn/Number", "ApplyBtn/Number" and "ApplyBtn/Mark" (the video mark, hidden
// while videos are off) on its first set-up.
class SkinItem : public Platform::Component {
public:
    static constexpr const char* kVideoId = "ChangeSkin";
    static constexpr const char* kNotEnoughCoins = "Not enough coins";

    eSkinShopCurPage type = eSkinShopCurPage::cardBack;
    std::int32_t _index = 0;
    std::int32_t _price = 0;
    bool _ifHave = false;
    bool _isApplied = false;

    // Shows skin `index` of the page's catalogue list, owned or priced, and whether it is the
    // one in use.
    void InitDataM(std::int32_t index, const Shell::SkinData& data, eSkinShopCurPage page);
    // The buttons and the apply label from _ifHave and _isApplied.
    void RefashDetail();
    // Owned: the apply flow. Otherwise buys with enough gold (a face set is put on at once),
    // or tips "Not enough coins".
    void OnBuyBtnTrigger();
    // Plays the video "ChangeSkin" and puts the skin on when it was watched; "No Ads Now!"
    // when none can be shown. With videos off it puts the skin on at once.
    void OnApplyBtnTrigger();
    // Makes this row's skin the page's selection: every row of the page follows, the player
    // record and the settings are saved and the table is drawn in it.
    void ChangeSkin();
    // Recomputes _isApplied against the selection when the change was on this row's page.
    void CheckStage(eSkinShopCurPage page);

    // The page's selection in the player record, and whether a skin is owned.
    static std::int32_t Selected(eSkinShopCurPage page);
    static bool Owned(eSkinShopCurPage page, std::int32_t index);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    bool found_ = false;
    Platform::Handle<Platform::UI::Image> icon_;
    Platform::Handle<Platform::UI::Text> name_, detail_, price_, applyLabel_;
    Platform::Handle<Platform::GameObject> buyBtn_, applyBtn_, applyMark_;
    // Where the apply label sits beside the video mark.
    float labelX_ = 0;
    Platform::Event<eSkinShopCurPage>::Id changeSub_ = 0;
};

}  // namespace Economy
