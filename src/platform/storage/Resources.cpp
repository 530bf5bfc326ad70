/*
 * Chooses the assets folder and reads text resources from it. Locate picks the folder from the
 * environment, the program's location or the built-in path; Find turns a resource path into an
 * existing file under the root, and both Exists and LoadText rely on it, so they agree on what is
 * found.
 */
#include "platform/storage/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"

namespace Platform {

std::filesystem::path Resources::ProgramDir() {
    // Linux names the running program's file here; elsewhere (Android keeps its assets in the
    // package) the folder is unknown and the built-in path serves.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return self.parent_path();
}

std::filesystem::path Resources::Locate(const std::filesystem::path& built) {
    return Locate(built, ProgramDir());
}

std::filesystem::path Resources::Locate(const std::filesystem::path& built,
                                        const std::filesystem::path& programDir) {
    const char* v = std::getenv(kEnvironmentVariable);
    // The override is returned without checking that the folder exists.
    if (v != nullptr && *v != '\0') return v;
    if (!programDir.empty()) {
        // For a program in /opt/game/bin this gives /opt/game/share/solitaire/assets.
        const std::filesystem::path beside = programDir.parent_path() / kBesideProgram;
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return built;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) const {
    // Joining an absolute path to the root would discard the root, so it is refused first.
    if (path.empty() || path.front() == '/') return std::nullopt;
    const std::filesystem::path relative{std::string(path)};
    // Compares whole components: "a/../b" is refused, "a..b" is allowed.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    static constexpr const char* kExtensions[] = {"", ".txt", ".xml", ".json", ".bytes"};
    for (const char* ext : kExtensions) {
        // The extension is appended, not substituted, and the array's order decides between files
        // that share a name.
        std::filesystem::path candidate = root_ / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) const {
    return Find(path).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const auto file = Find(path);
    if (!file) {
        Log::Error("built-in resource \"{}\" not found in {}", path, root_.string());
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file marks only `text` as failed, so it
    // loads as an empty string.
    if (!in.good() && !in.eof()) {
        Log::Error("built-in resource \"{}\" could not be read from {}", path, file->string());
        return std::nullopt;
    }
    return text.str();
}

}  // namespace Platform
