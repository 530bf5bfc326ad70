/*
 * Answers the game's device requests through the data folder, URL opener and engine it holds by
 * reference. The device id comes from memory, else from its file, else from fresh random words,
 * and is then kept in memory for later calls.
 */
#include "platform/device/DeviceServices.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Platform {

DeviceServices::DeviceServices(DataFolder& data, IDateTimeSource& clock, IUrlOpener& opener,
                               Engine& engine)
    : data_(data), clock_(clock), opener_(opener), engine_(engine) {}

// Upper-case digits fail too, so a readable file in any other form counts as holding no id and is
// overwritten.
bool DeviceServices::ValidId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

const std::string& DeviceServices::DeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    std::string stored;
    // A disk that does not let the id be read may still hold it: it is not written over.
    const bool unreadable = data_.Read(kDeviceIdFile, stored).storageError();
    // The id is stored with a newline, which would make 33 characters and fail the length check.
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r'))
        stored.pop_back();
    if (ValidId(stored)) {
        deviceId_ = stored;
        return deviceId_;
    }
    // std::random_device reads the kernel's random source on Linux and Android.
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Each word gives eight digits, lowest four bits first: 0x0000001f adds "f1000000".
        std::uint32_t word = random();
        for (int k = 0; k < 8; ++k) {
            id.push_back(kHex[word & 0xf]);
            word >>= 4;
        }
    }
    if (unreadable)
        Log::Error("the device id cannot be read; another holds for this run only");
    else if (!data_.WriteTextAtomic(kDeviceIdFile, id + "\n"))
        Log::Error("the device id could not be stored; it holds for this run only");
    // Kept even when storing failed, so the id stays the same within the run.
    deviceId_ = id;
    return deviceId_;
}

void DeviceServices::MoveToBackground() {
    if (background_) {
        background_();
        return;
    }
    engine_.NotifyFocus(false);
    engine_.NotifyPause(true);
}

void DeviceServices::Quit() {
    engine_.Quit();
}

}  // namespace Platform
