/*
 * Registers a factory for the start-up command while the facade is constructed; StartUp then sends
 * the message and withdraws that registration.
 */
#include "boot/AppFacade.h"

#include "boot/StartUpCommand.h"
#include "frame/core/Names.h"

namespace Frame {

void AppFacade::InitFramework() {
    Facade::InitFramework();
    RegisterCommand(NotiConst::START_UP,
                    [] { return std::unique_ptr<ICommand>(new StartUpCommand()); });
}

void AppFacade::StartUp() {
    SendMessageCommand(NotiConst::START_UP);
    RemoveMultiCommand({NotiConst::START_UP});
}

}  // namespace Frame
