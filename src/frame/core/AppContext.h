#pragma once

namespace Platform {
class Engine;
class DataFolder;
class Preferences;
class Resources;
class DeviceServices;
class IDateTimeSource;
class HttpClient;
class AudioPlayer;
}  // namespace Platform

namespace Frame {

class AppConfig;

// What the game's managers reach the platform through: set up by the runtime before the entry
// scene loads and cleared when it ends. Non-owning; every pointer but audio must be set while a
// game runs (audio may be null: the game then plays silently).
struct AppContext {
    Platform::Engine* engine = nullptr;
    Platform::DataFolder* data = nullptr;
    Platform::Preferences* prefs = nullptr;
    Platform::Resources* resources = nullptr;
    Platform::DeviceServices* device = nullptr;
    Platform::HttpClient* http = nullptr;
    Platform::AudioPlayer* audio = nullptr;
    const AppConfig* config = nullptr;
    // Every record was deleted by the player's (developer's) choice: the runtime deletes them
    // again once the shut-down has made its last save, so nothing is written back.
    bool eraseRecordsAtExit = false;

    // The context of the running game; throws std::logic_error when none is installed.
    static AppContext& Current();
    static bool Installed();
    static void Install(AppContext* context);
};

}  // namespace Frame
