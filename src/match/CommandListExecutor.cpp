#include "match/CommandListExecutor.h"

namespace ManagerUtils {

void CommandListExecutor::ExecuteNext() {
    if (!HasNext()) CommandMisuse("no next command");
    // Advance first: a command that throws is not run again on the next frame.
    CommandPtr next = listCommands[static_cast<std::size_t>(iterator++)];
    next->execute();
}

}  // namespace ManagerUtils
