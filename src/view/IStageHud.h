#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the stage controller and its match logic show on the heads-up display. The display
// implements it; the controller works without one (every call is then skipped). Main thread only.
class IStageHud {
public:
    virtual ~IStageHud() = default;

    // A deal is laid out: the bars are reset and the daily progress shown. `firstDeal` says it
    // is the deal a start lays out by itself (the only one the guide belongs to); every later
    // one was asked for.
    virtual void InitData(bool firstDeal) = 0;
    virtual void SetMove(std::int32_t move) = 0;
    virtual void SetTime(std::int32_t seconds) = 0;
    virtual void SetScore(std::int32_t score) = 0;
    virtual void SetGold(std::int64_t gold) = 0;
    virtual void SetCash(float cash) = 0;
    virtual void SetUnDoTime(std::int32_t value) = 0;
    virtual void SetMagicBanTime(std::int32_t value) = 0;
    // Today's won deals, with the daily boxes they open.
    virtual void SetDialyProgress(std::int32_t wins) = 0;
    // The floating score `value` over the card or pile `whereID`.
    virtual void ShowAddScoreAni(std::int32_t value, std::int32_t whereID) = 0;
    // Shows or hides the auto-complete buttons.
    virtual void VisibleButtonComplete(bool visible) = 0;
    // Raises the input shield over the table (isFull) or over the table only; `action` (may be
    // empty) runs when the player touches the shield. Never lowers a shield.
    virtual void setTrigger(bool isFull, std::function<void()> action) = 0;
    // Lowers the input shield.
    virtual void HideTrigger() = 0;
    // A wand move is in progress: the next tap plays the wand's card without a rule check.
    virtual bool IsMagicWand() const = 0;
    virtual void SetMagicWand(bool value) = 0;
    // The number of the deal in play (1-based, in its deal file); 0 when it is not known.
    virtual void SetDealNumber(std::int32_t /*number*/) {}
    // Whether the deal can still be won from the table: `word` takes the mode word's place
    // ("Winnable", "Can't be won from here"; empty gives the mode word back) and `note` follows
    // the deal number (how many undos bring back a winnable table).
    virtual void ShowWinnable(const std::string& /*word*/, const std::string& /*note*/) {}

    // The end of a deal and the solution replay. Empty by default, so a display that has not
    // taken them up yet still builds and simply shows nothing for them.
    //
    // Shows or hides the whole layout of the current orientation (hidden while the win and the
    // result window are on screen).
    virtual void VisibleLayout(bool /*visible*/) {}
    // Swaps the bars to the replay controls (pause, play, x2, x3, exit) and back.
    virtual void SetSolutionLayout(bool /*isSet*/) {}
    // The flying gift box: hidden with its schedule cancelled, or hidden and scheduled anew.
    virtual void HideFlyGift() {}
    virtual void RestFlyGift() {}
};
