#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace Platform {
class Component;
namespace UI {
class RectTransform;
}  // namespace UI
}  // namespace Platform

class IHUDActions;
class SolitaireStageViewHelperClass;

// The magic wand: it turns up the lowest buried card a foundation needs, lifts it over its
// column (in the view and, through the controller, in the engine) and plays it a moment later.
// Its delayed play runs on `host`'s named calls ("RunMagic"), so it ends with the host. Main
// thread only.
class HudWand {
public:
    static constexpr std::int32_t NULL_CARD = -1;
    static constexpr double kRunMagicDelay = 0.2;
    // The wand's button wobbles this long when it finds nothing to dig out.
    static constexpr double kShakeSeconds = 0.45;

    struct Widgets {
        // The wand button's icon of the portrait and of the landscape layout.
        std::array<Platform::UI::RectTransform*, 2> icons{};
    };

    explicit HudWand(Platform::Component& host) : host_(host) {}

    void Attach(Widgets widgets) { w_ = widgets; }
    const Widgets& widgets() const { return w_; }
    // The table it digs in and the controller that plays the card; either may be null.
    void Bind(SolitaireStageViewHelperClass* view, IHUDActions* actions) {
        view_ = view;
        actions_ = actions;
    }

    // The card the wand turns up: the lowest needed card (rank first, then suit 0..3) that
    // lies face down in a column. `foundationCounts` are the cards on -101..-104; `buried`
    // tells whether a card lies face down in a column. NULL_CARD when there is none.
    static std::int32_t FindCard(const std::array<int, 4>& foundationCounts,
                                 const std::function<bool(std::int32_t)>& buried);

    // Lifts the card and plays it kRunMagicDelay later. False when a card is already lifted,
    // there is no table or none is buried.
    bool Lift();
    // Wobbles the wand's button in every layout: the press was heard and found nothing.
    void Shake();
    bool Active() const { return active_; }
    // Clearing it also drops a lifted card that was not played yet.
    void SetActive(bool value);
    // The card the wand lifted, until it is played; NULL_CARD when none.
    std::int32_t LiftedCard() const { return lifted_; }

private:
    void Run();

    Platform::Component& host_;
    Widgets w_;
    SolitaireStageViewHelperClass* view_ = nullptr;
    IHUDActions* actions_ = nullptr;
    bool active_ = false;
    std::int32_t lifted_ = NULL_CARD;
};
