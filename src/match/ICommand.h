#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"

namespace ManagerUtils {

// One undoable change of the table. execute and unexecute are exact mirrors, so a nested
// command can be taken back by walking it backwards.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void execute() = 0;
    virtual void unexecute() = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

// Misuse of the command queue: logged and raised as std::logic_error with the fixed message.
[[noreturn]] inline void CommandMisuse(const char* message) {
    Platform::Log::Error("{}", message);
    throw std::logic_error(message);
}

// Two commands run as one: command1 then command2, undone in the reverse order. command2 may be
// null and is then skipped both ways. Pairs nest, so one player action is a small tree.
class CommandsPair final : public ICommand {
public:
    CommandsPair(CommandPtr first, CommandPtr second)
        : command1(std::move(first)), command2(std::move(second)) {}

    void execute() override {
        command1->execute();
        if (command2) command2->execute();
        executed = true;
    }
    void unexecute() override {
        if (command2) command2->unexecute();
        command1->unexecute();
        executed = false;
    }

    bool executed = false;
    CommandPtr command1;
    CommandPtr command2;
};

inline CommandPtr Pair(CommandPtr first, CommandPtr second) {
    return std::make_shared<CommandsPair>(std::move(first), std::move(second));
}

}  // namespace ManagerUtils
