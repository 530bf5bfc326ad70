#pragma once

#include <vector>

#include "engine/ContractCommand.h"
#include "platform/routines/Routine.h"

class StageManager;

// The solution replay on the stage: the deal's stored line dealt again from its start, or a
// winning line from the table as it stands (the moves made kept), played through the stage's
// list player with its pause and pace buttons, and its closing dialog ("New Game" or
// "Restart"). While it plays the table takes no gesture, hint or undo. Its routine runs on the
// stage ("ShowSolution"). Main thread only.
class SolutionReplay {
public:
    explicit SolutionReplay(StageManager& stage) : stage_(stage) {}

    // The replay button: nothing while a replay plays; a deal whose solution needs more
    // recycles than the scoring allows is refused; with moves made, a line from here when one
    // is known, else a question first, since the deal in progress starts over.
    void OnSolutionPressed();
    // Deals the deal again and plays its solution.
    void StartSolution();
    // Plays a winning line from the table as it stands; false, doing nothing, while no such
    // line is known.
    bool StartSolutionFromHere();
    Platform::Routine ShowSolution();
    // Stops a replay in any state: its routine, its list and its gesture block.
    void EndSolution();
    void PopUpExitSolution();
    void OnSolutionNewGame();
    // The same deal again, without the replay; the deal pair stays saved.
    void OnSolutionRestart();
    void OnExitSolution();
    void OnPauseSolution();
    // True from the replay's start until its dialog is answered or another deal begins.
    bool Playing() const { return playing_; }

private:
    StageManager& stage_;
    bool playing_ = false;
    // The line the replay plays from the table as it stood; empty for the stored solution.
    std::vector<SolitaireEngine::ContractCommand> fromHere_;
};
