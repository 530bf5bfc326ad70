#pragma once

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
};
