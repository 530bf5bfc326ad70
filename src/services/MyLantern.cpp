/*
 * Writes analytics events as JSON lines to a size-limited log in the data folder. Init opens the
 * gate that the three event overloads test first; they then call Send, which throws on failure,
 * and turn the exception into an error log entry. A failed event is therefore lost, but does not
 * disturb the game code that reported it.
 */
#include "services/MyLantern.h"

#include <nlohmann/json.hpp>

#include "frame/core/AppContext.h"
#include "platform/device/DeviceServices.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace Services {

namespace {
bool needLantern = false;
// Stays empty when Init finds no installed context or no device; events are still written then.
std::string LanternUID;

// Builds readable text for the debug log only, such as {a:1,b:2}. A size above 1 means that a pair
// already follows the brace, so a comma is due.
std::string Text(const std::map<std::string, std::string>& dic) {
    std::string out = "{";
    for (const auto& [k, v] : dic)
        out += (out.size() > 1 ? "," : "") + k + ":" + v;
    return out + "}";
}
}  // namespace

void MyLantern::Init() {
    needLantern = true;
    // The local stand-in identifies the install by the device id.
    if (Frame::AppContext::Installed() && Frame::AppContext::Current().device)
        LanternUID = Frame::AppContext::Current().device->DeviceId();
    Platform::Log::Debug("LanternUID:{}", LanternUID);
}

bool MyLantern::enabled() {
    return needLantern;
}

void MyLantern::Reset() {
    needLantern = false;
    LanternUID.clear();
}

const std::string& MyLantern::GetLanternID() {
    return LanternUID;
}

// Callers must catch: a missing folder and a failed write throw runtime_error, and dump() throws
// on text that is not valid UTF-8.
void MyLantern::Send(const std::string& eventName, const std::map<std::string, std::string>& dic) {
    if (!Frame::AppContext::Installed() || !Frame::AppContext::Current().data)
        throw std::runtime_error("no data folder for the analytics log");
    // The ordered type keeps insertion order, so "event" stands before "params" in each line.
    nlohmann::ordered_json line;
    line["event"] = eventName;
    // Set explicitly so that an event without parameters is written with {} and not null.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : dic)
        line["params"][k] = v;
    Platform::DataFolder& data = *Frame::AppContext::Current().data;
    const Platform::StorageStatus written =
        data.AppendRotated(kLogFile, line.dump() + "\n", kLogMaxBytes);
    if (!written.ok())
        throw std::runtime_error("the analytics log cannot be written: " + written.message);
}

// The flag is ignored: a repeated event is written again whatever its value.
void MyLantern::LanternCostomEvent(const std::string& eventName, bool) {
    if (!needLantern) return;
    try {
        Send(eventName, {});
    } catch (const std::exception& e) {
        Platform::Log::Error("analytics event {} failed: {}", eventName, e.what());
    }
}

void MyLantern::LanternCostomEvent(const std::string& eventName,
                                   const std::map<std::string, std::string>& dic) {
    if (!needLantern) return;
    try {
        Send(eventName, dic);
        Platform::Log::Debug("analytics event: {}, values: {}", eventName, Text(dic));
    } catch (const std::exception& e) {
        Platform::Log::Error("analytics event {} failed: {}", eventName, e.what());
    }
}

void MyLantern::LanternCostomEvent(const std::string& eventName, const std::string& key,
                                   const std::string& value) {
    if (!needLantern) return;
    // Logged before the write, unlike in the map overload, so this entry appears even when sending
    // fails.
    Platform::Log::Debug("analytics event: {}, value: {}={}", eventName, key, value);
    try {
        Send(eventName, {{key, value}});
    } catch (const std::exception& e) {
        Platform::Log::Error("analytics event {} failed: {}", eventName, e.what());
    }
}

}  // namespace Services
