/*
 * Carries out commands by passing stored ids and flags to the stage controller or the table view.
 * Undo works from the same fields, fixed at construction, so no state is read back from the
 * receiver. The executed mark changes after the receiver's call returns, so a call that throws
 * leaves it as it was. Only MoveCardCommand tests that mark before acting.
 */
#include "match/Commands.h"

#include "match/ContinueModeGame.h"
#include "match/IManagerBaseCommands.h"
#include "view/IViewBaseCommands.h"

namespace ManagerUtils {

void MoveCardSolitCommand::execute() {
    manager_->Move(id, dest_id);
    executed = true;
}
void MoveCardSolitCommand::unexecute() {
    manager_->Move(id, parent_id);
    executed = false;
}

void MoveCardCommand::execute() {
    if (executed) CommandMisuse("Cant execute command already executed");
    if (ContinueModeGame::IsMatchLoaded()) viewer_->MoveCard(id, dest_id, animation, false);
    // Set even when the flight was skipped, so that a later undo of a rebuilt step passes its
    // check.
    executed = true;
}
void MoveCardCommand::unexecute() {
    if (!executed) CommandMisuse("Cant undo command not executed yet");
    viewer_->MoveCard(id, parent_id, animation, false);
    executed = false;
}

void TurnCardSolitCommand::execute() {
    manager_->TurnCard(id);
    executed = true;
}
void TurnCardSolitCommand::unexecute() {
    // The engine call takes no face, so the same call serves both ways; a second execute would
    // flip the card back.
    manager_->TurnCard(id);
    executed = false;
}

void TurnCardCommand::execute() {
    viewer_->TurnCard(id, true);
    executed = true;
}
void TurnCardCommand::unexecute() {
    // With open false, execute shows the face and this hides it again; with open true the card
    // stays face up.
    viewer_->TurnCard(id, open);
    executed = false;
}

void ShiftDeckSolitCommand::execute() {
    manager_->ShiftDeck();
    executed = true;
}
void ShiftDeckSolitCommand::unexecute() {
    manager_->UndoShiftDeck();
    executed = false;
}

void ShiftDeckCommand::execute() {
    viewer_->ShiftDeck(forward);
    executed = true;
}
void ShiftDeckCommand::unexecute() {
    viewer_->ShiftDeck(!forward);
    executed = false;
}

void TurnDeckSolitCommand::execute() {
    manager_->ReverseDeck(false);
    executed = true;
}
void TurnDeckSolitCommand::unexecute() {
    manager_->ReverseDeck(true);
    executed = false;
}

void TurnDeckCommand::execute() {
    viewer_->TurnDeck(forward);
    executed = true;
}
void TurnDeckCommand::unexecute() {
    viewer_->TurnDeck(!forward);
    executed = false;
}

void ScoringCommand::execute() {
    manager_->Score(score);
    if (whereID != 0) manager_->ShowAddScoreAni(whereID, score);
    executed = true;
}
void ScoringCommand::unexecute() {
    // A score of 10 goes back as -10, with nothing floated over the table.
    manager_->Score(-score);
    executed = false;
}

void SetThronCradCommand::execute() {
    manager_->SetThronCardMove(id, true);
    executed = true;
}
void SetThronCradCommand::unexecute() {
    manager_->SetThronCardMove(id, false);
    executed = false;
}

void SetCommunityCardCommand::execute() {
    manager_->SetCommunityCardMove(id, true);
    executed = true;
}
void SetCommunityCardCommand::unexecute() {
    manager_->SetCommunityCardMove(id, false);
    executed = false;
}

void ShakeCardCommand::execute() {
    viewer_->ShakeCard(id);
}
void ShakeCardCommand::unexecute() {
    // A shake must be executed with canUndo false, or a later Unexecute would reach this.
    CommandMisuse("Shake can't be unexecuted!");
}

void MoveHintCommand::execute() {
    viewer_->MoveCard(id, dest_id, true, true);
}

}  // namespace ManagerUtils
