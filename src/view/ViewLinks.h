#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/HookTable.h"

class CardItem;

// What the table view reads of the match and asks of the display, without depending on either:
// the stage's builder (and later the stage controller, the match save and the display) fills
// these in. An empty hook does nothing; hookTable() says which ones the booted game must set.
struct ViewLinks {
    // The match save: a match is loaded and play may go on (draws and spacing follow the
    // table); a saved match waits to be laid out; a saved layout is being laid out now.
    bool loadSuccess = false;
    bool isDataInMatch = false;
    bool mIsLadingContinueMatchData = false;
    // The stage controller is dealing; whether red cards show their cash.
    bool isDealing = false;
    bool showMoney = false;

    // The display's input shields: the table shield (triggerLess) and the full one.
    std::function<void(bool)> setTableShield;
    std::function<void(bool)> setFullShield;
    // Raises the full shield so that a tap on it runs `tap` (lowered by setFullShield(false)).
    std::function<void(std::function<void()> tap)> raiseFullShieldWithTap;
    // The display's action buttons take presses or not; the auto-complete button is shown.
    std::function<void(bool)> setActionButtonsInteractive;
    // The display's replay layout (top panel hidden, replay controls in place of the buttons).
    std::function<void(bool)> setSolutionLayout;
    std::function<void(bool)> showAutoCompleteButton;
    std::function<void()> updateGameMode;
    // The settings' move-and-time and score switches reach the display's bars.
    std::function<void(bool isMoveTime, bool isMoveTime2, bool isScore)> setBarsVisibility;
    // The lowest screen row (pixels from the top) a column's cards may reach: the top of the
    // display's bottom band. Empty, or no value, means the bottom edge of the screen.
    std::function<std::optional<float>()> tableFloor;
    // Stores the settings record (after the deal resets the recycle count).
    std::function<void()> saveSettings;
    // The match save stores the table after a landing (the two pile roots touched).
    std::function<void(CardItem* rootFrom, CardItem* rootTo)> saveTable;
    // The match save lays out the saved match instead of a deal.
    std::function<void()> loadContinueMatch;
    // A special card was turned face up outside a deal or a resume: offer its reward.
    std::function<void(CardItem& card)> offerSpecialReward;
    // The stage's art draws the felt, the backs and the faces again when the player record's
    // skin selection is no longer the one they were drawn in (the cards then take the new
    // pictures); nothing when it still is.
    std::function<void()> drawChosenSkins;
    // Whether the rules let card `id` be laid on the card or pile `target`: the pile a dragged
    // card would land on is highlighted; empty, nothing is.
    std::function<bool(std::int32_t id, std::int32_t target)> canAttach;

    // Every hook above, for the wiring check; a hook added here goes into it too.
    Platform::HookTable hookTable() const {
        using Platform::Required;
        return {"ViewLinks",
                {
                    Required("setTableShield", setTableShield),
                    Required("setFullShield", setFullShield),
                    Required("raiseFullShieldWithTap", raiseFullShieldWithTap),
                    Required("setActionButtonsInteractive", setActionButtonsInteractive),
                    Required("setSolutionLayout", setSolutionLayout),
                    Required("showAutoCompleteButton", showAutoCompleteButton),
                    Required("updateGameMode", updateGameMode),
                    Required("setBarsVisibility", setBarsVisibility),
                    Required("tableFloor", tableFloor),
                    Required("saveSettings", saveSettings),
                    Required("saveTable", saveTable),
                    Required("loadContinueMatch", loadContinueMatch),
                    Required("offerSpecialReward", offerSpecialReward),
                    Required("drawChosenSkins", drawChosenSkins),
                    Required("canAttach", canAttach),
                }};
    }
};
