#pragma once

#include "boot/GameMode.h"
#include "platform/routines/Routine.h"

namespace Frame {

// The portrait game: shows the loading window and runs the start-up routine that restores the
// settings, name and calendar, loads the stage scene behind the window, waits for the stage's
// layout, closes the window and enters the play world.
class StageVerticalMode : public GameMode {
public:
    static constexpr const char* kObjectName = "StageVerticalMode";
    static constexpr const char* kStageScene = "StageVerticalMode";

    void Init() override;
    static Platform::Routine iLoadMap();
};

}  // namespace Frame
