#pragma once

#include <optional>
#include <string>

#include "app/stage/StageScene.h"
#include "boot/GameRuntime.h"

namespace Platform {
struct AppContext;
}

namespace App {

// The game's runtime options: the data folder of the --data-dir option (or the default), the
// shipped assets, the loading window's look and the stage scene's play with the command line's
// deal options. For the program and for tests that boot the whole game.
Frame::GameRuntime::Options GameOptions(const std::optional<std::string>& dataDir,
                                        const StageOptions& stage = {});

// What is wrong with the command line's --deal: the shipped deal file of the draw mode (both
// files when the draw mode is the stored one) must hold pair K. Empty when it is fine.
std::string CheckDealOption(const StageOptions& stage);

// Starts the game itself on the program host: the game's start-up runs (entry object,
// managers, data, the loading window) and the stage scene opens behind the loading window,
// with the first deal dealt. Returns false, logged, when the game cannot start (no data folder,
// no preferences).
bool StartGame(Platform::AppContext& app, const std::optional<std::string>& dataDir,
               const StageOptions& stage = {});

}  // namespace App
