/*
 * Turns an install status into the cash-mode setting. Start runs a routine that wraps the
 * configured status in JSON one frame later and passes it to didReceiveConversionData, the same
 * entry point that outside data would use. That method parses the text, calls the replaceable
 * setCashType hook and keeps a positive result in the preferences, so it still holds on later
 * runs.
 */
#include "services/LanternTrackerCallbacks.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "frame/core/AppConfig.h"
#include "frame/core/AppContext.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace Services {

bool LanternTrackerCallbacks::cashMode = false;
std::function<void(bool)> LanternTrackerCallbacks::setCashType = [](bool value) {
    Platform::Log::Debug("SetCashType:{}", value);
    LanternTrackerCallbacks::cashMode = value;
};

namespace {
Platform::Routine Deliver() {
    // Waiting a frame lets a hook that is installed during the start frame receive the first
    // value.
    co_await Platform::NextFrame{};
    const Frame::AppConfig* config = Frame::AppContext::Current().config;
    const std::string status =
        config ? config->GetOr(Frame::AppConfig::kInstallStatus, "Organic") : "Organic";
    nlohmann::json data;
    data[LanternTrackerCallbacks::kStatusField] = status;
    LanternTrackerCallbacks::didReceiveConversionData(data.dump());
}
}  // namespace

void LanternTrackerCallbacks::Start() {
    Platform::Log::Debug("LanternTrackerCallbacks started");
    StartRoutine(Deliver());
}

void LanternTrackerCallbacks::didReceiveConversionData(const std::string& text) {
    // The data come from a setting (or the attribution service): their values are never
    // logged, only what the game makes of them.
    Platform::Preferences* prefs =
        Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
    // With exceptions turned off, malformed text yields a discarded value and ends in the warning
    // below instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_discarded() && doc.is_object() && doc.contains(kStatusField) &&
        doc[kStatusField].is_string()) {
        std::string status = doc[kStatusField].get<std::string>();
        // The unsigned char parameter matters: tolower is undefined for negative char values other
        // than EOF.
        std::transform(status.begin(), status.end(), status.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        Platform::Log::Info("conversion data received: {} install",
                            status == "organic" ? "an organic" : "a non-organic");
        if (status != "organic") {
            // Called before the preferences are tested, so cash mode also comes on when there are
            // none to store it in.
            setCashType(true);
            if (prefs) {
                prefs->SetInt(kCashKey, 1);
                prefs->Flush();
            }
        }
    } else {
        Platform::Log::Warning("conversion data without an install status");
    }
    // Runs after bad data too, and an organic status does not clear the key: with 1 stored
    // earlier, "Organic" still ends in cash mode. A stored value other than 1 switches it off.
    if (prefs && prefs->HasKey(kCashKey)) setCashType(prefs->GetInt(kCashKey) == 1);
}

void LanternTrackerCallbacks::onConversionDataFail(const std::string& error) {
    Platform::Log::Debug("conversion data failed: {}", error);
}

}  // namespace Services
