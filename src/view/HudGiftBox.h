#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/RectLayout.h"

namespace Platform {
class Component;
class GameObject;
namespace UI {
class RectTransform;
}  // namespace UI
}  // namespace Platform

class CardItem;
class HideBottomPanelAnim;
class SolitaireStageViewHelperClass;

// The flying gift box: an object with an Economy::FlyBoxGift and its Body2D that takes off over
// the table every 30 s while today's gold cap is not reached, kept inside the table of the
// current layout and off its cards. Its schedule runs on `host`'s named calls ("ShowFlyGift"),
// so it ends with the host. Main thread only.
class HudGiftBox {
public:
    static constexpr double kShowSeconds = 30;
    static constexpr std::int64_t kMaxGoldFromCurDay = 10000;

    // What the box flies between, per layout (portrait, landscape): the band along the bottom,
    // the band along the top, and the landscape button rail, all optional.
    struct Table {
        std::array<Platform::UI::RectTransform*, 2> floor{};
        std::array<Platform::UI::RectTransform*, 2> ceiling{};
        const HideBottomPanelAnim* rail = nullptr;
    };

    explicit HudGiftBox(Platform::Component& host) : host_(host) {}

    // The box (null for none) and the table it flies over.
    void Attach(Platform::GameObject* box, const Table& table) {
        box_ = box;
        table_ = table;
    }
    Platform::GameObject* box() const { return box_; }
    // The cards it keeps off; null for a bare display.
    void Bind(const SolitaireStageViewHelperClass* view) { view_ = view; }
    void SetPortrait(bool portrait) { portrait_ = portrait; }
    // Whether the box takes off on its schedule; a scripted run keeps it on the ground, where
    // it cannot take the gestures meant for the cards.
    void SetFlies(bool flies) { flies_ = flies; }

    // Below today's gold cap the box starts a new flight from the middle of the table and the
    // next one is due in 30 s; at the cap nothing flies and the schedule ends.
    void Show();
    // Hides the box and starts the 30 s over.
    void Rest();
    // Hides the box and ends the schedule.
    void Hide();
    // Keeps the flight inside the table of the current layout and off its cards: between the
    // lowest card or pile over its lane and the bottom band, beside the landscape side blocks
    // (the foundations, the stock with its waste, the button rail), the whole box on the
    // screen. A box outside is put back on the edge. With no such room it waits out of sight.
    void UpdateBounds();
    // The same, only when something the bounds are made of has moved since they were last
    // kept up (the cards, the piles, the bands, the rail, the layout, the screen): what the
    // display's every frame of a flight calls.
    void UpdateBoundsOnChange();
    // Hides the box's pictures while a card is dragged (the box stays where it is).
    void Veil(bool veiled);
    // The box's body bounds, in the box's parent's units; none without a box. `room` is set to
    // false when the table leaves no place for the whole box off the cards.
    std::optional<Platform::UiRect> Bounds(bool* room = nullptr) const;

private:
    // The piles and the cards the box keeps off.
    std::vector<const CardItem*> Piles() const;
    // A hash of where every object the bounds are made of lies.
    std::size_t Footprint() const;

    Platform::Component& host_;
    Platform::GameObject* box_ = nullptr;
    Table table_;
    const SolitaireStageViewHelperClass* view_ = nullptr;
    bool portrait_ = true;
    bool flies_ = true;
    bool veiledForDrag_ = false;
    bool outOfRoom_ = false;
    std::size_t footprint_ = 0;
    bool boundsKnown_ = false;
};
