#pragma once

#include "boot/GameMode.h"

namespace Frame {

// The landscape game mode: only its (empty) user interface; nothing chooses it today.
class StageHorizontalMode : public GameMode {
public:
    static constexpr const char* kObjectName = "StageHorizontalMode";
};

}  // namespace Frame
