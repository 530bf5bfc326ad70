#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

class StageManager;

// Turns what the menu, the settings screen, the calendar and the stage controller ask for into
// operations on the match: a new deal, a replay, the way back to the menu, and the windows
// opened from the table. A component of the stage scene; when the scene starts it opens the
// first deal at the end of its first frame, leaving open any window shown by then.
//
// `stageManager` is set by the scene builder; without it the match operations do nothing.
class GameFlowDispatcher : public Platform::Component {
public:
    // The dispatcher of the stage in play; null when there is none.
    static GameFlowDispatcher* Instance() { return instance_; }

    StageManager* stageManager = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void NewGame();
    void FromManagerToNewGame();
    void RestartGame();
    void FromManagerToRestartGame();
    void PauseGame();
    void ContinueGame() {}
    void FromManagerToMenu();
    void FromManagerToSettings();
    void FromManagerToSkinShop();
    void FromManagerToLuckPanel();
    void FromMenuToGame();
    void FromMenuToSettings();
    void FromCalendarToGame();
    void FromSettingsToGame();

private:
    Platform::Routine OpenFirstDeal();
    // Out of the menu into play: the first deal unless a match is already going.
    void EnterGame();

    static GameFlowDispatcher* instance_;
};
