#pragma once

#include <optional>
#include <string>

namespace Platform {
struct AppContext;
}

namespace App {

// Starts the game itself on the program host: the game's start-up runs (entry object,
// managers, data, the loading window) and the stage scene opens behind the loading window,
// with the table drawn. `dataDir` is the --data-dir option. Returns false, logged, when the
// game cannot start (no data folder, no preferences).
bool StartGame(Platform::AppContext& app, const std::optional<std::string>& dataDir);

}  // namespace App
