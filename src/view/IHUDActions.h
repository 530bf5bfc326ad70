#pragma once

#include <cstdint>

// What the heads-up display's buttons ask of the stage controller. Main thread only.
class IHUDActions {
public:
    virtual ~IHUDActions() = default;

    virtual void OnBackToMenuPressed() = 0;
    virtual void OnOptionsPressed() = 0;
    virtual void OnSkinShopPressed() = 0;
    virtual void OnSolutionPressed() = 0;
    virtual void OnNewGamePressed() = 0;
    virtual void OnRestartPressed() = 0;
    virtual void OnHintsPressed() = 0;
    virtual void OnUndoPressed() = 0;
    virtual void OnMagicBanPressed() = 0;
    virtual void OnLuckPanelPressed() = 0;
    // True while the undo stack holds a step.
    virtual bool CheckCanUndoCommands() = 0;
    virtual void OnNoUsefulHintsPressed() = 0;
    virtual void OnExitSolution() = 0;
    // 0.7 s after an undo or a wand move, decides again whether the auto-complete offer holds.
    virtual void VisibleButtonComplete() {}
    // Whether the deal on the table is won (its win seen or about to be).
    virtual bool DealIsWon() { return false; }
    // Whether a hint is there to show.
    virtual bool HasHint() { return true; }
    // The auto-complete button: the table plays itself out.
    virtual void OnAuto() {}
    // Whether the table may play itself out now (every column card face up).
    virtual bool CanAutoComplete() { return true; }
    // True while an undone step waits to be played again (no move made since the undo).
    virtual bool CheckCanRedoCommands() { return false; }
    // Plays the last undone step again; nothing when none waits.
    virtual void OnRedoPressed() {}
    // The wand turned card `id` up and lifted it over the cards that lay on it: the engine
    // does the same, so that only this card moves when it is played.
    virtual void OnMagicWandLift(std::int32_t /*id*/) {}
    // Plays the card the wand lifted to its foundation, whatever the tap-to-move setting says.
    // Any other card, or no lifted card, changes nothing.
    virtual void PlayMagicWandCard(std::int32_t /*id*/, std::int32_t /*parent_id*/) {}
};
