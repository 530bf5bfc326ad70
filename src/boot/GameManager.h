#pragma once

#include "frame/core/EventDispatcher.h"

namespace Frame {

// The game's manager: when it comes to life it starts the services hub, the clock, the
// network manager and then the application.
class GameManager : public ManagerBase<GameManager> {
public:
    static GameManager* Instance();
    void Init();

protected:
    void Awake() override { Init(); }
};

}  // namespace Frame
