#pragma once

#include "frame/core/IMessage.h"

namespace Frame {

// Adds the four managers to the host object, in order: clock, services hub, network manager,
// game manager. Each is alive (its creation hook has run) before the next is added.
class StartUpCommand : public ControllerCommand {
public:
    void Execute(const IMessage& message) override;
};

}  // namespace Frame
