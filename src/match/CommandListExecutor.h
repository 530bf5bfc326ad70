#pragma once

#include <cstdint>
#include <vector>

#include "match/ICommand.h"

namespace ManagerUtils {

// A queue of commands run one at a time and never undone (hint flights, a solution replay).
class CommandListExecutor {
public:
    void Add(CommandPtr command) { listCommands.push_back(std::move(command)); }
    bool HasNext() const { return iterator < static_cast<std::int32_t>(listCommands.size()); }
    // Runs the next command. Misuse ("no next command") when there is none.
    void ExecuteNext();
    void Reset() {
        listCommands.clear();
        iterator = 0;
    }

    std::int32_t iterator = 0;
    std::vector<CommandPtr> listCommands;
};

}  // namespace ManagerUtils
