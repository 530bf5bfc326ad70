#pragma once

#include "frame/core/Singleton.h"

namespace Frame {

// Starts and stops the three data managers.
class ManagerOfManager : public Singleton<ManagerOfManager> {
public:
    // Design tables, task progress, player data — in this order (each needs the one before).
    void InitAllManagerM();
    // Design tables, player data, task progress.
    void DestroyAllManagerM();
};

}  // namespace Frame
