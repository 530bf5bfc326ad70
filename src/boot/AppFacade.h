#pragma once

#include "frame/core/Facade.h"
#include "frame/core/Singleton.h"

namespace Frame {

// The application's facade: the frame's facade with the start-up command.
class AppFacade : public Facade, public Singleton<AppFacade> {
public:
    AppFacade() { InitFramework(); }
    using Singleton<AppFacade>::Instance;

    // Sends "StartUp" and removes its command, so start-up runs once.
    void StartUp();

protected:
    void InitFramework() override;
};

}  // namespace Frame
