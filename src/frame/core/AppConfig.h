#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Frame {

// The game's configuration: the values that belong to a deployment, not to the code — the
// timestamp service address, the ad and analytics keys, the application id, the attribution
// of the install and whether rewarded videos are on offer. They come from a "key = value" file
// and the environment (SOLITAIRE_<KEY in upper case>, which wins over the file). Keys are
// secrets: this class never logs a value, and nothing else may either.
class AppConfig {
public:
    // Keys.
    static constexpr const char* kTimeUrl = "time_url";
    static constexpr const char* kAdsAppKey = "ads_app_key";
    static constexpr const char* kAnalyticsKey = "analytics_key";
    static constexpr const char* kAppId = "app_id";
    static constexpr const char* kInstallStatus = "install_status";  // "Organic" by default
    // "available" (also when unset), "none" (no video to show) or "off" (no videos at all).
    static constexpr const char* kRewardedVideo = "rewarded_video";
    static constexpr const char* kInterstitial = "interstitial";  // "available" or not
    // The name the game goes by on the device (the reminders' title); "Solitaire" unless set.
    static constexpr const char* kAppName = "app_name";
    // The seed of the game's randomness (a decimal number): the same seed gives the same deals
    // drawn, special cards, hints, prizes and dance. Unset, every run draws differently.
    static constexpr const char* kSeed = "seed";
    // The file's name in the data folder.
    static constexpr const char* kFileName = "solitaire.conf";
    // A configuration larger than this is not read.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // Reads `file` when it exists (lines "key = value"; blank lines and lines starting with '#'
    // are skipped; a malformed line is reported by line number only), then the environment
    // through `getenv` (the real one when null).
    static AppConfig Load(const std::filesystem::path& file,
                          const std::function<const char*(const char*)>& getenv = nullptr);

    // The same for the text of a configuration file already in memory.
    static AppConfig Parse(const std::string& text,
                           const std::function<const char*(const char*)>& getenv = nullptr);

    std::optional<std::string> Get(const std::string& key) const;
    std::string GetOr(const std::string& key, const std::string& fallback) const;
    void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace Frame
