/*
 * Moves commands between a done and an undone stack, carrying each undone command's match-save
 * step along so a redo can give it back.
 */
#include "match/CommandExecutor.h"

#include "match/ContinueModeGame.h"

namespace ManagerUtils {

void CommandExecutor::Execute(CommandPtr command, bool canUndo) {
    ++revision_;
    command->execute();
    // A command without undo touches neither stack, so a waiting redo survives it.
    if (!canUndo) return;
    executedCommands.push_back(std::move(command));
    undoneCommands.clear();
}

void CommandExecutor::Unexecute() {
    if (executedCommands.empty()) CommandMisuse("no commands found");
    ++revision_;
    // Off the stack first: a command that fails halfway must not be taken back twice.
    CommandPtr top = std::move(executedCommands.back());
    executedCommands.pop_back();
    top->unexecute();
    // Stays empty without a match save or recorded steps; the redo then adds none.
    std::optional<DataCardResume> step;
    if (ContinueModeGame::instance) step = ContinueModeGame::instance->UndoCardInMatch();
    undoneCommands.push_back({std::move(top), step});
}

void CommandExecutor::Reexecute() {
    if (undoneCommands.empty()) CommandMisuse("no commands found");
    ++revision_;
    Undone next = std::move(undoneCommands.back());
    undoneCommands.pop_back();
    // Already popped, so a command that throws here ends up on neither stack.
    next.command->execute();
    executedCommands.push_back(std::move(next.command));
    if (next.step && ContinueModeGame::instance)
        ContinueModeGame::instance->RedoCardInMatch(*next.step);
}

}  // namespace ManagerUtils
