/*
 * Builds the configuration in layers: Load reads the file into a text and hands it to Parse, which
 * fills the map from its lines and then lets environment variables overwrite entries. An unusable
 * file becomes an empty text, so the environment still applies. Lookups read only the map, so
 * later environment changes go unnoticed.
 */
#include "frame/core/AppConfig.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/storage/PosixFileSystem.h"

namespace Frame {

namespace {
std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    // The cast matters: isspace is undefined for a negative char. For all-blank text a reaches b
    // and the result is empty.
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}
constexpr const char* kKeys[] = {AppConfig::kTimeUrl,       AppConfig::kAdsAppKey,
                                 AppConfig::kAnalyticsKey,  AppConfig::kAppId,
                                 AppConfig::kInstallStatus, AppConfig::kRewardedVideo,
                                 AppConfig::kInterstitial,  AppConfig::kAppName};
}  // namespace

AppConfig AppConfig::Load(const std::filesystem::path& file,
                          const std::function<const char*(const char*)>& getenv) {
    // Only a regular file of a configuration's size: a FIFO would hang the start and a device
    // such as /dev/zero would fill memory.
    std::string text;
    Platform::PosixFileSystem files;
    // An empty path counts as a successful read of nothing, so it gives no warning.
    if (const Platform::StorageStatus read =
            file.empty() ? Platform::StorageStatus::Ok() : files.ReadFile(file, text);
        !read.ok()) {
        // A missing file is an ordinary start and stays silent; other failures are logged.
        if (read.kind != Platform::StorageKind::NotFound)
            Platform::Log::Warning("the configuration is not read: {}", read.message);
        text.clear();
    } else if (text.size() > kMaxBytes) {
        Platform::Log::Warning("the configuration is not read: over {} bytes", kMaxBytes);
        text.clear();
    }
    return Parse(text, getenv);
}

AppConfig AppConfig::Parse(const std::string& text,
                           const std::function<const char*(const char*)>& getenv) {
    AppConfig config;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (in && std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first '=' splits the line: "time_url = x?a=b" gives the key "time_url" and the
        // value "x?a=b".
        const auto eq = t.find('=');
        if (eq == std::string::npos || Trim(t.substr(0, eq)).empty()) {
            Platform::Log::Warning("configuration line {} is not 'key = value'", number);
            continue;
        }
        // A repeated key keeps its last value; an empty value is stored, so Get returns an empty
        // string rather than nothing.
        config.values_[Trim(t.substr(0, eq))] = Trim(t.substr(eq + 1));
    }
    for (const char* key : kKeys) {
        std::string name = "SOLITAIRE_";
        // For example, "app_id" is looked up as SOLITAIRE_APP_ID.
        for (const char* c = key; *c; ++c)
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        const char* value = getenv ? getenv(name.c_str()) : std::getenv(name.c_str());
        // A variable set to nothing counts as unset and leaves the file's value in place.
        if (value != nullptr && *value != '\0') config.values_[key] = value;
    }
    return config;
}

std::optional<std::string> AppConfig::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string AppConfig::GetOr(const std::string& key, const std::string& fallback) const {
    return Get(key).value_or(fallback);
}

}  // namespace Frame
