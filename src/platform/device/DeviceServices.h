#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/device/IDateTimeSource.h"
#include "platform/device/IUrlOpener.h"

namespace Platform {

class DataFolder;
class Engine;

// What the game asks of the device: its unique id, the local date and time, opening a link,
// going to the background and quitting. Main thread only.
class DeviceServices {
public:
    // The name of the file in the data folder that keeps the device id.
    static constexpr const char* kDeviceIdFile = "device_id";

    // All four must outlive this object.
    DeviceServices(DataFolder& data, IDateTimeSource& clock, IUrlOpener& opener, Engine& engine);

    // A random 128-bit id as 32 lower-case hex digits, made on the first call of the first run
    // and kept in the data folder, so every later run gets the same one. When it cannot be
    // stored the id still holds for this run (with a logged error) and a new one is tried next.
    const std::string& DeviceId();

    std::int64_t NowUnixMillis() const { return clock_.NowUnixMillis(); }
    LocalDateTime LocalNow() const { return clock_.LocalNow(); }
    const IDateTimeSource& clock() const { return clock_; }

    // Hands the link to the system (see SystemUrlOpener for what is refused).
    bool OpenUrl(const std::string& url) { return opener_.Open(url); }

    // Sends the game to the background. The window backend installs a handler that minimises
    // its window (which then reports focus and pause through the engine); without one the game
    // is told directly that it lost focus and paused.
    void MoveToBackground();
    void SetBackgroundHandler(std::function<void()> handler) { background_ = std::move(handler); }
    // Quits at the end of the frame (see Engine::Quit).
    void Quit();

private:
    static bool ValidId(const std::string& id);

    DataFolder& data_;
    IDateTimeSource& clock_;
    IUrlOpener& opener_;
    Engine& engine_;
    std::function<void()> background_;
    std::string deviceId_;
};

}  // namespace Platform
