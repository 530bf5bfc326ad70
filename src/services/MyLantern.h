#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Services {

// The analytics wrapper. Events are sent only once Init ran; with the local stand-in each event
// is appended as one JSON line ({"event":...,"params":{...}}) to kLogFile in the data folder.
// The developer key and application id are settings and never logged.
class MyLantern {
public:
    static constexpr const char* kLogFile = "analytics.log";
    // Past this size the log becomes "analytics.log.1" (replacing the older one) and starts
    // again, so events never fill the disk.
    static constexpr std::uint64_t kLogMaxBytes = 4u << 20;

    static void Init();
    static void LanternCostomEvent(const std::string& eventName, bool unique = false);
    static void LanternCostomEvent(const std::string& eventName,
                                   const std::map<std::string, std::string>& dic);
    static void LanternCostomEvent(const std::string& eventName, const std::string& key,
                                   const std::string& value);
    static const std::string& GetLanternID();
    static bool enabled();
    // Back to the state before Init (shut-down and tests).
    static void Reset();

private:
    static void Send(const std::string& eventName, const std::map<std::string, std::string>& dic);
};

}  // namespace Services
