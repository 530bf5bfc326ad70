#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/HookTable.h"

namespace Services {

// Receives the install's attribution. With the local stand-in the conversion data come from the
// setting install_status ("Organic" when unset) and arrive on the first frame after start.
class LanternTrackerCallbacks : public Platform::Component {
public:
    static constexpr const char* kObjectName = "LanternTrackerCallbacks";
    static constexpr const char* kCashKey = "sdk_yunkong";
    static constexpr const char* kStatusField = "af_status";

    // Logs the text; a non-organic status (any letter case) switches cash mode on and stores
    // "sdk_yunkong" = 1; then, whenever that key exists, cash mode follows it.
    static void didReceiveConversionData(const std::string& text);
    static void onConversionDataFail(const std::string& error);

    // Where cash mode goes: the match controller's SetCashType once it exists. By default it is
    // only logged and kept in cashMode.
    static std::function<void(bool)> setCashType;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"LanternTrackerCallbacks", {Platform::Required("setCashType", setCashType)}};
    }
    static bool cashMode;

protected:
    void Start() override;
};

}  // namespace Services
