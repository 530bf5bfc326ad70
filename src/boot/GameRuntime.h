#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/core/AppConfig.h"
#include "frame/core/AppContext.h"

namespace Platform {
class Engine;
class IDateTimeSource;
class IFileSystem;
class IHttpTransport;
class IUrlOpener;
class SystemDateTime;
class SystemUrlOpener;
}  // namespace Platform

namespace Frame {

// The game's one entry: owns the platform services the game runs on (data folder, preferences,
// resources, device, HTTP, audio, configuration), registers the scenes and loads the entry
// scene, whose "_MainGameEntry" starts everything. The same with a window or headless.
//
//     Platform::HeadlessRunner runner;   // or the window backend's engine
//     Frame::GameRuntime game(runner.engine(), {.dataDir = dir, .assetsDir = assets});
//     if (!game.Start()) return 1;
//     runner.RunFor(3);
//
// Destroying it shuts the engine down first (the managers save on the way out) and then lets go
// of every process-wide object of the game, so another game can be started in the same process.
class GameRuntime {
public:
    static constexpr const char* kEntryScene = "Entry";

    struct Options {
        std::filesystem::path dataDir;
        std::filesystem::path assetsDir;
        // Test seams; the real ones when null.
        Platform::IDateTimeSource* dates = nullptr;
        // The data folder's files (a fault-injecting one in tests); must outlive the runtime.
        Platform::IFileSystem* files = nullptr;
        std::unique_ptr<Platform::IHttpTransport> transport;
        bool audio = true;
        // Configuration over the file and the environment (e.g. from the command line).
        std::map<std::string, std::string> config;
        std::function<const char*(const char*)> getenv;
        // Builds the stage scene's content; the default places the safe-area layout and the
        // loading cover.
        std::function<void(Platform::Engine&)> stageBuilder;
    };

    GameRuntime(Platform::Engine& engine, Options options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Registers the scenes and loads the entry scene. False (logged) when the data folder or the
    // preferences cannot be opened.
    bool Start();

    AppContext& context() { return context_; }
    // Deletes every record of `context`: each preference (committed) and each file of the data
    // folder but the configuration (solitaire.conf, a deployment's, not the player's) and the
    // folder's lock.
    static void EraseRecords(AppContext& context);
    const AppConfig& config() const { return config_; }
    // Whether this start found the preferences database damaged and set it aside.
    bool prefsDamaged() const { return prefsDamaged_; }

    // Drops every process-wide object of the game (singletons, managers, flags).
    static void ReleaseStatics();

private:
    Platform::Engine& engine_;
    Options options_;
    AppConfig config_;
    AppContext context_;
    struct Owned;
    std::unique_ptr<Owned> owned_;
    bool prefsDamaged_ = false;
};

}  // namespace Frame
