#pragma once

#include <vector>

#include "match/ICommand.h"

namespace ManagerUtils {

// Runs the player's commands and keeps the undoable ones, last on top.
class CommandExecutor {
public:
    // Runs `command`; with canUndo it goes on the undo stack.
    void Execute(CommandPtr command, bool canUndo);
    // Takes back the top command and drops the match save's last step. Misuse ("no commands
    // found") on an empty stack: test HasCommands first.
    void Unexecute();
    bool HasCommands() const { return !executedCommands.empty(); }
    // Forgets the stack without taking anything back (a new deal).
    void Reset() { executedCommands.clear(); }

    std::vector<CommandPtr> executedCommands;
};

}  // namespace ManagerUtils
