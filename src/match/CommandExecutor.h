#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "match/ContinueModeGame.h"
#include "match/ICommand.h"

namespace ManagerUtils {

// Runs the player's commands and keeps the undoable ones, last on top. An undone command waits
// to be run again (redo) until the next undoable command is run.
class CommandExecutor {
public:
    // Runs `command`; with canUndo it goes on the undo stack and the undone commands are
    // forgotten (a new move ends the redo).
    void Execute(CommandPtr command, bool canUndo);
    // Takes back the top command and drops the match save's last step; both wait for a redo.
    // Misuse ("no commands found") on an empty stack: test HasCommands first.
    void Unexecute();
    // Runs the last undone command again and gives the match save its step back. Misuse ("no
    // commands found") when none waits: test CanRedo first.
    void Reexecute();
    bool HasCommands() const { return !executedCommands.empty(); }
    bool CanRedo() const { return !undoneCommands.empty(); }
    // Forgets both stacks without taking anything back (a new deal).
    void Reset() {
        ++revision_;
        executedCommands.clear();
        undoneCommands.clear();
    }
    // Counts every run, undo, redo and reset: a reader that saw the same revision saw the same
    // stacks.
    std::uint64_t Revision() const { return revision_; }

    struct Undone {
        CommandPtr command;
        std::optional<DataCardResume> step;
    };
    std::vector<CommandPtr> executedCommands;
    std::vector<Undone> undoneCommands;

private:
    std::uint64_t revision_ = 0;
};

}  // namespace ManagerUtils
