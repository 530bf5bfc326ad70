#include "match/CommandExecutor.h"

#include "match/ContinueModeGame.h"

namespace ManagerUtils {

void CommandExecutor::Execute(CommandPtr command, bool canUndo) {
    command->execute();
    if (canUndo) executedCommands.push_back(std::move(command));
}

void CommandExecutor::Unexecute() {
    if (executedCommands.empty()) CommandMisuse("no commands found");
    // Off the stack first: a command that fails halfway must not be taken back twice.
    CommandPtr top = std::move(executedCommands.back());
    executedCommands.pop_back();
    top->unexecute();
    if (ContinueModeGame::instance) ContinueModeGame::instance->UndoCardInMatch();
}

}  // namespace ManagerUtils
